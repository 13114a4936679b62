#pragma once

#include "Engine/Audio/AudioDevice.h"
#include "Engine/Framework/Platform.h"
#include "Engine/Input/PlayerInput.h"
#include "Engine/Widgets/Viewport.h"

// The person at this machine: keys, screen, speakers and desktop. It outlives every world and controller.
class ULocalPlayer : FNonCopyable
{
    FPlatform Headless;

public:
    FPlayerInput Input;
    FViewport Viewport{Input};
    FAudioDevice Audio;
    // Never null.
    FPlatform* Platform = &Headless;
};

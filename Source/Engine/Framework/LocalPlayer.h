#pragma once

#include "Engine/Framework/Platform.h"
#include "Engine/Input/PlayerInput.h"
#include "Engine/Widgets/Viewport.h"

// The person at this machine: keys, screen and desktop. It outlives every world and controller.
class ULocalPlayer : FNonCopyable
{
    FPlatform Headless;

public:
    FPlayerInput Input;
    FViewport Viewport{Input};
    // Never null.
    FPlatform* Platform = &Headless;
};

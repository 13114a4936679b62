#pragma once

#include "Engine/Widgets/Events.h"
#include "Engine/World/Object.h"

class AVornPlayerController;

// Opens and closes the console before any widget sees the key: F10, or the key left of 1 whatever it types.
class FVornConsoleKeys final : public IInputProcessor
{
public:
    explicit FVornConsoleKeys(AVornPlayerController& InOwner);

    bool HandleKeyDownEvent(const FKeyEvent& Event) override;

private:
    static bool IsConsoleKey(const FKeyEvent& Event);

    TWeakObjectPtr<AVornPlayerController> Owner;
    // With -VornEngineConsole only F10 opens it, and the key left of 1 stays free.
    const bool bEngineConsole;
};

#pragma once

#include "Engine/Core/Types.h"

#include <cstdio>
#include <string>

// An X server without a screen, for as long as this object lives. Its screen is 1280 by 720 pixels, so a window of
// that size fills it. It has no window manager: the keyboard goes to the window under the pointer.
class FVirtualDisplay : FNonCopyable
{
public:
    FVirtualDisplay();
    ~FVirtualDisplay();

    // The value for DISPLAY, such as ":3". Empty when the server did not start.
    const std::string& GetName() const { return Name; }
    // Runs xdotool: "mousemove 100 50 click 1 type hello".
    [[nodiscard]] bool Do(const std::string& Actions) const;

private:
    FILE* Output = nullptr;
    int ProcessId = 0;
    std::string Name;
};

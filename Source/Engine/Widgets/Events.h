#pragma once

#include "Engine/Core/Math.h"
#include "Engine/Input/Keys.h"

struct FKeyEvent
{
    FKey Key;
    bool bRepeat = false;
    bool bShift = false;
    bool bControl = false;
};

struct FPointerEvent
{
    // In widget units.
    FVector2D Position;
    FKey Button;
    bool bDoubleClick = false;
    // Steps; positive is away from the player.
    double WheelDelta = 0;
};

// Sees presses before any widget does. Returning true consumes the press. It may unregister itself while it runs.
class IInputProcessor
{
public:
    virtual ~IInputProcessor() = default;
    virtual bool HandleKeyDownEvent(const FKeyEvent&) { return false; }
    virtual bool HandleMouseButtonDownEvent(const FPointerEvent&) { return false; }
};

#pragma once

#include "Engine/Core/Types.h"

class FViewport;
union SDL_Event;

// Hands the open window's events to a viewport, and gives the pointer the mode that the viewport wants.
class FWindowInput : FNonCopyable
{
public:
    explicit FWindowInput(FViewport& InViewport);
    ~FWindowInput();

    void Pump();
    bool WasCloseRequested() const { return bCloseRequested; }

private:
    void Dispatch(const SDL_Event& Event);
    void DispatchKey(const SDL_Event& Event);
    void DispatchMouse(const SDL_Event& Event);
    void DispatchGamepad(const SDL_Event& Event);
    void UpdateModes();

    FViewport& Viewport;
    bool bRelativeMouse = false;
    bool bCloseRequested = false;
};

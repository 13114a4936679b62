/*
 * Empties SDL's event queue into the viewport. Pump first brings the pointer's mode in line with
 * what the viewport wants, then passes each event to Dispatch, which sorts it by type and calls
 * the matching handler. A request to close is only noted in a flag, which stays set for the owner
 * to read.
 */
#include "Engine/Devices/WindowInput.h"

#include "Engine/Core/Text.h"
#include "Engine/Devices/KeyCodes.h"
#include "Engine/Widgets/Viewport.h"

#include <SDL.h>

namespace
{
std::string GetClipboardText()
{
    // SDL allocates the text, so it has to be released with SDL_free. Other programs can put
    // anything on the clipboard, hence the repair to valid UTF-8, and a null result becomes an
    // empty string.
    const std::unique_ptr<char, decltype(&SDL_free)> Text(SDL_GetClipboardText(), SDL_free);
    return Text ? Str::MakeValidUtf8(Text.get()) : "";
}

void SetClipboardText(const std::string& Text)
{
    SDL_SetClipboardText(Text.c_str());
}
} // namespace

FWindowInput::FWindowInput(FViewport& InViewport) : Viewport(InViewport)
{
    // A machine without gamepad support plays on without.
    SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER);
    // Plain functions that do not refer to this object, so the viewport does not depend on its
    // lifetime for them.
    Viewport.Clipboard = {GetClipboardText, SetClipboardText};
}

FWindowInput::~FWindowInput()
{
    // Gives the pointer back, which would otherwise stay captured if this object goes during play.
    SDL_SetRelativeMouseMode(SDL_FALSE);
}

void FWindowInput::Pump()
{
    // Comes before the events, so that mouse motion is read in the current mode. A change that a
    // handler causes takes effect at the next Pump.
    UpdateModes();
    for (SDL_Event Event; SDL_PollEvent(&Event);)
        Dispatch(Event);
}

void FWindowInput::UpdateModes()
{
    // SDL is called only on a change; the flag remembers the mode last asked for.
    if (bRelativeMouse != Viewport.WantsRelativeMouse())
    {
        bRelativeMouse = !bRelativeMouse;
        SDL_SetRelativeMouseMode(bRelativeMouse ? SDL_TRUE : SDL_FALSE);
    }
    // SDL drops a click that it reads together with the focus, which after a slow frame can be any first click.
    // That is welcome only in play, where the click that brings the window forward should not fire a shot.
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, bRelativeMouse ? "0" : "1");
    // An inactive window shows the cursor even when the viewport hides it.
    SDL_ShowCursor(Viewport.IsCursorVisible() || !Viewport.IsActive() ? SDL_ENABLE : SDL_DISABLE);
}

void FWindowInput::Dispatch(const SDL_Event& Event)
{
    switch (Event.type)
    {
    case SDL_QUIT: bCloseRequested = true; break;
    case SDL_TEXTINPUT: Viewport.HandleTextInput(Event.text.text); break;
    case SDL_KEYDOWN:
    case SDL_KEYUP: DispatchKey(Event); break;
    case SDL_WINDOWEVENT:
        // Gaining and losing the focus are the only window events that matter here.
        if (Event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED || Event.window.event == SDL_WINDOWEVENT_FOCUS_LOST)
            Viewport.SetActive(Event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED);
        break;
    default:
        // Both get the event, but they test for different types, so at most one of them acts on
        // it.
        DispatchMouse(Event);
        DispatchGamepad(Event);
        break;
    }
}

void FWindowInput::DispatchKey(const SDL_Event& Event)
{
    const FKey Key = KeyCodes::FromKeyboard(Event.key.keysym);
    const uint16 Modifiers = Event.key.keysym.mod;
    // Keys that have no counterpart in the engine are dropped, on press and release alike.
    if (!Key.IsValid())
        return;

    // A held key arrives as further key-down events. They are passed on with the repeat flag set,
    // so the viewport can tell them from a first press.
    if (Event.type == SDL_KEYUP)
        Viewport.HandleKeyUp(Key);
    else
        Viewport.HandleKeyDown(
            {Key, Event.key.repeat != 0, (Modifiers & KMOD_SHIFT) != 0, (Modifiers & KMOD_CTRL) != 0});
}

void FWindowInput::DispatchMouse(const SDL_Event& Event)
{
    if (Event.type == SDL_MOUSEMOTION)
    {
        // Relative movement counts only while the pointer is captured. Otherwise it is zero and
        // just the position is reported.
        const FVector2D Moved = bRelativeMouse ? FVector2D(Event.motion.xrel, Event.motion.yrel) : FVector2D();
        Viewport.HandleMouseMove(FVector2D(Event.motion.x, Event.motion.y), Moved);
    }
    else if (Event.type == SDL_MOUSEWHEEL && Event.wheel.y != 0)
        Viewport.HandleMouseWheel(Event.wheel.y);
    else if (Event.type == SDL_MOUSEBUTTONDOWN || Event.type == SDL_MOUSEBUTTONUP)
    {
        const FKey Button = KeyCodes::FromMouseButton(Event.button.button);
        // SDL counts quick clicks in a row, so every second one is a double click: clicks 2 and 4
        // are, while 1 and 3 are single.
        if (Button.IsValid() && Event.type == SDL_MOUSEBUTTONDOWN)
            Viewport.HandleMouseButtonDown(Button, Event.button.clicks % 2 == 0);
        else if (Button.IsValid())
            Viewport.HandleMouseButtonUp(Button);
    }
}

void FWindowInput::DispatchGamepad(const SDL_Event& Event)
{
    // SDL reports buttons only for controllers that have been opened. The number in the event is a
    // device index when one is added but an instance id when one is removed, hence the lookup
    // before closing.
    if (Event.type == SDL_CONTROLLERDEVICEADDED)
        SDL_GameControllerOpen(Event.cdevice.which);
    else if (Event.type == SDL_CONTROLLERDEVICEREMOVED)
        SDL_GameControllerClose(SDL_GameControllerFromInstanceID(Event.cdevice.which));
    else if (Event.type == SDL_CONTROLLERBUTTONDOWN || Event.type == SDL_CONTROLLERBUTTONUP)
    {
        const FKey Button = KeyCodes::FromGamepadButton(Event.cbutton.button);
        // Gamepad buttons take the same route as keyboard keys, without repeat or modifiers.
        if (Button.IsValid() && Event.type == SDL_CONTROLLERBUTTONDOWN)
            Viewport.HandleKeyDown({Button});
        else if (Button.IsValid())
            Viewport.HandleKeyUp(Button);
    }
}

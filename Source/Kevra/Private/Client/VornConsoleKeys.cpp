/*
 * Decides for a key press whether it opens or closes the console or goes on to the widgets;
 * returning true uses the key up. Whether Owner->Console is set serves as the open state, so
 * closing skips the checks that can hold back an opening.
 */
#include "Client/VornConsoleKeys.h"

#include "Engine/Core/CommandLine.h"
#include "Engine/Widgets/Viewport.h"
#include "Game/VornPlayerController.h"
#include "Menu/VornKeyBindsWidget.h"

namespace
{
bool IsKeyBoxWaiting(const FViewport& Viewport)
{
    const auto* KeyBinds = dynamic_cast<const SVornKeyBinds*>(Viewport.GetFocusedWidget().get());
    return KeyBinds && KeyBinds->IsWaitingForKey();
}
} // namespace

FVornConsoleKeys::FVornConsoleKeys(AVornPlayerController& InOwner)
    : Owner(&InOwner), bEngineConsole(CommandLine::HasSwitch<"VornEngineConsole">())
{
}

bool FVornConsoleKeys::HandleKeyDownEvent(const FKeyEvent& Event)
{
    if (!Owner)
        return false;
    if (Event.Key == EKeys::Escape && Owner->Console)
    {
        Owner->CloseConsole();
        return true;
    }

    // The window reports the key left of 1 as Tilde on every layout.
    const bool bTypesCharacter = Event.Key == EKeys::Tilde;
    // A key bind box that waits for a key must get this one itself, or it could not be bound.
    if (!IsConsoleKey(Event) || (!Owner->Console && IsKeyBoxWaiting(*Owner->GetViewport())))
        return false;
    if (!Owner->Console && bTypesCharacter && (bEngineConsole || Owner->GetViewport()->IsTextFieldFocused()))
        return false;

    // A held key is still used up but toggles nothing, or the console would open and close with
    // each repeat.
    if (!Event.bRepeat)
        Owner->Console ? Owner->CloseConsole() : Owner->OpenConsole(bTypesCharacter);
    return true;
}

bool FVornConsoleKeys::IsConsoleKey(const FKeyEvent& Event)
{
    return Event.Key == EKeys::F10 || Event.Key == EKeys::Tilde;
}

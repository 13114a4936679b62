/*
 * Binds the controller's keys and keeps the counts that make the engine ignore moving and looking.
 * Keys sit in separate mapping contexts, and a higher priority gets a shared key first, so the
 * quick menu takes the digits from the vote while it is open. Mapping and binding happen in
 * SetupInputComponent; the contexts are then added and removed as the state changes. Several holds
 * can raise the input counts at once, and a reset rebuilds the counts from the hold flags.
 */
#include "Engine/Framework/Platform.h"
#include "Engine/Framework/SpectatorPawn.h"
#include "Engine/Input/InputComponent.h"
#include "Engine/Input/PlayerInput.h"
#include "Game/VornGameState.h"
#include "Game/VornPlayerController.h"
#include "Game/VornPlayerScreens.h"
#include "Settings/VornPlayerSettings.h"

// The keys that belong to the player rather than to his body, and the holds that keep him still.

namespace
{
// Above the character's own context, which has 0.
constexpr int32 SpectatorPriority = 5;
constexpr int32 MenuPriority = 10;
constexpr int32 QuickMenuPriority = 20;

// The order counts: a position here is also the vote option for that key, so One votes for option
// 0, and Escape stays behind the digits.
constexpr EKeys QuickKeys[] = {EKeys::One, EKeys::Two,   EKeys::Three, EKeys::Four, EKeys::Five,
                               EKeys::Six, EKeys::Seven, EKeys::Eight, EKeys::Nine, EKeys::Escape};
} // namespace

void AVornPlayerController::SetupInputComponent(FInputComponent& Input)
{
    const auto OnPress = [&](const UInputAction& Action, auto Handler) {
        Input.BindAction(Action, ETriggerEvent::Started, Handler);
    };
    MenuMapping.MapKey(MenuAction, EKeys::Escape);
    ApplyMenuBinds();

    OnPress(MenuAction, [this] { OnMenuKey(); });
    OnPress(ChatAction, [this] { OpenChat(false); });
    OnPress(TeamChatAction, [this] { OpenChat(true); });
    OnPress(ScoresAction, [this] { bShowScores = true; });
    Input.BindAction(ScoresAction, ETriggerEvent::Completed, [this] { bShowScores = false; });
    OnPress(ScreenshotAction, [this] { GetPlatform()->RequestScreenshot({}, false); });
    OnPress(StreakAction, [this] { ClassMenu ? CloseClassMenu() : OpenClassMenu(0); });
    OnPress(QuickMessageAction, [this] { ToggleQuickMenu(); });
    OnPress(SkipKillcamAction, [this] { SkipKillcam(); });
    BindSpectatorKeys(Input);
    BindNumberKeys(Input);
    // Comes after the mapping, so the contexts go in with their keys.
    ReAddControllerContexts();
}

void AVornPlayerController::BindSpectatorKeys(FInputComponent& Input)
{
    using enum EInputModifier;
    // Swizzle moves a key's value from X to Y, which the handler below uses as forward: W gives
    // (0, 1) and so the direction (1, 0, 0), turned to the view.
    SpectatorMapping.MapKey(SpecMoveAction, EKeys::W, {Swizzle});
    SpectatorMapping.MapKey(SpecMoveAction, EKeys::S, {Swizzle, Negate});
    SpectatorMapping.MapKey(SpecMoveAction, EKeys::A, {Negate});
    SpectatorMapping.MapKey(SpecMoveAction, EKeys::D);
    SpectatorMapping.MapKey(SpecLookAction, EKeys::Mouse2D);
    SpectatorMapping.MapKey(SpecNextAction, EKeys::LeftMouseButton);
    SpectatorMapping.MapKey(SpecPrevAction, EKeys::RightMouseButton);
    SpectatorMapping.MapKey(SpecFreeAction, EKeys::SpaceBar);

    Input.BindAction(SpecMoveAction, ETriggerEvent::Triggered, [this](FVector2D Value) {
        if (ASpectatorPawn* Spectator = GetSpectatorPawn())
            Spectator->AddMovementInput(GetControlRotation().RotateVector({Value.Y, Value.X, 0}));
    });
    Input.BindAction(SpecLookAction, ETriggerEvent::Triggered, [this](FVector2D Counts) {
        // At 0.05 degrees per count, 40 counts turn the view by 2 degrees.
        const FVector2D Turn = Counts * FVornPlayerSettings::Get().GetDegreesPerMouseCount();
        AddYawInput(Turn.X);
        AddPitchInput(Turn.Y);
    });
    Input.BindAction(SpecNextAction, ETriggerEvent::Started, [this] { ServerViewNextPlayer(); });
    Input.BindAction(SpecPrevAction, ETriggerEvent::Started, [this] { ServerViewPrevPlayer(); });
    Input.BindAction(SpecFreeAction, ETriggerEvent::Started, [this] { ServerViewSelf(); });
}

void AVornPlayerController::BindNumberKeys(FInputComponent& Input)
{
    for (int32 Index = 0; Index < Num(QuickKeys); ++Index)
    {
        QuickMapping.MapKey(QuickActions[Index], QuickKeys[Index]);
        Input.BindAction(QuickActions[Index], ETriggerEvent::Started,
                         [this, Index] { OnQuickMenuKey(QuickKeys[Index]); });
    }

    // The vote keys are not consumed: outside a vote they still switch weapons and fire.
    for (int32 Index = 0; Index < Num(VoteActions); ++Index)
    {
        VoteActions[Index].bConsumeInput = false;
        MenuMapping.MapKey(VoteActions[Index], QuickKeys[Index]);
        Input.BindAction(VoteActions[Index], ETriggerEvent::Started, [this, Index] { Vote(Index); });
    }
    VoteFireAction.bConsumeInput = false;
    MenuMapping.MapKey(VoteFireAction, EKeys::LeftMouseButton);
    Input.BindAction(VoteFireAction, ETriggerEvent::Started, this, &AVornPlayerController::CycleVote);
}

void AVornPlayerController::ReAddControllerContexts()
{
    if (!IsLocalController())
        return;
    GetPlayerInput()->AddMappingContext(MenuMapping, MenuPriority);
    GetPlayerInput()->AddMappingContext(BindMapping, MenuPriority);
    // An open quick menu gets its keys back on top of the others.
    if (QuickMenu)
        SetQuickMenuContext(true);
}

void AVornPlayerController::SetQuickMenuContext(bool bAdd)
{
    if (bAdd)
        GetPlayerInput()->AddMappingContext(QuickMapping, QuickMenuPriority, EPressedKeys::Act);
    else
        GetPlayerInput()->RemoveMappingContext(QuickMapping, EPressedKeys::Act);
}

void AVornPlayerController::UpdateSpectatorContext()
{
    FPlayerInput& Input = *GetPlayerInput();
    // Acts only when the spectating state and the context disagree, so repeated calls do nothing.
    if (IsSpectating() == Input.HasMappingContext(SpectatorMapping))
        return;
    if (IsSpectating())
        Input.AddMappingContext(SpectatorMapping, SpectatorPriority);
    else
        Input.RemoveMappingContext(SpectatorMapping);
}

void AVornPlayerController::OnQuickMenuKey(FKey Key)
{
    // Noted before the screen handles it, since that may close the menu while the key is still
    // down.
    if (!Contains(HeldKeys, Key))
        HeldKeys.push_back(Key);
    if (IVornPlayerScreens* Screens = GetScreens())
        Screens->HandleQuickMenuKey(*this, Key);
}

bool AVornPlayerController::PruneHeldKeys()
{
    // The result stays true after the menu has closed, until the last key that was pressed in it
    // is up.
    std::erase_if(HeldKeys, [this](FKey Key) { return !GetPlayerInput()->IsKeyDown(Key); });
    return QuickMenu || !HeldKeys.empty();
}

void AVornPlayerController::OnMenuKey()
{
    // The press that closed the quick menu does not also open this one.
    PruneHeldKeys();
    if (Contains(HeldKeys, FKey(EKeys::Escape)))
        return;
    if (ChatInput)
        CloseChat();
    else if (Menu)
        CloseMenu();
    else
        OpenMenu(false);
}

void AVornPlayerController::Vote(int32 Option)
{
    const AVornGameState* Match = GetVornGameState();
    if (!Match || !IsValidIndex(Match->VoteOptions, Option))
        return;
    VoteChoice = Option;
    ServerVote(Option);
}

void AVornPlayerController::CycleVote()
{
    const AVornGameState* Match = GetVornGameState();
    // Steps through the options and wraps: with three of them, choice 0 goes to 1 and choice 2
    // back to 0.
    if (Match && Match->Phase == EVornRoundPhase::MapOver && Match->IntermissionTimeLeft <= 0 && !Menu)
        Vote(IsValidIndex(Match->VoteOptions, VoteChoice + 1) ? VoteChoice + 1 : 0);
}

void AVornPlayerController::SetNewRoundFrozen(bool bFrozen)
{
    // A repeat must stop here, or the ignore count would rise twice for one freeze.
    if (bNewRoundFrozen == bFrozen)
        return;
    bNewRoundFrozen = bFrozen;
    SetIgnoreMoveInput(bFrozen);
    // The server passes the freeze to the owning client, where the controller is local and the
    // call ends.
    if (!IsLocalController())
        ClientSetNewRoundFrozen(bFrozen);
}

void AVornPlayerController::ClientSetNewRoundFrozen_Implementation(bool bFrozen)
{
    SetNewRoundFrozen(bFrozen);
}

void AVornPlayerController::BlockInput()
{
    SetIgnoreLookInput(true);
    SetIgnoreMoveInput(true);
}

// Sets the counts to what the freeze and the killcam still hold, where a plain reset to 0 would
// free the player in the middle of them. If chat closes during a freeze, the move count goes from
// 2 to 1, not to 0, and the end of the freeze then takes off the last one.
void AVornPlayerController::ApplyInputHolds(bool bMove, bool bLook)
{
    if (bMove)
        IgnoreMoveInput = bNewRoundFrozen + bKillcamHold;
    if (bLook)
        IgnoreLookInput = bKillcamHold;
}

void AVornPlayerController::ResetIgnoreMoveInput()
{
    ApplyInputHolds(true, false);
}

void AVornPlayerController::ResetIgnoreLookInput()
{
    ApplyInputHolds(false, true);
}

void AVornPlayerController::ResetIgnoreInputFlags()
{
    ApplyInputHolds(true, true);
}

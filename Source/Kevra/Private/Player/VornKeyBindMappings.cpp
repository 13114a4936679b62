/*
 * Rebuilds the input mappings of the character and of the player controller from the player's key
 * binds. Each list ties a bind id to an input action, and Remap empties the context before it maps
 * the keys now bound. ReapplyKeyBinds runs the whole chain for the local player and then asks the
 * input system to take up the result.
 */
#include "Engine/Core/Log.h"
#include "Engine/Input/PlayerInput.h"
#include "Game/VornCharacter.h"
#include "Game/VornPlayerController.h"
#include "Player/VornKeyBinds.h"

namespace
{
struct FBoundAction
{
    std::string_view Id;
    const UInputAction& Action;
    std::initializer_list<EInputModifier> Modifiers;
};

void Remap(UInputMappingContext& Context, std::initializer_list<FBoundAction> Actions)
{
    // Without this, a key that was replaced would go on working beside the new one.
    Context.UnmapAll();
    for (const auto& [Id, Action, Modifiers] : Actions)
        VornMapBoundKeys(Context, Action, Id, Modifiers);
}
} // namespace

void AVornCharacter::ApplyKeyBinds()
{
    using enum EInputModifier;
    // Four keys drive one two-axis action. A key gives +1 on X; Swizzle moves that to Y and Negate
    // flips it, so forward is Y +1, back Y -1, left X -1 and right X +1.
    Remap(Mapping, {
                       {"forward", MoveAction, {Swizzle}},
                       {"back", MoveAction, {Swizzle, Negate}},
                       {"moveleft", MoveAction, {Negate}},
                       {"moveright", MoveAction},
                       {"jump", JumpAction},
                       {"attack", FireAction},
                       {"melee", MeleeAction},
                       {"ads", AimAction},
                       {"reload", ReloadAction},
                       {"crouch", CrouchToggleAction},
                       {"prone", ProneAction},
                       {"leanleft", LeanLeftAction},
                       {"leanright", LeanRightAction},
                       {"weapnext", SwitchAction},
                       {"activate", UseAction},
                       {"binoculars", BinocularsAction},
                       {"frag", GrenadeAction},
                       {"smoke", SmokeAction},
                   });
    // Remap has cleared the mouse too, and no bind id covers it, so it is mapped again each time.
    Mapping.MapKey(LookAction, EKeys::Mouse2D);
}

void AVornPlayerController::ApplyMenuBinds()
{
    Remap(BindMapping, {
                           {"chat", ChatAction},
                           {"teamchat", TeamChatAction},
                           {"scores", ScoresAction},
                           {"screenshot", ScreenshotAction},
                           {"classmenu", StreakAction},
                           {"quickmessage", QuickMessageAction},
                       });

    const std::vector<FKey> UseKeys = VornBoundKeyNames("activate");
    // The first key of "activate" also skips the killcam. With both of its slots empty, F stands
    // in, so the killcam can still be skipped.
    SkipKey = UseKeys.empty() ? FKey(EKeys::F) : UseKeys.front();
    KillcamMapping.UnmapAll();
    KillcamMapping.MapKey(SkipKillcamAction, SkipKey);
}

void AVornPlayerController::ReapplyKeyBinds()
{
    if (!IsLocalController())
        return;
    ApplyMenuBinds();
    if (AVornCharacter* Character = GetPawn<AVornCharacter>())
        Character->ApplyKeyBinds();
    GetPlayerInput()->RequestRebuildControlMappings();
    Log::Info("[binds] toetsen opnieuw toegepast");
}

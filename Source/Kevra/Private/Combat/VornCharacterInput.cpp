/*
 * Connects the player's keys and mouse to the character. PawnClientRestart installs the mappings
 * and SetupPlayerInputComponent binds the actions, some to requests to the server and others to
 * local flags such as bFireHeld and bMeleeHeld, which TryFire reads. Looking, aiming and the
 * double tap on the use key are worked out here, before anything is sent.
 */
#include "Engine/Core/Clock.h"
#include "Engine/Input/InputComponent.h"
#include "Engine/Input/PlayerInput.h"
#include "Engine/Scene/CameraComponent.h"
#include "Engine/World/World.h"
#include "Game/VornCharacter.h"
#include "Game/VornGameState.h"
#include "Game/VornPlayerController.h"
#include "Settings/VornPlayerSettings.h"

namespace
{
constexpr double DoubleTapSeconds = 0.35;
// Shell-shocked, the view turns at half the rate and no faster than this.
constexpr double ShockedTurnDegreesPerSecond = 90;
constexpr double FreeTurnDegreesPerSecond = 3600;

bool IsMapVoteOpen(const UWorld& World)
{
    const AVornGameState* State = World.GetGameState<AVornGameState>();
    // The vote is open from the moment there are options until a winner is named.
    return State && !State->VoteOptions.empty() && State->VoteWinner.empty();
}
} // namespace

void AVornCharacter::PawnClientRestart()
{
    ACharacter::PawnClientRestart();
    AVornPlayerController* Player = GetVornController();
    if (!Player || !Player->GetPlayerInput())
        return;
    // Clearing drops the controller's own contexts too, so they are added again after the
    // character's mapping.
    Player->GetPlayerInput()->ClearAllMappings();
    Player->GetPlayerInput()->AddMappingContext(Mapping, 0);
    Player->ReAddControllerContexts();
}

void AVornCharacter::SetupPlayerInputComponent(FInputComponent& Input)
{
    ApplyKeyBinds();
    const auto OnPress = [&](const UInputAction& Action, auto Handler) {
        Input.BindAction(Action, ETriggerEvent::Started, Handler);
    };
    const auto OnRelease = [&](const UInputAction& Action, auto Handler) {
        Input.BindAction(Action, ETriggerEvent::Completed, Handler);
    };
    // The handler is copied into both bindings, since they outlive this function. The helpers
    // themselves capture Input by reference and must not be kept.
    const auto WhileHeld = [&](const UInputAction& Action, auto Handler) {
        OnPress(Action, [Handler] { Handler(true); });
        OnRelease(Action, [Handler] { Handler(false); });
    };

    Input.BindAction(MoveAction, ETriggerEvent::Triggered, this, &AVornCharacter::Move);
    Input.BindAction(LookAction, ETriggerEvent::Triggered, this, &AVornCharacter::Look);
    WhileHeld(JumpAction, [this](bool bHeld) { bHeld ? JumpPressed() : StopJumping(); });
    // A release sets bFireReleased and a press leaves it alone. PrepareLocalShot clears it, so
    // even a tap between two shots is remembered.
    WhileHeld(FireAction, [this](bool bHeld) {
        bFireHeld = bHeld;
        bFireReleased |= !bHeld;
    });
    WhileHeld(MeleeAction, [this](bool bHeld) { bMeleeHeld = bHeld; });
    WhileHeld(AimAction, [this](bool bHeld) { bHeld ? AimPressed() : AimReleased(); });
    // Each lean key has its own flag and the direction is worked out anew from both, so letting
    // one go respects the other.
    WhileHeld(LeanLeftAction, [this](bool bHeld) {
        bLeanLeftHeld = bHeld;
        UpdateLeanDir();
    });
    WhileHeld(LeanRightAction, [this](bool bHeld) {
        bLeanRightHeld = bHeld;
        UpdateLeanDir();
    });
    OnPress(ReloadAction, [this] { ServerReload(); });
    OnPress(CrouchToggleAction, [this] { CrouchToggle(); });
    OnPress(ProneAction, [this] { ToggleProne(); });
    OnPress(SwitchAction, [this] { SwitchPressed(); });
    OnPress(UseAction, [this] { UsePressed(); });
    OnPress(BinocularsAction, [this] { ToggleBinoculars(); });
    // Grenades leave the hand when the key is let go, not when it is pressed.
    OnRelease(GrenadeAction, [this] { ServerThrowGrenade(); });
    OnRelease(SmokeAction, [this] { ServerThrowSmoke(); });
}

void AVornCharacter::Move(FVector2D Value)
{
    // Only the yaw is used: with the pitch, looking up or down would tilt the direction and
    // shorten the step over the ground.
    const FRotator Heading(0, GetControlRotation().Yaw, 0);
    AddMovementInput(Heading.Vector(), Value.Y);
    AddMovementInput(Heading.GetRightVector(), Value.X);
}

void AVornCharacter::Look(FVector2D Counts)
{
    const AVornPlayerController* Player = GetVornController();
    const FVornPlayerSettings& Settings = FVornPlayerSettings::Get();
    // Zoomed in, the view turns slower in proportion.
    const double Zoom =
        Camera->FieldOfView /
        FMath::Max(VornViewportFov(Settings.FieldOfView, Player ? Player->GetViewport() : nullptr), 1.f);
    // With a normal field of view of 80 degrees, a zoom to 20 gives 20 / 80 = 0.25, a quarter of
    // the turn for the same mouse movement. The normal view is kept at 1 or more, so the division
    // cannot fail on zero.
    FVector2D Turn = Counts * (Settings.GetDegreesPerMouseCount() * Zoom);

    if (const float Shock = Player ? Player->GetShellshockLookFactor() : 0; Shock > 0)
    {
        // The cap is in degrees for this frame. At full shock and a frame of 0.01 s it is 90 *
        // 0.01 = 0.9; at half shock the rate is 1845, which gives 18.45.
        const double Cap =
            FMath::Lerp(FreeTurnDegreesPerSecond, ShockedTurnDegreesPerSecond, Shock) * GetWorld()->GetDeltaSeconds();
        // Slowed first and capped after: a shock of 0.5 leaves three quarters of the turn, a shock
        // of 1 leaves half.
        Turn *= 1 - 0.5 * Shock;
        Turn = {FMath::Clamp(Turn.X, -Cap, Cap), FMath::Clamp(Turn.Y, -Cap, Cap)};
    }
    AddControllerYawInput(Turn.X);
    AddControllerPitchInput(Turn.Y);
}

void AVornCharacter::AimPressed()
{
    // Without the toggle setting a press means aim; with it, a press reverses the present state.
    SetAiming(!FVornPlayerSettings::Get().ToggleAds || !bAiming);
}

void AVornCharacter::AimReleased()
{
    if (!FVornPlayerSettings::Get().ToggleAds)
        SetAiming(false);
}

// The number keys also vote and choose quick messages.
void AVornCharacter::SwitchPressed()
{
    AVornPlayerController* Player = GetVornController();
    if (IsMapVoteOpen(*GetWorld()) || bMG || IsZombie() || (Player && Player->PruneHeldKeys()))
        return;
    SetAiming(false);
    bBinoculars = false;
    // The later of the two times wins, so switching weapons cannot shorten a wait that is already
    // running.
    NextLocalFireTime = FMath::Max(NextLocalFireTime, FPlatformTime::Seconds() + WeaponSwitchSeconds);
    ServerSwitchSlot();
}

void AVornCharacter::UsePressed()
{
    // Each press is sent as a plain use, the second of a double tap included.
    ServerUse();
    const double Now = FPlatformTime::Seconds();
    const bool bDoubleTap = Now - LastUsePressTime < DoubleTapSeconds;
    // Zero ends the pair. Of presses at 10.0, 10.2 and 10.4 the second is a double tap, and the
    // third starts afresh rather than making another.
    LastUsePressTime = bDoubleTap ? 0 : Now;
    if (AVornPlayerController* Player = GetVornController(); Player && bDoubleTap)
        Player->ServerUseKillstreak();
}

/*
 * Plays one client's input a frame at a time: picks a class when the menu is open, then aims,
 * walks and holds or frees the trigger. Play redraws the whims through ChangeHisMind when their
 * time runs out and applies them in the frames between. The draws come from one seeded stream, so
 * their order matters to a repeated run.
 */
#include "Support/Game/AutoPlayer.h"

#include "Game/VornCharacter.h"
#include "Game/VornPlayerController.h"

namespace
{
constexpr double MinWhimSeconds = 0.4, MaxWhimSeconds = 1.6;
constexpr double MaxSwerveDegrees = 100;
constexpr double AimErrorDegrees = 2;
constexpr double FiringShare = 0.5, JumpingShare = 0.15;
} // namespace

void FAutoPlayer::Play(AVornPlayerController& Controller, double DeltaSeconds, const std::optional<FVector>& Enemy)
{
    if (Controller.IsClassMenuOpen())
    {
        Controller.ServerSelectClass(Random.RandRange(0, VornLoadouts::StockSlotCount - 1));
        Controller.CloseClassMenu();
    }
    AVornCharacter* Character = Controller.GetVornCharacter();
    if (!Character)
        return;
    // The countdown starts at 0, so the first frame with a character draws a whim at once.
    if ((SecondsUntilChange -= DeltaSeconds) <= 0)
        ChangeHisMind(*Character);

    const FRotator Aim = (Enemy.value_or(FVector()) - Character->GetPawnViewLocation()).Rotation();
    Controller.SetControlRotation({Aim.Pitch, Aim.Yaw + Random.FRandRange(-AimErrorDegrees, AimErrorDegrees), 0});
    // The swerve turns from the exact yaw, without the aim error. Past 90 degrees he backs away
    // while still facing the target.
    Character->AddMovementInput(FRotator(0, Aim.Yaw + SwerveDegrees, 0).Vector());
    Character->bFireHeld = bFiring;
    Character->bFireReleased = true;
}

void FAutoPlayer::ChangeHisMind(AVornCharacter& Character)
{
    SecondsUntilChange = Random.FRandRange(MinWhimSeconds, MaxWhimSeconds);
    SwerveDegrees = Random.FRandRange(-MaxSwerveDegrees, MaxSwerveDegrees);
    bFiring = Random.FRand() < FiringShare;
    if (Random.FRand() < JumpingShare)
        Character.Jump();
}

/*
 * Sends a character's movement as snapshots and shows it on machines that neither control it nor
 * have authority over it. SerializeSnapshot writes the current state when saving and feeds
 * Playback when loading; SimulateMovement then advances Playback each frame to get a state to
 * show. When snapshots run out, the character coasts on its own physics. When they return, a
 * moderate gap between the two places becomes an error that fades, instead of a visible jump.
 */
#include "Engine/Framework/Character.h"
#include "Engine/Framework/CharacterMovementComponent.h"
#include "Engine/Framework/Movement/Snapshots.h"
#include "Engine/World/CapsuleComponent.h"
#include "Engine/World/World.h"

#include <utility>

namespace
{
// When snapshots fail to come, the character coasts on for this long and then waits.
constexpr double MaxCoastSeconds = 0.25;
constexpr double ErrorFadeRate = 12;
constexpr double MaxFadedErrorCm = 250;
constexpr uint8 TeleportCountMask = 3;
} // namespace

// The stamp stands still with the character, so that the network layer finds nothing new to send.
FMovementSnapshot& UCharacterMovementComponent::UpdateOfferedSnapshot()
{
    if (!OfferedSnapshot)
        OfferedSnapshot = std::make_unique<FMovementSnapshot>();

    FMovementSnapshot Now{.StampMs = OfferedSnapshot->StampMs,
                          .Feet = GetBasedFeet(),
                          .Velocity = Velocity,
                          .Yaw = CharacterOwner->GetActorRotation().Yaw,
                          .ViewPitch = CharacterOwner->GetControlRotation().Pitch,
                          .Mode = MovementMode,
                          .bCrouched = CharacterOwner->bIsCrouched,
                          .TeleportCount = static_cast<uint8>(TeleportCount & TeleportCountMask)};
    // Now still carries the old stamp, so this compares everything but the time. The stamp has 16
    // bits and wraps: a clock of 70 s gives 70000 - 65536 = 4464.
    if (Now != *OfferedSnapshot)
        Now.StampMs = static_cast<uint16>(std::llround(MovementClock * 1000));
    return *OfferedSnapshot = Now;
}

void UCharacterMovementComponent::SerializeSnapshot(FNetArchive& Ar)
{
    if (!Ar.IsLoading())
        return Ar(UpdateOfferedSnapshot());

    FMovementSnapshot Snapshot;
    Ar(Snapshot);
    // The snapshot is read even if it goes unused, which moves the archive past it. A locally
    // controlled character takes the first one as its starting state and ignores the later ones.
    if (Ar.HasFailed() || (Playback && CharacterOwner->IsLocallyControlled()))
        return;

    const bool bFirst = !Playback;
    if (bFirst)
        Playback = std::make_unique<FSnapshotPlayback>();
    Playback->Add(Snapshot, GetWorld()->GetTimeSeconds());
    if (bFirst)
        ShowSnapshot(Playback->Advance(*GetWorld(), 0).Snapshot);
}

void UCharacterMovementComponent::SimulateMovement(float DeltaTime)
{
    if (!Playback)
        return;

    const FSnapshotPlayback::FFrame Frame = Playback->Advance(*GetWorld(), DeltaTime);
    const FMovementSnapshot& Snapshot = Frame.Snapshot;
    const bool bAtRest = Snapshot.Velocity.IsZero() && Snapshot.Mode != MOVE_Falling;
    // At a rate of 12 the error halves about every 0.06 s, whatever the frame rate.
    Playback->Error *= std::exp(-ErrorFadeRate * DeltaTime);

    if (Frame.OverdueSeconds > DeltaTime && !bAtRest && Capsule->IsCollisionEnabled())
    {
        // ShowSnapshot sets mode and place without looking for a floor, so one has to be found
        // before the physics can walk on it.
        if (!std::exchange(Playback->bCoasting, true))
            RefreshFloor();
        if (Frame.OverdueSeconds <= MaxCoastSeconds)
            RunPhysics(DeltaTime);
        return;
    }

    // Less than a frame overdue, the newest snapshot is carried on in a straight line.
    FMovementSnapshot Shown = Snapshot;
    Shown.Feet.Location += Snapshot.Velocity * FMath::Min(Frame.OverdueSeconds, DeltaTime);
    // The error is where coasting would have led in this frame, less where the snapshot puts the
    // feet. Adding it back in ShowSnapshot continues from the coasted place.
    if (std::exchange(Playback->bCoasting, false))
        Playback->Error = CharacterOwner->GetFeetLocation() + Velocity * DeltaTime - Shown.Feet.Location;
    if (Shown.TeleportCount != Playback->ShownTeleportCount || Playback->Error.Size() > MaxFadedErrorCm ||
        Playback->Error.IsNearlyZero(0.01))
        Playback->Error = {};
    ShowSnapshot(Shown);
}

void UCharacterMovementComponent::ShowSnapshot(const FMovementSnapshot& Snapshot)
{
    MovementMode = ReplicatedMovementMode = Snapshot.Mode;
    Velocity = Snapshot.Velocity;
    CharacterOwner->RemoteViewPitch = Snapshot.ViewPitch;
    Playback->ShownTeleportCount = Snapshot.TeleportCount;
    ForceCrouched(Snapshot.bCrouched);

    // A base that this machine has not built yet gives no place to be.
    if (Snapshot.Feet.BaseId != 0)
        return;
    const FVector Center = Snapshot.Feet.Location + FVector(0, 0, Capsule->GetScaledCapsuleHalfHeight());
    CharacterOwner->SetActorLocationAndRotation(Center + Playback->Error, {0, Snapshot.Yaw, 0});
}

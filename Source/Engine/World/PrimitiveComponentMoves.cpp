/*
 * Moves a component by sweeping its collision shape through the world's collision scene. Sweep
 * does the query, TestMove stops the result short of contact, and MoveComponent places the
 * component there. TestOverlap and FindRoomNear are built on the same sweeps but only report, so
 * the component stays where it is.
 */
#include "Engine/World/PrimitiveComponent.h"
#include "Engine/World/World.h"

namespace
{
constexpr double SkinCm = UPrimitiveComponent::MoveSkinCm;
constexpr int32 MaxPushes = 6;

void PullBackFromContact(FHitResult& Hit, const FSweep& Sweep)
{
    // Closing is how far the whole sweep travels towards the surface, measured along its normal. A
    // 100 cm sweep that meets a wall 60 degrees off its normal closes 50 cm, so Time goes back by
    // SkinCm / 50 and the gap to the wall is SkinCm whatever the angle. A sweep that does not
    // close on the surface stays at its start.
    const double Closing = -Hit.Normal.Dot(Sweep.Delta);
    Hit.Time = Closing > 0 ? FMath::Max(Hit.Time - SkinCm / Closing, 0) : 0;
    Hit.Location = Sweep.Start + Sweep.Delta * Hit.Time;
    Hit.Distance = Sweep.Delta.Size() * Hit.Time;
}
} // namespace

void UPrimitiveComponent::SetMoveIgnoreActor(const AActor* Actor)
{
    MoveIgnoreActor = Actor;
}

FHitResult UPrimitiveComponent::Sweep(const FSweep& Sweep, const AActor* AlsoIgnored) const
{
    if (!IsCollisionEnabled())
        return {};
    const void* const Ignored[] = {GetOwner(), MoveIgnoreActor.Get(), AlsoIgnored};
    return MakeHitResult(
        GetWorld()->GetCollisionScene().Sweep(Sweep, {Body.ObjectType, Body.BlockedChannels, Ignored}));
}

FHitResult UPrimitiveComponent::TestMove(const FVector& Start, const FVector& End, const AActor* AlsoIgnored) const
{
    FSweep Move(Start, End, GetCollisionShape());
    Move.bMayLeaveOverlaps = true;
    FHitResult Hit = Sweep(Move, AlsoIgnored);
    // Location is filled in on both branches, because MoveComponent and FindRoomNear use it
    // without looking at bBlockingHit.
    if (Hit.bBlockingHit)
        PullBackFromContact(Hit, Move);
    else
        Hit.Location = End;
    return Hit;
}

FHitResult UPrimitiveComponent::MoveComponent(const FVector& Delta)
{
    const FVector Start = GetComponentLocation();
    FHitResult Hit = TestMove(Start, Start + Delta);
    SetWorldLocation(Hit.Location);
    return Hit;
}

FHitResult UPrimitiveComponent::TestOverlap(const FVector& Location, const FCollisionShape& Shape) const
{
    return Sweep({Location, Location, Shape}, nullptr);
}

std::optional<FVector> UPrimitiveComponent::FindRoomNear(const FVector& Location) const
{
    const FCollisionShape Shape = GetCollisionShape();
    FVector Candidate = Location;
    // The first round tests Location itself, so a free place comes back unchanged.
    for (int32 Push = 0; Push <= MaxPushes; ++Push)
    {
        const FHitResult Overlap = TestOverlap(Candidate, Shape);
        if (!Overlap.bBlockingHit)
            return Candidate;

        // Squeezed out of one thing, it must not come out behind the next.
        const FVector Wanted = Candidate + Overlap.Normal * (Overlap.PenetrationDepth + SkinCm);
        const FHitResult Blocked = TestMove(Candidate, Wanted);
        Candidate = Blocked.Location;
        // The rest of the push slides along what blocked it: (3, 4, 0) left over against a normal
        // of (1, 0, 0) becomes (0, 4, 0).
        if (Blocked.bBlockingHit)
            Candidate = TestMove(Candidate, Candidate + (Wanted - Candidate).ProjectOnToPlane(Blocked.Normal)).Location;
    }
    return std::nullopt;
}

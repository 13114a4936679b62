/*
 * Packs a character's state into a few bytes and plays received states back on an estimate of that
 * character's clock. Add turns each stamp into a time on that clock and queues the snapshot;
 * Advance eases the clock offset, drops entries that have been passed and blends the two around
 * the delayed time. Queued times must rise strictly, because the blend divides by their
 * difference. Advance reads the front entry unconditionally, so Add must have come first.
 */
#include "Engine/Framework/Movement/Snapshots.h"

#include "Engine/World/World.h"

namespace
{
constexpr double LocationStepCm = 1;
// Thirteen bits of stamp and eleven of yaw fill the 24 bits exactly. Stamps repeat every 8192 ms.
constexpr int32 StampPeriodMs = 1 << 13;
constexpr double YawStepDegrees = 360.0 / (1 << 11);
constexpr double VelocityStep = 8;
constexpr double PitchStepDegrees = 90.0 / 127;

constexpr double ClockFollowRate = 2;
constexpr double ClockResetSeconds = 0.25;
constexpr size_t MaxEntries = 32;

enum : uint8
{
    ModeMask = 0x07,
    CrouchedBit = 1 << 3,
    BasedBit = 1 << 4,
    MovingBit = 1 << 5,
    TeleportShift = 6,
};

// Three bytes for the two.
void SerializeStampAndYaw(FNetArchive& Ar, uint16& StampMs, double& Yaw)
{
    const uint32 YawSteps = static_cast<uint32>(FMath::RoundToInt(FRotator::ClampAxis(Yaw) / YawStepDegrees));
    // A yaw just under 360 can round up to step 2048, which lands on bit 24 and is lost with the
    // fourth byte. It reads back as 0, the same direction.
    const uint32 Packed = StampMs % StampPeriodMs + YawSteps * StampPeriodMs;
    uint8 Bytes[] = {static_cast<uint8>(Packed), static_cast<uint8>(Packed >> 8), static_cast<uint8>(Packed >> 16)};
    Ar.SerializeRaw(Bytes, sizeof(Bytes));
    if (!Ar.IsLoading())
        return;

    const int32 Read = Bytes[0] | Bytes[1] << 8 | Bytes[2] << 16;
    StampMs = static_cast<uint16>(Read % StampPeriodMs);
    // The integer division comes first and strips the stamp, leaving whole yaw steps.
    Yaw = FRotator::NormalizeAxis(Read / StampPeriodMs * YawStepDegrees);
}

FMovementSnapshot InWorldSpace(const UWorld& World, FMovementSnapshot Snapshot)
{
    FVector Feet;
    if (Snapshot.Feet.Resolve(World, Feet))
        Snapshot.Feet = {0, Feet};
    return Snapshot;
}

FMovementSnapshot Blend(FMovementSnapshot From, const FMovementSnapshot& To, double Alpha)
{
    // Across a teleport, or between locations in different spaces, there is no path to blend
    // along, so the older snapshot holds until the newer one's time.
    if (From.TeleportCount != To.TeleportCount || From.Feet.BaseId != To.Feet.BaseId)
        return From;
    From.Feet.Location = FMath::Lerp(From.Feet.Location, To.Feet.Location, Alpha);
    From.Velocity = FMath::Lerp(From.Velocity, To.Velocity, Alpha);
    // Takes the short way round: halfway from 170 to -170 is 180, not 0.
    From.Yaw += FMath::FindDeltaAngleDegrees(From.Yaw, To.Yaw) * Alpha;
    From.ViewPitch = FMath::Lerp(From.ViewPitch, To.ViewPitch, Alpha);
    return From;
}
} // namespace

void FMovementSnapshot::NetSerialize(FNetArchive& Ar)
{
    // The cast keeps the low two bits of TeleportCount, so a count of 5 arrives as 1.
    uint8 Bits = static_cast<uint8>(Mode | (bCrouched ? CrouchedBit : 0) | (Feet.BaseId ? BasedBit : 0) |
                                    (Velocity.IsZero() ? 0 : MovingBit) | TeleportCount << TeleportShift);
    int8 Pitch = static_cast<int8>(FMath::RoundToInt(FMath::Clamp(ViewPitch, -90, 90) / PitchStepDegrees));
    Ar(Bits, Pitch);
    SerializeStampAndYaw(Ar, StampMs, Yaw);
    if (Bits & BasedBit)
        Ar(Feet.BaseId);
    Ar.SerializeQuantized(Feet.Location, LocationStepCm);

    // Walking sends no vertical speed. Axes that are not sent are not reset on loading, so reading
    // relies on a freshly made snapshot.
    const int32 VelocityAxes = !(Bits & MovingBit) ? 0 : (Bits & ModeMask) == MOVE_Walking ? 2 : 3;
    for (int32 Axis = 0; Axis < VelocityAxes; ++Axis)
        Ar.SerializeQuantized(Velocity[Axis], VelocityStep);
    if (!Ar.IsLoading())
        return;

    Mode = static_cast<EMovementMode>(Bits & ModeMask);
    bCrouched = Bits & CrouchedBit;
    TeleportCount = Bits >> TeleportShift;
    ViewPitch = Pitch * PitchStepDegrees;
    // Three bits can also hold numbers that are no mode, such as 2 or 7.
    if (!IsMovementMode(Mode))
        Ar.Fail();
}

void FSnapshotPlayback::Add(const FMovementSnapshot& Snapshot, double LocalSeconds)
{
    if (!Entries.empty() && Entries.back().Snapshot == Snapshot)
        return;

    // The stamp wraps; it means the time nearest to what the character's clock should read by now.
    const double Expected = LocalSeconds + ClockOffset;
    // With 10000 ms expected and a stamp of 1900, the difference of -8100 wraps to 92, giving
    // 10.092 s.
    const double Seconds = Expected + std::remainder(Snapshot.StampMs - Expected * 1000, StampPeriodMs) / 1000;
    LatestOffset = Seconds - LocalSeconds;
    // After a jump of the clock the queued times belong to another timeline, so playback starts
    // over.
    if (Entries.empty() || FMath::Abs(LatestOffset - ClockOffset) > ClockResetSeconds)
    {
        Entries.clear();
        ClockOffset = LatestOffset;
    }

    // A character that stood still sent nothing: it set off just before this snapshot, not since the last.
    if (!Entries.empty() && Entries.back().Snapshot.Velocity.IsZero())
        Entries.back().Seconds = FMath::Max(Entries.back().Seconds, Seconds - DelaySeconds);

    // Entries that are not older than the new one give way to it, which keeps the times strictly
    // rising.
    while (!Entries.empty() && Entries.back().Seconds >= Seconds)
        Entries.pop_back();
    if (Entries.size() >= MaxEntries)
        Entries.pop_front();
    Entries.push_back({Seconds, Snapshot});
}

FSnapshotPlayback::FFrame FSnapshotPlayback::Advance(const UWorld& World, double DeltaSeconds)
{
    ClockOffset = FMath::FInterpTo(ClockOffset, LatestOffset, DeltaSeconds, ClockFollowRate);
    const double Now = World.GetTimeSeconds() + ClockOffset - DelaySeconds;
    // Leaves at the front the last entry that is due, and never empties the queue.
    while (Entries.size() > 1 && Entries[1].Seconds <= Now)
        Entries.pop_front();

    const FEntry& From = Entries.front();
    if (Entries.size() == 1)
        return {InWorldSpace(World, From.Snapshot), FMath::Max(Now - From.Seconds, 0)};

    const FEntry& To = Entries[1];
    // The loop above left To later than Now, so Alpha stays below 1; the maximum covers a Now that
    // is before the first entry.
    const double Alpha = FMath::Max((Now - From.Seconds) / (To.Seconds - From.Seconds), 0);
    return {Blend(InWorldSpace(World, From.Snapshot), InWorldSpace(World, To.Snapshot), Alpha)};
}

#pragma once

#include "Engine/Framework/Movement/MovementTypes.h"

#include <deque>

// What other clients are told of a character: about 14 bytes.
struct FMovementSnapshot
{
    // The character's own clock. A remote player's moves arrive in bunches, but are evenly spaced on that clock.
    uint16 StampMs = 0;
    // The feet rather than the centre, which jumps when the stance changes.
    FBasedLocation Feet;
    FVector Velocity;
    double Yaw = 0;
    double ViewPitch = 0;
    EMovementMode Mode = MOVE_None;
    bool bCrouched = false;
    // Only its change matters; two bits travel.
    uint8 TeleportCount = 0;

    void NetSerialize(FNetArchive& Ar);
    bool operator==(const FMovementSnapshot&) const = default;
};

// On a client: the snapshots received, played back a little late so that there are two to blend.
class FSnapshotPlayback
{
public:
    // The rewind of shots counts on this delay.
    static constexpr double DelaySeconds = 0.05;

    struct FFrame
    {
        // Its feet are in world space.
        FMovementSnapshot Snapshot;
        // How far the time is past the newest snapshot, when it is.
        double OverdueSeconds = 0;
    };

    void Add(const FMovementSnapshot& Snapshot, double LocalSeconds);
    FFrame Advance(const UWorld& World, double DeltaSeconds);

    // Where coasting had left the character, from where it really was. It fades instead of showing as a jump.
    FVector Error;
    bool bCoasting = false;
    uint8 ShownTeleportCount = 0;

private:
    struct FEntry
    {
        double Seconds = 0;
        FMovementSnapshot Snapshot;
    };

    std::deque<FEntry> Entries;
    // The character's clock minus this machine's: as the latest snapshot had it, and smoothed.
    double LatestOffset = 0;
    double ClockOffset = 0;
};

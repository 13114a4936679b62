#pragma once

#include "Engine/World/HitResult.h"
#include "LagComp/VornLagCompHistory.h"

#include <span>

class APlayerState;
class AVornCharacter;
class UWorld;

// A client sees the others a little in the past. The server therefore tests a shot against the bodies as they stood at
// the shooter's view time. The world itself is never rewound.

struct FVornLagCompSettings
{
    static FVornLagCompSettings FromConsole();

    bool bEnabled = true;
    // Believe the view time that comes with a shot, rather than working it out from the ping.
    bool bClientTime = true;
    float MaxMs = 400;
    float InterpMs = 50;
};

struct FVornShotTraceResult
{
    bool bHit = false;
    FVector Location;
    // What the world trace hit, even when a character stood nearer.
    FHitResult WorldHit;
    AVornCharacter* Character = nullptr;
    // Without a bone, the capsule was hit and only the height says where.
    FName Bone;
    bool bBone = false;
    float HeightAboveFeet = 0;
};

struct FVornShapeHit
{
    FName Bone;
    double Fraction = 0;
};

namespace VornNet
{
bool IsHitboxHistoryEnabled();
}

// On a client: the server time of the bodies that it is showing.
double VornLagCompClientViewTime(const UWorld& World, const APlayerState* Player);
// On the server. A ping of 0 is a bot or the host, who see the present.
double VornLagCompRewindTime(double Now, double ViewTime, float PingMs,
                             const FVornLagCompSettings& Settings = FVornLagCompSettings::FromConsole());
double VornLagCompRewindSeconds(float PingMs, const FVornLagCompSettings& Settings);

// Carries a segment along with a body, so that it passes the same point of the body where that stands now.
void VornLagCompRelocateShot(const FTransform& Rewound, const FTransform& Current, FVector& InOutStart,
                             FVector& InOutEnd);
// The nearest shape that the segment enters.
std::optional<FVornShapeHit> VornLagCompTraceShapes(std::span<const FVornHitShape> Shapes,
                                                    std::span<const FTransform> Bones, const FVector& Start,
                                                    const FVector& End);

// A radius makes it a sweep against the capsules, and against the world too unless bWorldLine.
FVornShotTraceResult VornLagCompTraceShot(const AVornCharacter& Shooter, const FVector& Start, const FVector& End,
                                          float Radius, double RewindTime, bool bWorldLine = false);

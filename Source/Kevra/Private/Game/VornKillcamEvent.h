#pragma once

#include "Engine/Core/Color.h"
#include "Game/VornAnimAction.h"
#include "Game/VornCombatTypes.h"

#include <vector>

class UWorld;

// The numbers are part of the killcam's byte format.
enum class EVornKillcamEventKind : uint8
{
    Action,
    Hits,
    Explosion,
    SentryBullet
};

// Something that a replay must show or sound beside the figures' movement.
struct FVornKillcamEvent
{
    double Time = 0;
    EVornKillcamEventKind Kind = EVornKillcamEventKind::Action;
    // The player who acted, or who owns the device.
    int32 Id = -1;
    // Action; Value is its duration.
    EVornAnimAction Action = EVornAnimAction::None;
    float Value = -1;
    // Every kind but Action.
    FVector Origin;
    // Hits, and the one end point of a SentryBullet.
    std::vector<FVector> Points;
    std::vector<EVornImpactKind> PointKinds;
    // Explosion.
    float Radius = 0;
    FColor Colour{255, 255, 255, 255};
};

namespace VornKillcam
{
// Stamps the event with the world's time. Does nothing on a client, or while the killcam is not recording.
void RecordEvent(const UWorld& World, FVornKillcamEvent Event);
} // namespace VornKillcam

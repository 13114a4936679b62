/*
 * Puts one player, possessed by a controller that counts as a person's, into a movement stage and
 * gives tests direct references to his parts. Tests fill the shared Volumes after construction,
 * and his climbing sees the additions.
 */
#pragma once

#include "Engine/Framework/Controller.h"
#include "Player.h"
#include "Support/Engine/MovementStage.h"

class AHuman : public AController
{
public:
    bool IsPlayerController() const override { return true; }
};

// One player at the origin, looking along X.
struct FPlayerStage : FMovementStage
{
    explicit FPlayerStage(int32 InFrameRate = 60) : FMovementStage(InFrameRate)
    {
        Controller.Possess(&Player);
        Player.Climb.Volumes = Volumes;
    }

    // Standing feet float about 2.15 above the floor, so 0 here means standing on it.
    double FeetZ() const { return Player.GetFeetLocation().Z - 2.15; }
    double Speed() const { return Player.GetVelocity().Size2D(); }

    const std::shared_ptr<FVornClimbVolumes> Volumes = std::make_shared<FVornClimbVolumes>();
    AController& Controller = *World.SpawnActor<AHuman>();
    ATestPlayer& Player = *World.SpawnActor<ATestPlayer>(StandingAt(0, 0));
    UVornMovementComponent& Movement = Player.Movement;
    UVornClimbComponent& Climb = Player.Climb;
};

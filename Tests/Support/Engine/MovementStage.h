#pragma once

#include "Engine/World/World.h"
#include "Support/Engine/TestCharacter.h"
#include "Support/Engine/TestGeometry.h"

// A world without a network, with a floor at height 0, that runs at a chosen frame rate.
struct FMovementStage
{
    explicit FMovementStage(int32 InFrameRate = 60) : FrameRate(InFrameRate)
    {
        World.BeginPlay();
        Solid.AddFloor();
    }

    void Step()
    {
        World.Tick(1.0f / static_cast<float>(FrameRate));
        World.EndFrame();
    }

    void Play(
        double Seconds, const std::function<void()>& AfterEachFrame = [] {})
    {
        for (int32 Frames = FMath::RoundToInt(Seconds * FrameRate); Frames > 0; --Frames)
        {
            Step();
            AfterEachFrame();
        }
    }

    [[nodiscard]] bool PlayUntil(const std::function<bool()>& IsDone, double TimeoutSeconds = 10)
    {
        for (int32 Frames = FMath::RoundToInt(TimeoutSeconds * FrameRate); Frames > 0 && !IsDone(); --Frames)
            Step();
        return IsDone();
    }

    // Gives the height that the feet gained.
    double JumpAndLand(ACharacter& Character)
    {
        const double Start = Character.GetFeetLocation().Z;
        double Apex = Start;
        Character.Jump();
        for (Step(); Character.GetCharacterMovement()->IsFalling(); Step())
            Apex = FMath::Max(Apex, Character.GetFeetLocation().Z);
        return Apex - Start;
    }

    const int32 FrameRate;
    UWorld World;
    ATestSolid& Solid = *World.SpawnActor<ATestSolid>();
};

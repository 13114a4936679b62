#pragma once

#include "Engine/World/ActorComponent.h"
#include "Movement/VornClimbVolumes.h"
#include "Movement/VornMovementScenes.h"

#include <optional>

class ACharacter;
class AController;
class UCharacterMovementComponent;

enum class EVornClimbState : uint8
{
    None,
    Ladder,
    Mantle
};

// Lets its owner, a character, climb ladders and pull itself onto ledges. A climbing character flies: the machine that
// controls it replaces the player's input by steering, and the server follows that climb move by move.
class UVornClimbComponent : public UActorComponent
{
public:
    UVornClimbComponent();
    void Tick(float DeltaSeconds) override;

    bool IsClimbing() const { return ClimbState != EVornClimbState::None; }
    bool IsMantlingUnderRoof() const { return ClimbState == EVornClimbState::Mantle && MantlePlan.bCrouch; }
    // For the animation, also on machines that only watch. Progress is the place in the clip, from 0 to 1.
    bool GetAnimState(bool& bOutLadder, float& OutProgress) const;
    // Out of the face of the ladder that the animation shows being climbed; zero on a ledge and off a ladder.
    const FVector& GetAnimLadderFace() const { return Anim.LadderFace; }

    // Puts a bot on a ladder, at the first free height near the grab point.
    bool TryGrabLadderForBot(int32 LadderIndex, const FVector& FaceNormal, const FVector& GrabPoint);
    // For the jump off a ladder, which sets the movement mode itself.
    void LeaveLadder();

    // Before each move of a remote player on the server, and each replayed move on his client. Input is what he sent:
    // steering, when he was climbing.
    void FollowMove(float DeltaTime, const FVector& Input, bool bWasClimbing);
    // After a correction: lets go, or takes hold of the last climb again, as the server has it.
    void MatchMovementMode();

    // The map's; without them nothing is climbed.
    std::weak_ptr<const FVornClimbVolumes> Volumes;
    EVornClimbState ClimbState = EVornClimbState::None;
    // Out of the held ladder's face, which may lean.
    FVector SurfaceNormal;
    // Developer scenes: while it is not zero, it replaces the player's input.
    FVector TestInput;

protected:
    void BeginPlay() override;

private:
    struct FMantlePlan
    {
        // Where the capsule's centre goes, seen from above.
        FVector Target;
        bool bClear = false;
        bool bCrouch = false;
        bool bOver = false;
    };

    struct FAnimState
    {
        EVornClimbState Kind = EVornClimbState::None;
        double TopZ = 0;
        double StartFeetZ = 0;
        double FeetZ = 0;
        double SecondsOnTop = 0;
        FVector LadderFace;
    };

    FVornClimber GetClimber() const;
    double GetViewPitch() const;
    FVector ReadInput(const FVornClimbVolumes& Map);
    void Steer(const FVector& Steering);

    bool TryStartClimb(const FVornClimbVolumes& Map, const FVector& Input, bool bLocal);
    void EnterClimb(EVornClimbState Kind, const FBox& Box, const FVector& Normal, const FVector& Contact);
    void TakeHold(EVornClimbState Kind);
    void LetGo();
    void ExitClimb(bool bToWalking);
    // Ends the climb when it is over.
    void CheckClimb(const FVornClimbVolumes& Map, float DeltaTime);

    // VornClimbLadder.cpp
    bool TryGrabLadder(const FVornClimbVolumes& Map, const FVector& Input, bool bLocal);
    void CheckLadder(const FVornClimbVolumes& Map);
    bool IsAtLadderFoot() const;
    // Nothing when the input steps off at the foot.
    std::optional<FVector> GetLadderSteering(const FVector& Input) const;

    // VornClimbMantle.cpp
    bool TryGrabLedge(const FVornClimbVolumes& Map, const FVector& Input, bool bLocal);
    FMantlePlan PlanMantle(const FVornMantle& Mantle, const FVector& EdgeNormal) const;
    void CheckMantle(float DeltaTime);
    void FinishMantle();
    FVector GetMantleSteering() const;
    double GetMantleDistanceLeft() const;
    static bool IsAboveLedge(double FeetZ, double LedgeZ);
    static bool IsNearLedge(const FVornClimber& Climber, const FBox& Ledge);

    // VornClimbAnimation.cpp
    void UpdateAnimState(const FVornClimbVolumes& Map, float DeltaSeconds);
    void GuessWatchedClimb(const FVornClimbVolumes& Map);

    // Feet this far above a ledge clear it.
    static constexpr double LedgeClearanceCm = 5;

    ACharacter* Character = nullptr;
    UCharacterMovementComponent* Movement = nullptr;
    TWeakObjectPtr<AController> LastController;
    float SavedMaxFlySpeed = 0;
    float SavedBrakingDecelerationFlying = 0;

    // The climb that is going on, or else the last one.
    EVornClimbState LastClimb = EVornClimbState::None;
    FBox ClimbBox;
    // Horizontal, towards the side that the character came from.
    FVector ClimbNormal;

    int32 HeldLadderIndex = INDEX_NONE;
    float RegrabCooldown = 0;

    FMantlePlan MantlePlan;
    // Seconds spent above the ledge in this mantle.
    float MantleTime = 0;
    // Below the ledge, seconds without a rise.
    float SecondsWithoutRise = 0;
    double HighestFeetZ = 0;
    // Something stopped the last rise. Until the character has landed, trying again would only leave it hanging.
    bool bMantleBlocked = false;

    FAnimState Anim;
    FVornMantleScene MantleScene;
};

#pragma once

#include "Engine/Framework/AIController.h"

class AVornCharacter;
class AVornPlayerState;
struct FVornBotLink;

// The mind of a bot, on the server. It drives the same character as a player does, by calling what keys would. Each
// topic below has a source file of its own.
class AVornBotController : public AAIController
{
public:
    AVornBotController();

    void Tick(float DeltaSeconds) override;

    // As chosen by the last decision; it need not be in sight.
    AVornCharacter* GetTarget() const;
    // An index into the world's bot links, or INDEX_NONE.
    int32 GetActiveLink() const { return ActiveLink; }

protected:
    void UpdateControlRotation(float DeltaSeconds) override;
    void OnUnPossess() override;

private:
    // ---- The frame
    double GetNow() const;
    bool IsPlaying(const AVornCharacter* Pawn, const AVornPlayerState* State) const;
    void UpdateStuck(AVornCharacter& Bot, float DeltaSeconds);
    void GetUnstuck(AVornCharacter& Bot);
    void ThinkAtOnce() { NextThinkTime = FMath::Min(NextThinkTime, GetNow()); }

    double NextThinkTime = 0;
    FVector LastPosition;
    float StuckTime = 0;
    double LastUnstuckTime = -1e9;
    double SidestepEndTime = 0;
    FVector SidestepDir;
    // While the bot makes way for another in a narrow passage, it takes no new path.
    double BackOffEndTime = 0;
    // Walked without a path: off a ledge, or straight at a goal that has no nav mesh.
    FVector WalkDir;

    // ---- Decisions
    struct FSighting
    {
        AVornCharacter* Enemy = nullptr;
        bool bVisible = false;
    };

    void Think(AVornCharacter& Bot, bool bZombie);
    FSighting FindTarget(const AVornCharacter& Bot, bool bZombie) const;
    bool CanSee(const AVornCharacter& Bot, const AVornCharacter& Other) const;
    void Watch(const AVornCharacter& Bot, const AVornCharacter& Enemy, bool bZombie);
    void Search(AVornCharacter& Bot, bool bZombie);
    void Roam(const AVornCharacter& Bot, bool bZombie);
    void FightAsHunter(AVornCharacter& Bot, const AVornCharacter& Enemy, bool bReady);
    void FightAsZombie(AVornCharacter& Bot, const AVornCharacter& Enemy, bool bReady);
    // True once a zombie has stood short of its enemy for too long: it lets him be for a while.
    bool GivesUp(const AVornCharacter& Bot, const AVornCharacter& Enemy);
    void MoveToGoal(AVornCharacter& Bot, const FVector& Goal, double AcceptanceRadiusCm);

    TWeakObjectPtr<AVornCharacter> Target;
    double SeenSince = 0;
    double LastSeenTime = -1e9;
    double ReactionTime = 0.4;
    FVector LastKnownPos;
    double RememberUntil = 0;
    double NextRoamTime = 0;
    // Where the last few strolls all began.
    FVector RoamSpot;
    int32 RoamsFromSpot = 0;
    // Where a chasing zombie has stood, since when, and the enemy it last gave up as out of reach.
    FVector ChaseSpot;
    double ChaseSpotSince = 0;
    TWeakObjectPtr<const AVornCharacter> OutOfReach;
    double OutOfReachUntil = 0;

    // ---- Dropping off ledges
    bool IsDropping() const { return DropEndTime > 0; }
    void TryLedgeDrop(const AVornCharacter& Bot, const FVector& Goal);
    bool TryPathDrop(const AVornCharacter& Bot, const FVector& From, const FVector& To);
    bool TryLeaveDeadEnd(const AVornCharacter& Bot);
    void StartDrop(const AVornCharacter& Bot, const FVector& Direction);
    void UpdateDrop(const AVornCharacter& Bot);

    double DropEndTime = 0;
    double DropStartZ = 0;

    // ---- Ladders, ledges, slides, lifts and teleporters
    enum class ELiftPhase : uint8
    {
        Boarding,
        Calling,
        Riding,
        Leaving
    };

    const std::vector<FVornBotLink>& GetLinks() const;
    void CheckPathForLinks(const AVornCharacter& Bot);
    bool TryTakeLink(int32 Index, const FVornBotLink& Link, const FVector& Feet, const FVector& From,
                     const FVector& To);
    // These are true for as long as the link goes on.
    bool FollowNavLink(AVornCharacter& Bot);
    bool SteerOverLink(AVornCharacter& Bot, const FVornBotLink& Link);
    bool ClimbLadder(AVornCharacter& Bot, const FVornBotLink& Link);
    bool RideLift(AVornCharacter& Bot, const FVornBotLink& Link);
    bool EnterTeleporter(AVornCharacter& Bot, const FVornBotLink& Link);
    bool GrabLadderFromAbove(AVornCharacter& Bot, const FVornBotLink& Link);
    void ClimbLedge(AVornCharacter& Bot, const FVornBotLink& Link);
    void SlideDown(AVornCharacter& Bot, const FVornBotLink& Link);
    bool HasArrived(const AVornCharacter& Bot, const FVornBotLink& Link) const;
    bool MustAbandon(const AVornCharacter& Bot, const FVornBotLink& Link) const;
    void SetLiftPhase(ELiftPhase Phase);

    int32 ActiveLink = INDEX_NONE;
    bool bLinkForward = true;
    double LinkGiveUpTime = 0;
    double NextLinkJumpTime = 0;
    int32 LadderGrabs = 0;
    ELiftPhase LiftPhase = ELiftPhase::Boarding;
    double LiftPhaseStart = 0;
    // How far the lift had gone at the last frame of boarding, and how often it left without the bot.
    double LiftLastElapsed = 0;
    int32 LiftsMissed = 0;
    int32 FailedLink = INDEX_NONE;
    double FailedLinkUntil = 0;

    // ---- Developer switches
    std::string GetBotName() const;
    void LogHeight(const AVornCharacter& Bot);
    void LogChase(const AVornCharacter& Bot, const FSighting& Sighting, bool bReady) const;
    void LogMeleeSight(const AVornCharacter& Bot, const FSighting& Sighting, bool bReady) const;
    // True when -VornBotLinkTest has taken the place of the decision.
    bool RunLinkTest(AVornCharacter& Bot);

    const bool bDebug, bMeleeDebug, bLinkTest;
    double NextDebugLogTime = 0;

    // From the centre of a capsule.
    static constexpr FVector EyeOffsetCm{0, 0, 70};
    static constexpr FVector SightOffsetCm{0, 0, 40};
    static constexpr FVector AimOffsetCm{0, 0, 30};
};

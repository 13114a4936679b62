#pragma once

#include "Engine/Core/Types.h"

#include <set>
#include <string>

enum class EVornBlastMode : uint8
{
    All,
    // Everybody else in reach is only shaken.
    ZombiesOnly
};

// A verified player's account, and how much of this map's gains the backend has been told of.
struct FVornAccountEntry
{
    int32 AccountId = 0;
    int32 Xp = 0;
    int32 Prestige = 0;
    int32 Rights = 0;
    int32 ReportedXp = 0;
    int32 ReportedKills = 0;
    int32 ReportedDeaths = 0;
    double LastReportTime = 0;
    // The level last seen, which tells a promotion.
    int32 RankIndex = 0;
};

// A yes/no vote that a player called.
struct FVornVote
{
    static constexpr int32 Seconds = 30;

    bool IsRunning() const { return StartTime >= 0; }

    // "map", "restart", "nextmap" or "kick".
    std::string Kind;
    // The map of a "map" vote, and the player of a "kick" vote.
    std::string Argument;
    int32 TargetId = -1;
    std::string Title;
    double StartTime = -1;
    std::set<int32> YesVoters;
    std::set<int32> NoVoters;
};

// A death that waits for the decision on its killcam.
struct FVornPendingDeath
{
    int32 VictimId = -1;
    int32 KillerId = -1;
    double Time = 0;
    // The victim was the last hunter: the kill ends the round.
    bool bLastHunter = false;
    bool bInfected = false;
};

// A chat command of a player with an account, for the backend's audit.
struct FVornCommandLogEntry
{
    int32 AccountId = 0;
    std::string Command;
};

// Counts frame time down to a periodic duty. The overshoot is dropped, so a slow frame never runs a duty twice.
struct FVornCountdown
{
    bool Elapse(float DeltaSeconds, float PeriodSeconds)
    {
        SecondsLeft -= DeltaSeconds;
        if (SecondsLeft > 0)
            return false;
        SecondsLeft = PeriodSeconds;
        return true;
    }

    float SecondsLeft = 0;
};

#pragma once

#include "Engine/World/NetArchive.h"

// What a viewer is told of a killcam before its record arrives.
struct FVornKillcamHeader
{
    static constexpr float MaxDelaySeconds = 3;

    void NetSerialize(FNetArchive& Ar)
    {
        Ar(Session, bRound, bSkippable, KillerName, VictimName, bKillerZombie, Parts, Delay);
    }

    int32 Session = 0;
    // The round's last kill, which everybody watches.
    bool bRound = false;
    bool bSkippable = false;
    std::string KillerName;
    std::string VictimName;
    bool bKillerZombie = false;
    uint8 Parts = 2;
    // Seconds of death camera before the replay.
    float Delay = 0;
};

// What the HUD shows of a running killcam.
struct FVornKillcamView
{
    bool bActive = false;
    bool bRound = false;
    bool bSkippable = false;
    bool bKillerZombie = false;
    std::string KillerName;
    std::string VictimName;
    // False while the killcam waits for its delay and its record.
    bool bPlaying = false;
    float Seconds = 0;
    std::string SkipKeyName;
};

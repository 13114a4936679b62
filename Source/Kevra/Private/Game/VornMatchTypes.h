#pragma once

#include "Engine/Core/Name.h"
#include "Engine/Core/Types.h"

#include <string>

enum class EVornRoundPhase : uint8
{
    Waiting,
    Round,
    RoundOver,
    MapOver,
    // Before a round: the sides are set and everybody is held out of the field.
    Pause,
};

enum class EVornTeam : uint8
{
    Hunter,
    Zombie,
    Spectator,
};

enum class EVornRoundWinner : uint8
{
    None,
    Hunters,
    Zombies,
};

enum class EVornStreakReward : uint8
{
    None,
    Boomnade,
    Mine,
    Beartrap,
    MG42,
    BundledGrenade,
    SentryGun,
    HunterLife,
};

// One row of the kill feed.
struct FVornKillfeedEntry
{
    // Empty when the death had no killer.
    std::string Killer;
    std::string Victim;
    // The weapon's id, "bash", "world" or none.
    FName Weapon;
    EVornTeam KillerTeam = EVornTeam::Hunter;
    EVornTeam VictimTeam = EVornTeam::Hunter;
    bool bHeadshot = false;

    // Stamped by the receiver; these two never travel.
    double ReceiveTime = 0;
    int32 Sequence = 0;

    template <typename TArchive>
    void NetSerialize(TArchive& Ar)
    {
        Ar(Killer, Victim, Weapon, KillerTeam, VictimTeam, bHeadshot);
    }
};

// The server's reminder to a player who waits to pick a class. It is moot once he is in the field.
inline constexpr const char* VornPickClassNotice = "Pick a class to spawn (X)";

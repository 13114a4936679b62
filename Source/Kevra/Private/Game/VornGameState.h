#pragma once

#include "Engine/Framework/GameStateBase.h"
#include "Game/VornMatchTypes.h"

// A text with the platform time at which it arrived.
struct FVornTimedLine
{
    std::string Text;
    double Time = 0;
};

// The match as every machine sees it. The game mode writes it; clients only read.
class AVornGameState : public AGameStateBase
{
public:
    // In [0, 24).
    float GetTimeOfDay() const;
    // During the pause before a round, the announcement of who starts as the zombie; otherwise empty.
    std::string GetNewRoundBanner() const;

    // Round and map
    EVornRoundPhase Phase = EVornRoundPhase::Waiting;
    float RoundTimeLeft = 0;
    float MapTimeLeft = 0;
    // On the server clock, during the pause before a round; otherwise 0.
    float PhaseEndTime = 0;
    int32 ScoreLimit = 0;
    std::string MapWinner;
    bool bMapTie = false;
    EVornRoundWinner RoundWinner = EVornRoundWinner::None;
    std::string RoundReason;
    int32 RoundResultSeq = 0;
    float IntermissionTimeLeft = 0;
    std::string MapName;
    float ServerFps = 0;
    float XpMultiplier = 1;
    // When each scripted mover of the map was started, on the server clock.
    std::vector<float> MoverStart;

    // The vote for the next map
    std::vector<std::string> VoteOptions;
    std::vector<int32> VoteCounts;
    float VoteTimeLeft = 0;
    std::string VoteWinner;

    // Time of day (TodRate in game hours a second) and weather (preset indices), on the server clock
    float TodBaseHour = 12;
    float TodBaseTime = 0;
    float TodRate = 0;
    uint8 WeatherFrom = 1;
    uint8 WeatherTo = 1;
    float WeatherChangeTime = -1000;

    // Messages to everyone
    MULTICAST_CALL(Reliable, MulticastAnnounce, const std::string& Text);
    MULTICAST_CALL(Reliable, MulticastBanner, const std::string& Label, const std::string& Text);
    MULTICAST_CALL(Reliable, MulticastEvent, const std::string& Text);
    MULTICAST_CALL(Reliable, MulticastKillEntry, const FVornKillfeedEntry& Entry);
    MULTICAST_CALL(Reliable, MulticastCorpse, bool bZombie, FVector Location, FRotator Rotation);

    // What this machine has kept of them for the HUD: oldest first, with platform times
    std::string AnnounceText;
    double AnnounceTime = -100;
    std::string BannerLabel;
    std::string BannerText;
    double BannerTime = -100;
    std::vector<FVornTimedLine> EventLines;
    std::vector<FVornKillfeedEntry> KillfeedEntries;
    std::vector<std::string> KillfeedLines;

    void DeclareReplication(FReplicationList& Net) override;
};

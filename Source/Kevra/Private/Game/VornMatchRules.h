#pragma once

#include "Game/VornMatchTypes.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

// What the rules know of one player. Times are on the rules' own clock.
struct FVornRulesPlayer
{
    static constexpr int32 HunterHealth = 100;
    static constexpr int32 ZombieHealth = 400;

    int32 Id = -1;
    std::string Name;
    // Whether everybody has heard that he joined.
    bool bJoinAnnounced = true;
    EVornTeam Team = EVornTeam::Hunter;
    int32 Health = HunterHealth;
    bool bAlive = false;
    // A person, not a bot. Set by the caller after AddPlayer.
    bool bHuman = false;
    // When a dead player comes back; negative for never.
    double RespawnTime = -1;

    // Score
    int32 Score = 0;
    int32 Kills = 0;
    int32 Deaths = 0;
    int32 Headshots = 0;
    int32 Assists = 0;
    int32 XpGained = 0;

    // Streaks
    int32 Streak = 0;
    // The streak with which the player last died as a hunter.
    int32 LastStreak = 0;
    // A stack: the newest reward is the last.
    std::vector<EVornStreakReward> Rewards;
    int32 HardlineAssists = 0;
    int32 SpreeKills = 0;
    std::vector<double> RecentKillTimes;

    // Perks, set by the game mode
    float HealthFactor = 1;
    int32 StreakBonus = 0;
    bool bGhost = false;

    // Damage
    double LastDamageTime = -1e9;
    // The opponents who hurt the player since his last spawn or full heal.
    std::vector<int32> Attackers;
    double NextBashNoticeTime = 0;
    // The fraction of a health point that regeneration has gathered.
    double RegenCarry = 0;

    // Entering the field
    bool bClassChosen = false;
    bool bPendingJoin = false;
    bool bAwaitingClass = false;
    bool bSpawnAtPauseEnd = false;
    double NextClassPromptTime = 0;
    double ClassWaitStart = 0;

    int32 GetMaxHealth() const;
    bool IsActive() const { return Team != EVornTeam::Spectator; }
    bool IsZombie() const { return Team == EVornTeam::Zombie; }
};

// Teams, rounds, infection, scores, streak rewards and the announcer. The rules never touch the world: they run on
// their own clock and ask for everything else through the callbacks, any of which may be unbound. A callback must not
// add or remove players. An id without a record makes an operation do nothing.
struct FVornMatchRules
{
    static constexpr double RoundSeconds = 360;
    static constexpr double MapSeconds = 1500;
    static constexpr int32 NoPlayer = -1;

    FVornMatchRules();

    // Settings
    // Someone else ends the map; when false the rules start the next one themselves.
    bool bExternalMapChange = false;
    double RegenDelaySeconds = 10;
    // From nothing to full health; 0 or less switches regeneration off.
    double RegenFullSeconds = 5;
    bool bRegenHunters = true;
    bool bRegenZombies = true;
    float XpMultiplier = 1;
    double PreRoundPause = 3;
    // How long a killcam holds a respawn, and the result of a round; 0 while killcams are off.
    double KillcamRespawnDelay = 0;
    double RoundOverKillcamDelay = 0;
    bool bRequireClassToSpawn = false;
    bool bClassEachRound = true;
    // 0 or less: wait for ever.
    double ClassAutoPickSeconds = 0;

    // State
    // In joining order, which decides ties.
    std::vector<FVornRulesPlayer> Players;
    EVornRoundPhase Phase = EVornRoundPhase::Waiting;
    double Now = 0;
    double RoundTimeLeft = 0;
    double MapTimeLeft = MapSeconds;
    double PhaseEndTime = -1;
    double PauseEndTime = 0;
    double MapOverEndTime = -1;
    int32 LastAnnouncedSecond = -1;
    int32 NextZombieId = NoPlayer;
    EVornRoundWinner RoundWinner = EVornRoundWinner::None;
    std::string RoundReason;
    // Raised with every round result, so that clients notice a new one.
    int32 RoundResultSeq = 0;
    std::string MapWinner;
    bool bMapTie = false;
    bool bFirstBloodDone = false;
    // The draw for PickJoinZombie, kept for as long as the number of players that it chose from.
    struct FJoinDraw
    {
        int32 Count = 0;
        int32 Index = 0;
    };
    std::optional<FJoinDraw> JoinDraw;

    // Callbacks
    std::function<void(const std::string& Text)> OnAnnounce;
    std::function<void(const FVornKillfeedEntry& Entry)> OnKillfeedEntry;
    // While unbound, its lines go to OnEventLine.
    std::function<void(const std::string& Text)> OnChatToAll;
    std::function<void(const std::string& Text)> OnEventLine;
    std::function<void(int32 Id, int32 Amount)> OnScoreGain;
    // The score limit was reached.
    std::function<void()> OnMapEnd;
    std::function<void(int32 Id)> OnSpawn;
    std::function<void(int32 Id)> OnDespawn;
    std::function<void(int32 Id, bool bReminder)> OnClassPrompt;
    std::function<void(int32 VictimId, int32 KillerId)> OnDeath;
    // A number from 0 to Count - 1. Bound by the constructor.
    std::function<int32(int32 Count)> RandomInt;
    std::function<void(int32 Id, EVornStreakReward Reward)> OnAward;
    std::function<void(int32 Id, const std::string& Text)> OnNotice;
    std::function<void(int32 Id, const std::string& Text)> OnBold;

    // Clocks and spawning (VornMatchRules.cpp)
    void Tick(double DeltaSeconds);
    // Puts the player into the field, unless he still has to choose a class or the pause holds him.
    void SpawnPlayerRecord(FVornRulesPlayer& Player);
    void ChooseClass(int32 Id);
    void SetRespawnDelay(int32 Id, double DelaySeconds);
    void SetRoundEndDelay(double DelaySeconds);
    bool RespawnNow(int32 Id);

    // Players and teams (VornMatchRulesTeams.cpp)
    // Valid until the next AddPlayer or RemovePlayer.
    FVornRulesPlayer* FindPlayer(int32 Id);
    const FVornRulesPlayer* FindPlayer(int32 Id) const;
    // "Now" announces him; one who stayed through a map change was announced "Already"; one whose name may change
    // in a moment is announced "Later", by AnnounceJoin.
    enum class EJoinLine : uint8
    {
        Now,
        Already,
        Later
    };
    void AddPlayer(int32 Id, const std::string& Name, bool bMustChooseClass = false, bool bPendingJoin = false,
                   EJoinLine JoinLine = EJoinLine::Now);
    void AnnounceJoin(int32 Id);
    // Nobody hears that he left who did not hear that he came.
    void RemovePlayer(int32 Id);
    // These three answer whether the player changed sides.
    bool SetSpectator(int32 Id, bool bToSpectator);
    bool JoinField(int32 Id);
    // The side that JoinField would give him at this moment, for the join overlay to say.
    EVornTeam GetJoinTeam(int32 Id);
    bool SetTeam(int32 Id, EVornTeam Team);
    int32 CountTeam(EVornTeam Team) const;
    int32 CountActivePlayers() const;
    // Another than ExceptId, where there is one.
    int32 PickRandomPlayer(int32 ExceptId = NoPlayer) const;

    // Rounds and maps (VornMatchRulesRounds.cpp)
    bool IsRoundOrPause() const { return Phase == EVornRoundPhase::Round || Phase == EVornRoundPhase::Pause; }
    void StartRound();
    void StartNewRound(int32 ZombieId);
    void SwitchTeams();
    // Starts a round only when the running one lacks a side.
    bool ForceNewRound();
    int32 GetScoreLimit() const;
    // Ends the map when somebody has reached the score limit.
    bool CheckMaxScore();
    void EndMap();

    // Damage and scoring (VornMatchRulesDamage.cpp)
    void ApplyDamage(int32 VictimId, int32 AttackerId, int32 Damage, bool bBash, bool bHeadshot = false,
                     FName Weapon = {});
    void ApplyWorldDamage(int32 Id, float FractionOfMaxHealth);
    void KillPlayer(int32 Id);
    void HandleKill(FVornRulesPlayer& Victim, FVornRulesPlayer* Killer, bool bBash, bool bHeadshot, FName Weapon);
    // Score and XP, multiplied; answers the points given.
    int32 AddScore(FVornRulesPlayer& Player, int32 Points);
    // Score only, not multiplied.
    void AddRawScore(FVornRulesPlayer& Player, int32 Points);
    void UpdateRegeneration(double DeltaSeconds);
    void SendThrottledNotice(FVornRulesPlayer& Player, const std::string& Text);

    // Streak rewards (VornMatchRulesStreaks.cpp)
    void AddStreakKill(FVornRulesPlayer& Player, EVornTeam VictimTeam);
    // Takes the newest reward of a living player during a round.
    EVornStreakReward PopReward(int32 Id);
    bool UseHunterLife(int32 Id);
    static std::string GetStreakRewardName(EVornStreakReward Reward);
    static EVornStreakReward GetStreakRewardForKills(int32 Kills);

    // Announcer (VornMatchRulesAnnouncer.cpp)
    void AnnounceKill(FVornRulesPlayer& Victim, FVornRulesPlayer* Killer, bool bBash, bool bHeadshot);
    static std::string GetMultiKillText(int32 Kills);
    static std::string GetSpreeText(int32 SpreeKills);
    static std::string GetSpreeSuffix(const std::string& Name, int32 SpreeKills);

private:
    template <typename TCallback, typename... TArgs>
    static void Notify(const TCallback& Callback, const TArgs&... Args)
    {
        if (Callback)
            Callback(Args...);
    }

    void TickClassWait();
    bool TickMapClock(double DeltaSeconds);
    void EndPause();
    void TickRound(double DeltaSeconds);
    void RespawnDuePlayers();

    void ChatToAll(const std::string& Text) const;
    void PickSideForNewcomer(FVornRulesPlayer& Player) const;
    void MoveToSpectators(FVornRulesPlayer& Player);
    void ReturnFromSpectators(FVornRulesPlayer& Player, bool bFromJoinOverlay = false);
    // The zombie of the round that his join would start; drawn ahead, so that the overlay can say it.
    int32 PickJoinZombie(int32 JoinerId);
    // A new round's zombie is not the one who was just moved to the hunters (MovedId).
    void RestoreMissingSide(double RoundOverSeconds, int32 MovedId = NoPlayer);
    static void ChangeSide(FVornRulesPlayer& Player, EVornTeam Team);

    void EnterRound(FVornRulesPlayer& Player, EVornTeam Team);
    void WaitForPlayers();
    void SetRoundResult(EVornRoundWinner Winner, const std::string& Reason);
    void EndRound(EVornRoundWinner Winner, const std::string& Reason, double RoundOverSeconds, int32 ZombieId);
    void EndRoundBySurvival();
    void StartNextMap();

    bool TakeHealth(FVornRulesPlayer& Player, int32 Damage) const;
    void AwardAssists(const FVornRulesPlayer& Victim, const FVornRulesPlayer* Killer);
    void AwardKill(FVornRulesPlayer& Killer, EVornTeam VictimTeam, bool bBash, bool bHeadshot);
    void DecideFate(FVornRulesPlayer& Victim, bool bKilledByPlayer);

    void AnnounceFirstBlood(const FVornRulesPlayer& Victim, const FVornRulesPlayer& Killer);
    void AnnounceMultiKill(FVornRulesPlayer& Killer);
    void AnnounceSpree(FVornRulesPlayer& Killer);
};

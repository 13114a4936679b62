#pragma once

#include "Engine/Framework/GameModeBase.h"
#include "Match/VornGameModeTypes.h"
#include "Match/VornMatchRules.h"

#include <map>

class AVornCharacter;
class AVornGameState;
class AVornPlayerController;
class AVornPlayerState;
class FJson;
struct FVornBackendConfig;

// The server's side of a match: it carries out in the world what the rules decide, and holds whatever is not
// replicated. It lives for one map. Players are known by their player id; an unknown id makes an operation do nothing.
// Each topic below has a source file of its own.
class AVornGameMode : public AGameModeBase
{
public:
    static constexpr int32 MaxBotFill = 24;

    AVornGameMode();
    ~AVornGameMode() override;

    // ---- Start, end and the server frame
    void Tick(float DeltaSeconds) override;
    void RestartPlayer(AController*) override {}
    bool CanSpectate(APlayerController* Viewer, APlayerState* Target) override;
    AVornGameState& GetGameState() const;

    FVornMatchRules Rules;
    std::string CurrentMap;
    std::string PrevMap;

    // ---- Finding and telling players
    AController* FindControllerById(int32 PlayerId) const;
    // Null for a bot.
    AVornPlayerController* FindPlayerControllerById(int32 PlayerId) const;
    AVornPlayerState* FindPlayerStateById(int32 PlayerId) const;
    AVornCharacter* FindCharacterById(int32 PlayerId) const;
    std::vector<AVornPlayerController*> GetPlayerControllers() const;
    std::string GetPlayerName(int32 PlayerId) const;
    int32 CountHumanPlayers() const;
    void NoticeToPlayer(int32 PlayerId, const std::string& Text) const;
    // A join or leave line; and a line in the server's name, which answers how many players it reached.
    void BroadcastChat(const std::string& Text) const;
    int32 BroadcastServerChat(const std::string& Text) const;

    // Players and bots.
    std::map<int32, TWeakObjectPtr<AController>> Controllers;
    std::map<int32, double> JoinTimes;

    // ---- Admission and names
    void PreLogin(const std::string& Options, const std::string& Address, std::string& ErrorMessage) override;
    void Logout(AController* Exiting) override;
    bool JoinField(AController* Controller);
    void ValidatePlayerName(AController* Controller, const std::string& RequestedName);
    int32 GetRights(int32 PlayerId) const;
    // Tells everyone. A bot is not removed here: the bot fill is lowered by one.
    void KickPlayer(int32 PlayerId, const std::string& Reason);
    using AGameModeBase::KickPlayer;

    // ---- Spawning and spectators
    void SpawnPlayer(int32 PlayerId);
    FTransform FindSpawnPoint() const;
    void MovePawnToSpawnPoint(AController& Controller) const;
    void ScheduleClassPick(int32 PlayerId, float AutoCloseSeconds);
    bool MoveToSpectator(int32 PlayerId);

    // Infected players whose class choice waits for the decision on their killcam.
    std::set<int32> DeathCamPending;

    // ---- Damage
    // Answers the health that the victim lost.
    int32 ApplyHit(AVornCharacter* Attacker, AVornCharacter* Victim, int32 Damage, bool bMelee, bool bHeadshot,
                   const FName& WeaponId);
    void DamagePlayer(int32 VictimId, int32 AttackerId, int32 Amount, bool bBash, const FName& WeaponId);
    void ApplyBlast(int32 OwnerId, const FVector& Where, float Radius, int32 CentreDamage, int32 EdgeDamage,
                    EVornBlastMode Mode, const FName& WeaponId);
    void ApplyWorldDamage(AVornCharacter* Victim, float FractionOfMaxHealth);
    void KillByWorld(AVornCharacter* Victim);

    // ---- Deaths
    void HandlePlayerDeath(int32 VictimId, int32 KillerId);
    // On the calling machine only. Defined with the corpse.
    static void SpawnCorpse(UWorld& World, bool bZombie, const FVector& Location, const FRotator& Rotation);

    // ---- Streak rewards, grenades and placed devices
    void UseKillstreak(AController* Controller);
    void RemovePlayerExplosives(int32 PlayerId);
    // Defined with the explosives.
    void ThrowGrenade(AVornCharacter* Character);
    void ThrowSmoke(AVornCharacter* Character);

    // ---- The replicated states
    void SyncPlayerStates();
    void ApplyPerkEffects(int32 PlayerId, const FName& PerkId);

    // ---- Votes and map changes
    void CastVote(AController* Voter, int32 Option);
    void CheckVoteMajority();
    void ResolveVote(bool bPassed);
    void ChangeMap(const std::string& Map);

    FVornVote Vote;
    double LastVoteEndTime = -1;
    std::set<int32> RtvVoters;
    double RtvStartTime = -1;
    bool bMapVoteRunning = false;
    // A map change, restart or stop is under way.
    bool bMapChanging = false;

    // ---- Bots
    void AddBot();
    // Any bot, for a negative id.
    void RemoveBot(int32 PlayerId);

    // The number of players that bots fill up to.
    int32 BotFillTarget = 0;

    // ---- Weather and time of day
    void SetWeather(uint8 Preset, bool bInstant);
    // A preset's name, which fixes the weather, or "auto".
    void SetWeatherSetting(const std::string& Setting);
    void SetDayLength(float RealMinutes);
    void SetTimeOfDay(float Hour);

    FVornCountdown WeatherTimer;
    bool bWeatherFixed = false;

    // ---- Accounts and progress at the backend
    void RedeemTicket(AController* Controller, const std::string& Ticket);
    void RequestTicketRefresh(int32 AccountId);
    const FVornAccountEntry* FindAccountEntry(int32 PlayerId) const;
    int32 GetAccountId(int32 PlayerId) const;
    int32 GetPlayerXp(int32 PlayerId) const;
    // Of one player, or of all.
    void UploadProgress(int32 PlayerId = FVornMatchRules::NoPlayer, int32 LeavingAccountId = 0);
    void HandlePrestige(AController* Controller, const FName& KeepWeapon);
    void ReloadLoadouts(AController* Controller);
    bool IsProgressUnsaved() const;
    void SetXpMultiplier(float Multiplier);
    static void ApplyBlacklist(const std::vector<FName>& Ids);

    std::shared_ptr<FVornBackendConfig> Backend;
    std::map<int32, FVornAccountEntry> Accounts;
    float XpMultiplier = 1;
    std::vector<FVornCommandLogEntry> CommandLog;

    // ---- Settings pushed by the backend
    void ApplyServerSettings(const FJson& Reply, bool& bOutRestartNeeded);
    void LoadServerSettingsCache();
    static int32 GetSettingsVersion();
    void SetMaxPlayers(int32 Limit) { MaxPlayers = Limit; }

    // ---- Chat and commands (Chat/)
    void Say(AVornPlayerController* Speaker, const std::string& Text, bool bTeam);

    // Until when each muted player is silent, in world time.
    std::map<int32, double> Mutes;

    // ---- Killcam (Killcam/)
    bool IsKillcamEnabled() const;
    double GetKillcamDelay() const;
    void RemoveKillcamViewer(int32 PlayerId);
    void HandleKillcamDone(AVornPlayerController* Viewer, int32 Session);
    // Records the victim's last pose and queues the death for the next frame's decision.
    void QueueKillcam(const FVornPendingDeath& Death, AVornCharacter* Victim);
    // Once a frame: records, and runs the sessions.
    void TickKillcam();

protected:
    void InitGame(const std::string& MapName, const std::string& Options) override;
    void InitGameState() override;
    void InitNewPlayer(APlayerController* NewPlayer, const std::string& Options) override;
    void PostLogin(APlayerController* NewPlayer) override;
    void BeginPlay() override;
    void EndPlay(EEndPlayReason Reason) override;
};

#pragma once

#include "Engine/Framework/GameModeBase.h"
#include "Game/VornGameModeTypes.h"
#include "Game/VornMatchRules.h"

#include <map>
#include <optional>

class AVornCharacter;
class AVornGameState;
class AVornPlayerController;
class AVornPlayerState;
class FJson;
class IVornMatchScenes;
struct FVornAccountInfo;
struct FVornBackendConfig;
struct FVornLoadoutSet;
struct FVornProgressBatch;
struct FVornProgressResult;
struct FVornRedeemResult;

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
    FVornCountdown BotsTimer;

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
    int32 FindPlayerByAccountId(int32 AccountId) const;
    // Of one player, or of all. Then runs when the backend has answered, if this map still does.
    void UploadProgress(int32 PlayerId = FVornMatchRules::NoPlayer, int32 LeavingAccountId = 0,
                        std::function<void(bool bTaken)> Then = {});
    void HandlePrestige(AController* Controller, const FName& KeepWeapon);
    void ReloadLoadouts(AController* Controller);
    bool IsProgressUnsaved() const;
    void SetXpMultiplier(float Multiplier);
    static void ApplyBlacklist(const std::vector<FName>& Ids);

    std::shared_ptr<FVornBackendConfig> Backend;
    std::map<int32, FVornAccountEntry> Accounts;
    float XpMultiplier = 1;
    std::vector<FVornCommandLogEntry> CommandLog;

    // ---- Orders and settings from the backend
    void ShutDownServer(const std::string& Reason, int32 ExitCode);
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

private:
    // ---- Start, end and the server frame
    void BindRules();
    void CopyClassTuning();
    void MeasureFrameRate();
    void TickRules(float DeltaSeconds);
    void TickUpkeep(float DeltaSeconds);
    void UpdateNewRoundFreeze();

    FVornCountdown SyncTimer, BanListTimer;
    FVornCountdown SecondTimer{1}, HeartbeatTimer{30}, ProgressTimer{60};
    std::set<TWeakObjectPtr<AController>> FrozenControllers;
    double FpsSampleTime = 0;
    int32 FpsSampleFrames = 0;
    // Null unless a developer switch asks for a scene.
    std::unique_ptr<IVornMatchScenes> Scenes;

    // ---- Admission and names
    void PlaceFirstView(AVornPlayerController& Player) const;
    void CheckPassword(const std::string& Options, const std::string& Address, std::string& ErrorMessage);
    int32 CountPlayersFromHost(const std::string& Host) const;
    std::string ChooseJoinName(const APlayerState& Player) const;
    // Whom the roster of a map change knows him by: his connection's address, a key of its own for the host, and
    // empty for bots.
    std::string GetRosterAddress(int32 PlayerId) const;
    FVornMatchRules::EJoinLine ChooseJoinLine(const AVornPlayerController& Player) const;
    bool IsNameTaken(const std::string& Name, int32 ByOtherThanId) const;
    std::string MakeNameUnique(const std::string& Name, int32 PlayerId) const;
    void RenamePlayer(int32 PlayerId, const std::string& Name);
    void EnforceClanTag(int32 PlayerId);
    // Once he plays under a name other than the one that he asked for, and why.
    void TellOfChangedName(int32 PlayerId, const std::string& Asked);
    void Welcome(AVornPlayerController& Player, bool bOverlay);
    void OnJoinOverlayTimer(AVornPlayerController& Player, const std::string& Motd);
    bool CheckReservedSlots(int32 PlayerId);

    // Those who came without a name, and take their account's.
    std::set<int32> UnnamedJoiners;
    // The names that newcomers asked for, so that each is told when he joins under another.
    std::map<int32, std::string> JoinNamesAsked;
    std::set<int32> ReservedSlotChecked;
    std::set<int32> PublicSlotHolders;

    // ---- Spawning and spectators
    bool HoldBackWithoutClass(FVornRulesPlayer& Record);
    void PlacePawn(AController& Controller, const FTransform& SpawnPoint) const;
    void OfferClassMenuAtSpawn(const FVornRulesPlayer& Record);
    void PromptClassChoice(int32 PlayerId, bool bReminder);
    void DespawnPlayer(int32 PlayerId);
    void CheckAfk();
    static void TakeOutOfField(AController& Controller);
    float GetPauseSecondsLeft() const;
    // How long a player who has just connected still needs before a menu can be put before him.
    static double GetSettleSeconds(const AController& Player);

    std::set<int32> ClassPickPending;
    // Their next spawn opens the class menu.
    std::set<int32> Despawned;
    std::set<int32> JoinedMidRound;

    // ---- Damage
    int32 GetHealth(int32 PlayerId) const;
    int32 NotifyDamageTaken(int32 VictimId, int32 HealthBefore, const std::optional<FVector>& Source) const;
    void ConfirmHit(int32 AttackerId, int32 VictimId, int32 Dealt, bool bVictimWasZombie) const;
    int32 DamageByDevice(int32 VictimId, int32 AttackerId, int32 Amount, bool bBash, const FName& WeaponId,
                         const std::optional<FVector>& Source);
    void BlastCharacter(AVornCharacter& Victim, int32 OwnerId, const FVector& Where, int32 Damage, EVornBlastMode Mode,
                        const FName& WeaponId);

    // ---- Deaths
    void OnRulesPlayerDied(int32 VictimId, int32 KillerId);
    void SendKillfeedEntry(const FVornKillfeedEntry& Entry) const;
    void HandleMapEnd();
    void ExplodeAllPlayers();

    // ---- Streak rewards. A deployment answers what to tell the player when it is refused, or nothing.
    void AwardKillstreak(int32 PlayerId, EVornStreakReward Reward);
    std::optional<std::string> DeployReward(AVornCharacter& Character, EVornStreakReward Reward);
    std::optional<std::string> PlantExplosive(AVornCharacter& Character, EVornStreakReward Reward);
    std::optional<std::string> PlantSentry(AVornCharacter& Character);

    // ---- The replicated states
    void SyncGameState() const;
    void SyncAccount(const FVornRulesPlayer& Record, FVornAccountEntry& Account, AVornPlayerState& State) const;

    // ---- Votes and map changes
    void TickMapChange(float DeltaSeconds);
    std::vector<std::string> DrawVoteOptions() const;
    void StartMapVote();
    void CountBallots() const;
    void UpdateMapVote(float DeltaSeconds);
    void TravelToMap(const std::string& Map);

    std::map<int32, int32> MapVoteBallots;
    float TravelCountdown = 0;
    std::string NextMap;

    // ---- Bots
    void UpdateBotFill();

    int32 NextBotNameIndex = 0;

    // ---- Weather and time of day
    void InitWeather();
    void TickWeather(float DeltaSeconds);

    // ---- Accounts and progress at the backend
    bool HasBackend() const;
    void OnRedeemReply(int32 PlayerId, const std::string& Host, bool bRefresh, int32 Status,
                       const FVornRedeemResult& Result);
    void RefuseBannedAccount(int32 PlayerId, const std::string& Host, const FVornAccountInfo& Account);
    void RefreshAccount(int32 PlayerId, const FVornAccountInfo& Account);
    void AdmitAccount(int32 PlayerId, const FVornRedeemResult& Result);
    void AdmitAsGuest(int32 PlayerId);
    std::vector<int32> GetPlayersWithoutTicket() const;
    void CheckPendingVerifications();
    void RetryTicketRequests();
    void RequestBanList();
    static void OnBanListReply(const TWeakObjectPtr<AVornGameMode>& Self, int32 Status, const FJson& Reply);
    void MarkReported(int32 PlayerId, FVornAccountEntry& Account) const;
    FVornProgressBatch CollectProgress(int32 OnlyPlayerId);
    void SendProgress(const FVornProgressBatch& Batch, int32 LeavingAccountId, std::function<void(bool bTaken)> Then);
    void OnProgressReply(int32 Status, const FVornProgressResult& Result);
    void RequestPrestige(int32 PlayerId, const FName& KeepWeapon);
    void OnPrestigeReply(int32 PlayerId, const FVornAccountInfo& Info, const FJson& Reply);
    static void OnLoadoutsReply(const TWeakObjectPtr<AVornPlayerState>& State, int32 Status, const FJson& Reply);
    static void CopyLoadoutsToPlayerState(AVornPlayerState* State, const FVornLoadoutSet& Loadouts);

    // Whose first ticket has been sent in, and who was asked for a fresh one, and when.
    std::set<int32> PendingTickets;
    std::set<int32> TicketRequests;
    std::map<int32, double> TicketRefreshes;
    // When the backend last answered, and before when no further outage is logged, in world time.
    double LastTicketRetryTime = -1e9;
    double LastVerificationCheck = 0;

    // ---- Heartbeat and dashboard
    void SendHeartbeat();
    FJson BuildHeartbeat() const;
    void OnHeartbeatReply(int32 Status, const FJson& Reply);
    void SetRanked(bool bRanked, const std::string& Reason) const;
    void NotifyUnranked(AVornPlayerController& Player) const;
    void RequestServerSettings();
    void OnServerSettingsReply(int32 Status, const FJson& Reply);
    void UploadCommandLog();
    void ExecuteServerCommand(const FJson& Command);
    void ConfirmServerCommand(int32 CommandId, bool bOk, const std::string& Message) const;
    static void OnCommandConfirmed(int32 CommandId, int32 Status, const FJson& Reply);
    void FinishShutDown(const std::string& Reason, int32 ExitCode);

    bool bStopPending = false;
};

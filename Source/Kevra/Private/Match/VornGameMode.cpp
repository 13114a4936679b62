/*
 * Ties the match rules to the engine. The constructor binds the callbacks of Rules and copies the
 * tuning into it; InitGame then settles the map and options that InitGameState and later steps
 * read. Rules knows players by id alone, so the callbacks find the controller, state or character
 * through the lookups here, and each of those may come back null. Messages go out to single
 * players, to all of them or through the game state.
 */
#include "Game/VornGameMode.h"

#include "Animation/VornAnimClips.h"
#include "Armory/VornArmory.h"
#include "Armory/VornGameplayTuning.h"
#include "Armory/VornSkins.h"
#include "Backend/VornBackend.h"
#include "Backend/VornServerConfig.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Text.h"
#include "Engine/Framework/UrlOptions.h"
#include "Engine/World/World.h"
#include "Game/VornCharacter.h"
#include "Game/VornClientParts.h"
#include "Game/VornGameState.h"
#include "Game/VornPlayerController.h"
#include "Game/VornPlayerState.h"
#include "Game/VornSceneHooks.h"
#include "Map/VornMapData.h"
#include "Match/VornSpectatorPawn.h"

namespace
{
// The map asked for comes first; a dedicated server that was asked for none takes the first of its
// rotation. If that cannot be found, the default map is played, with a warning only if a map was
// named.
std::string ChooseMap(std::string Wanted, bool bDedicatedServer)
{
    const std::vector<std::string>& Rotation = FVornServerConfig::Get().MapRotation;
    if (Wanted.empty() && bDedicatedServer && !Rotation.empty())
        Wanted = Rotation.front();
    if (const std::optional<std::string> Map = VornMapData::FindInstalledMap(Wanted))
        return *Map;
    if (!Wanted.empty())
        Log::Warning("Map %s is niet geinstalleerd of kan niet gespeeld worden: %s wordt gespeeld", Wanted,
                     VornMapData::DefaultMap);
    return VornMapData::DefaultMap;
}
} // namespace

AVornGameMode::AVornGameMode()
{
    bCanEverTick = true;
    GameStateClass = ClassOf<AVornGameState>;
    PlayerControllerClass = ClassOf<AVornPlayerController>;
    PlayerStateClass = ClassOf<AVornPlayerState>;
    // The engine's own draws nothing.
    if (const TSubclassOf<AHUD> Hud = FVornClientParts::Get().Hud)
        HUDClass = Hud;
    DefaultPawnClass = ClassOf<AVornCharacter>;
    SpectatorClass = ClassOf<AVornSpectatorPawn>;

    // The callbacks come before the settings, but none of them may fire yet: several need the game
    // state, which GetGameState takes for granted.
    BindRules();
    Rules.bExternalMapChange = true;
    const UVornGameplayTuning& Tuning = *UVornGameplayTuning::Get();
    // These are copies, so a later change in the tuning does not reach the rules by itself.
    Rules.RegenDelaySeconds = Tuning.RegenDelaySeconds;
    Rules.RegenFullSeconds = Tuning.RegenFullSeconds;
    Rules.bRegenHunters = Tuning.bRegenHunters;
    Rules.bRegenZombies = Tuning.bRegenZombies;
    CopyClassTuning();
}

AVornGameMode::~AVornGameMode() = default;

// Every callback holds a bare pointer to this game mode, so Rules must not call one after the game
// mode is gone.
void AVornGameMode::BindRules()
{
    Rules.OnAnnounce = [this](const std::string& Text) { GetGameState().MulticastAnnounce(Text); };
    Rules.OnEventLine = [this](const std::string& Text) { GetGameState().MulticastEvent(Text); };
    Rules.OnKillfeedEntry = std::bind_front(&AVornGameMode::SendKillfeedEntry, this);
    Rules.OnChatToAll = std::bind_front(&AVornGameMode::BroadcastChat, this);
    Rules.OnMapEnd = std::bind_front(&AVornGameMode::HandleMapEnd, this);
    Rules.OnSpawn = std::bind_front(&AVornGameMode::SpawnPlayer, this);
    Rules.OnDespawn = std::bind_front(&AVornGameMode::DespawnPlayer, this);
    Rules.OnClassPrompt = std::bind_front(&AVornGameMode::PromptClassChoice, this);
    Rules.OnDeath = std::bind_front(&AVornGameMode::OnRulesPlayerDied, this);
    Rules.OnAward = std::bind_front(&AVornGameMode::AwardKillstreak, this);
    Rules.OnNotice = std::bind_front(&AVornGameMode::NoticeToPlayer, this);
    Rules.OnScoreGain = [this](int32 PlayerId, int32 Amount) {
        // Null for a player who has left or whose controller is of another class; the gain is then
        // simply not shown.
        if (AVornPlayerController* Player = FindPlayerControllerById(PlayerId))
            Player->ClientScoreGain(Amount);
    };
    Rules.OnBold = [this](int32 PlayerId, const std::string& Text) {
        if (AVornPlayerController* Player = FindPlayerControllerById(PlayerId))
            Player->ClientBold(Text);
    };
}

// Apart from the other tuning, so that the class settings can be copied again without binding the
// callbacks anew.
void AVornGameMode::CopyClassTuning()
{
    const UVornGameplayTuning& Tuning = *UVornGameplayTuning::Get();
    Rules.bRequireClassToSpawn = Tuning.bRequireClassToSpawn;
    Rules.bClassEachRound = Tuning.bClassEachRound;
    Rules.ClassAutoPickSeconds = Tuning.ClassAutoPickSeconds;
}

void AVornGameMode::InitGame(const std::string&, const std::string& Options)
{
    // Whether the server is dedicated decides the backend configuration, the player limit, the
    // preloading and the choice of map, so it is settled first.
    const bool bDedicatedServer = GetNetMode() == NM_DedicatedServer;
    UVornArmory::Get();
    Backend = std::make_shared<FVornBackendConfig>(FVornBackendConfig::Load(bDedicatedServer));
    if (bDedicatedServer)
    {
        // Only a dedicated server takes its limit from the server configuration; any other host
        // keeps the value it had.
        MaxPlayers = FVornServerConfig::Get().MaxPlayers;
        // Spawns and round starts find every figure's assets in memory.
        VornPreloadSkinMeshes();
        VornAnim::PreloadBodyClips();
    }

    CurrentMap = ChooseMap(UrlOptions::ParseOption(Options, "VornMap"), bDedicatedServer);
    PrevMap = UrlOptions::ParseOption(Options, "VornPrev");
    // A missing option counts as 0, a negative one is raised to 0 and one above MaxBotFill is cut
    // down to it.
    BotFillTarget = FMath::Clamp(UrlOptions::GetIntOption(Options, "VornBots", 0), 0, MaxBotFill);
    // The hook may be unset, in which case Scenes is left as it is.
    if (const auto& CreateScenes = FVornSceneHooks::Get().CreateMatchScenes)
        Scenes = CreateScenes(*this);
}

void AVornGameMode::InitGameState()
{
    // Needs CurrentMap, so InitGame must have run before.
    GetGameState().MapName = CurrentMap;
    InitWeather();
}

void AVornGameMode::BeginPlay()
{
    // Only a dedicated server deals with server settings, first the cached ones and then the
    // request for new ones. The heartbeat call below is made for every kind of host.
    if (GetNetMode() == NM_DedicatedServer)
    {
        LoadServerSettingsCache();
        RequestServerSettings();
    }
    SendHeartbeat();
}

void AVornGameMode::EndPlay(EEndPlayReason)
{
    // Done whatever the reason for the end, which is why the parameter has no name.
    UploadProgress();
}

bool AVornGameMode::CanSpectate(APlayerController* Viewer, APlayerState* Target)
{
    const AVornPlayerState* Player = Cast<AVornPlayerState>(Target);
    // One can watch a living player of a playing team, but not oneself. A target that is null or
    // of another class fails the cast and is refused.
    return Player && Viewer && Target != Viewer->PlayerState && Player->bAlive && Player->Team != EVornTeam::Spectator;
}

AVornGameState& AVornGameMode::GetGameState() const
{
    // Dereferenced without a check: call this only once the world has its game state.
    return *GetWorld()->GetGameState<AVornGameState>();
}

AController* AVornGameMode::FindControllerById(int32 PlayerId) const
{
    // An unknown id and a controller that has since been destroyed both give null, so callers need
    // not tell them apart.
    const TWeakObjectPtr<AController>* Found = FindValue(Controllers, PlayerId);
    return Found ? Found->Get() : nullptr;
}

AVornPlayerController* AVornGameMode::FindPlayerControllerById(int32 PlayerId) const
{
    // Also null for a controller that exists but does not belong to a human player, such as a
    // bot's.
    return Cast<AVornPlayerController>(FindControllerById(PlayerId));
}

AVornPlayerState* AVornGameMode::FindPlayerStateById(int32 PlayerId) const
{
    const AController* Controller = FindControllerById(PlayerId);
    return Controller ? Controller->GetPlayerState<AVornPlayerState>() : nullptr;
}

AVornCharacter* AVornGameMode::FindCharacterById(int32 PlayerId) const
{
    const AController* Controller = FindControllerById(PlayerId);
    // Null as well while he has no pawn, or has one of another class, such as a spectator's.
    return Controller ? Controller->GetPawn<AVornCharacter>() : nullptr;
}

std::vector<AVornPlayerController*> AVornGameMode::GetPlayerControllers() const
{
    std::vector<AVornPlayerController*> Players;
    // Entries whose controller is gone or is no player's are passed over, so the result can be
    // shorter than Controllers and holds no null.
    for (const auto& [PlayerId, Controller] : Controllers)
        if (AVornPlayerController* Player = Cast<AVornPlayerController>(Controller))
            Players.push_back(Player);
    return Players;
}

std::string AVornGameMode::GetPlayerName(int32 PlayerId) const
{
    // Taken from the rules' own record rather than from the controller, so the name can be had as
    // long as the record exists. Without a record it is empty.
    const FVornRulesPlayer* Record = Rules.FindPlayer(PlayerId);
    return Record ? Record->Name : std::string();
}

int32 AVornGameMode::CountHumanPlayers() const
{
    // Counts player controllers, so bots are left out although they have an id too.
    return Num(GetPlayerControllers());
}

void AVornGameMode::NoticeToPlayer(int32 PlayerId, const std::string& Text) const
{
    if (AVornPlayerController* Player = FindPlayerControllerById(PlayerId))
        Player->ClientNotice(Text);
}

void AVornGameMode::BroadcastChat(const std::string& Text) const
{
    for (AVornPlayerController* Player : GetPlayerControllers())
        Player->ClientChat(Text, EVornChatKind::System);
}

int32 AVornGameMode::BroadcastServerChat(const std::string& Text) const
{
    const std::vector<AVornPlayerController*> Players = GetPlayerControllers();
    for (AVornPlayerController* Player : Players)
        Player->ClientChat(Text, EVornChatKind::Server);
    // The number of players it was sent to, 0 when there is nobody to read it.
    return Num(Players);
}

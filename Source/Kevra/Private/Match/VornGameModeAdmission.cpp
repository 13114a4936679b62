/*
 * Takes a player from the door to the field and out again. PreLogin refuses by password, address
 * ban or number of players from one address. PostLogin enters him into the maps and the rules,
 * settles his name and join line, and with the overlay leaves him a spectator until JoinField. The
 * check of reserved slots waits for the answer to the ticket that Welcome asks for, because rights
 * come with the account. Logout clears what was kept under the player id, so a new container by
 * player id needs a line there.
 */
#include "Backend/VornAddressBans.h"
#include "Backend/VornRank.h"
#include "Backend/VornServerConfig.h"
#include "Engine/Core/Clock.h"
#include "Engine/Core/CommandLine.h"
#include "Engine/Core/ConsoleVariable.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Text.h"
#include "Engine/Net/NetConnection.h"
#include "Engine/World/World.h"
#include "Game/VornGameMode.h"
#include "Game/VornGameState.h"
#include "Game/VornPlayerController.h"
#include "Game/VornPlayerState.h"
#include "Match/VornPasswordGuard.h"
#include "Match/VornPlayerNames.h"
#include "Text/VornColorCodes.h"

namespace
{
// Modes 1 and 2 both start a player as a spectator; they part in OnJoinOverlayTimer, where mode 1
// sends a player known from before the map change straight to the field.
FConsoleVariable JoinOverlayMode(
    "vorn.JoinOverlay", 2,
    "Join the Ashmoor overlay: 0 off, 1 on connect only (like the mod), 2 also after every map change");

constexpr double FirstViewHeightCm = 250;
constexpr double FirstViewPitch = -15;
// Under a roof or a low ceiling the view stays this far below it, so that the camera does not look out of the rafters.
constexpr double FirstViewCeilingGapCm = 40;
// Keeps the timer's delay above zero when there is nothing to settle.
constexpr double MinOverlayDelaySeconds = 0.01;
} // namespace

void AVornGameMode::PreLogin(const std::string& Options, const std::string& Address, std::string& ErrorMessage)
{
    AGameModeBase::PreLogin(Options, Address, ErrorMessage);
    // A filled ErrorMessage is the refusal. What the base class has refused does not reach the
    // password check, and so does not count as a guess.
    if (ErrorMessage.empty() && GetNetMode() == NM_DedicatedServer)
        CheckPassword(Options, Address, ErrorMessage);
    if (!ErrorMessage.empty())
        return;
    const std::string Host = HostFromAddress(Address);
    const int32 MaxFromHost = FVornServerConfig::Get().MaxPlayersPerAddress;
    if (const std::optional<std::string> Reason = FVornAddressBans::Get().FindReason(Host))
        ErrorMessage = Printf("Banned from this server: %s", *Reason);
    else if (CountPlayersFromHost(Host) >= MaxFromHost)
        ErrorMessage = Printf("This server takes at most %d players from one address", MaxFromHost);
}

// A host that is kept out is not asked for its password, so that it learns nothing by guessing on. A player who was in
// before the map change comes back through here with the password that he gave then: what others at his address have
// guessed since does not keep him out.
void AVornGameMode::CheckPassword(const std::string& Options, const std::string& Address, std::string& ErrorMessage)
{
    const FVornServerConfig& Config = FVornServerConfig::Get();
    const double Now = FPlatformTime::Seconds();
    // Attempts on this path do not reach the guard: a returning player neither adds to the wrong
    // guesses of his host nor wipes them out.
    if (FVornJoinRoster::Get().FindFormerName(Address, Now))
    {
        Config.CheckPassword(Options, ErrorMessage);
        return;
    }
    FVornPasswordGuard& Guard = FVornPasswordGuard::Get();
    const std::string Host = HostFromAddress(Address);
    if (const std::optional<std::string> Lockout = Guard.FindLockout(Host, Now))
        ErrorMessage = *Lockout;
    else if (Config.CheckPassword(Options, ErrorMessage))
        Guard.NoteRightPassword(Host);
    else
        Guard.NoteWrongPassword(Host, Now);
}

int32 AVornGameMode::CountPlayersFromHost(const std::string& Host) const
{
    return static_cast<int32>(std::ranges::count_if(GetPlayerControllers(), [&](const AVornPlayerController* Player) {
        const FNetConnection* Connection = Player->GetNetConnection();
        // A player without a connection, such as a local one, does not count for a host.
        return Connection && Str::Equals(HostFromAddress(Connection->GetAddress()), Host);
    }));
}

void AVornGameMode::PostLogin(APlayerController* NewPlayer)
{
    AVornPlayerController& Player = *Cast<AVornPlayerController>(NewPlayer);
    // Comes before the return below, because the main menu needs a view too.
    PlaceFirstView(Player);
    if (Player.IsFrontEnd())
        return;

    const int32 PlayerId = Player.GetPlayerId();
    // The lookups by id need this entry, so it comes before the name, the rights and the rules are
    // dealt with.
    Controllers[PlayerId] = &Player;
    JoinTimes[PlayerId] = GetWorld()->GetTimeSeconds();
    ChangeName(&Player, ChooseJoinName(*Player.PlayerState));
    // Without a backend the rights will not change any more, so the tag can be judged now.
    // Otherwise AdmitAccount or AdmitAsGuest does it once the ticket is settled.
    if (!HasBackend())
        EnforceClanTag(PlayerId);
    // The extract takes the entry out as it reads it, so the player is told once.
    if (const auto Asked = JoinNamesAsked.extract(PlayerId))
        TellOfChangedName(PlayerId, Asked.mapped());
    if (Rules.Phase == EVornRoundPhase::Round)
        JoinedMidRound.insert(PlayerId);

    const bool bOverlay = JoinOverlayMode.GetInt() >= 1 && GetNetMode() != NM_Standalone &&
                          !CommandLine::HasSwitch<"VornNoJoinOverlay">();
    // The rules take the name as it stands now, so this has to follow ChangeName and
    // EnforceClanTag.
    Rules.AddPlayer(PlayerId, Player.PlayerState->GetPlayerName(), true, bOverlay, ChooseJoinLine(Player));
    Rules.FindPlayer(PlayerId)->bHuman = true;
    if (bOverlay)
    {
        Player.PlayerState->SetIsSpectator(true);
        Player.ChangeState(EControllerState::Spectating);
    }
    Log::Info("[login] speler %d '%s' (%s)", PlayerId, GetPlayerName(PlayerId),
              Player.IsLocalController() ? "lokaal" : "op afstand");
    Welcome(Player, bOverlay);
    SyncPlayerStates();
}

// Decides whether the join line comes now, later or not again. If the name takes rights 2 while
// the account is unknown and gives 0, the line waits for AnnounceJoin after the ticket; a name
// that takes no rights is announced at once.
FVornMatchRules::EJoinLine AVornGameMode::ChooseJoinLine(const AVornPlayerController& Player) const
{
    using enum FVornMatchRules::EJoinLine;
    const FVornJoinRoster::FEntry* Former =
        FVornJoinRoster::Get().FindFormer(GetRosterAddress(Player.GetPlayerId()), FPlatformTime::Seconds());
    if (Former && Former->bJoinAnnounced)
        return Already;
    // The clan tag of one whose rights the backend has yet to tell may be stripped when it answers.
    const bool bMayLoseTag =
        VornRequiredRightsForName(Player.PlayerState->GetPlayerName()) > GetRights(Player.GetPlayerId());
    return HasBackend() && bMayLoseTag ? Later : Now;
}

// What lies behind the main menu, the join overlay and the first class menu.
void AVornGameMode::PlaceFirstView(AVornPlayerController& Player) const
{
    const FTransform Point = FindSpawnPoint();
    FVector Eye = Point.Location + FVector(0, 0, FirstViewHeightCm);
    FHitResult Ceiling;
    // The trace runs past the eye by the gap, so that a ceiling just above it counts as well.
    // Measured from the spawn point, a ceiling at 270 brings the eye from 250 to 230, and one at
    // 30 leaves it at 0, not below the point.
    if (GetWorld()->LineTraceSingleByChannel(Ceiling, Point.Location, Eye + FVector(0, 0, FirstViewCeilingGapCm),
                                             ECC_Visibility, FCollisionQueryParams::IgnoringPawns()))
        Eye.Z = FMath::Max(Ceiling.Location.Z - FirstViewCeilingGapCm, Point.Location.Z);
    Player.ClientPlaceView(Eye, {FirstViewPitch, Point.Rotator().Yaw, 0});
}

void AVornGameMode::Welcome(AVornPlayerController& Player, bool bOverlay)
{
    const FVornServerConfig& Config = FVornServerConfig::Get();
    const std::string Motd = GetNetMode() == NM_DedicatedServer ? Config.Motd : std::string();

    // A local player needs no ticket for his rights: GetRights makes him owner.
    if (HasBackend() && !Player.IsLocalController())
        Player.ClientRequestTicket();
    // The overlay shows the message of the day itself, so the separate window is for players
    // without one. The chat line below comes in both cases.
    if (bOverlay)
        GetWorldTimerManager().SetTimer(&Player, FMath::Max(GetSettleSeconds(Player), MinOverlayDelaySeconds),
                                        [this, &Player, Motd] { OnJoinOverlayTimer(Player, Motd); });
    else if (!Motd.empty())
        Player.ClientShowMotd(Config.Name, Motd);
    if (!Motd.empty())
        Player.ClientChat("SERVER: " + Str::Replace(Motd, "\\n", " "), EVornChatKind::Server);
    if (IsProgressUnsaved())
        NotifyUnranked(Player);
    if (Rules.XpMultiplier > 1)
        Player.ClientNotice(Printf("%gx XP event is active!", Rules.XpMultiplier));
}

void AVornGameMode::OnJoinOverlayTimer(AVornPlayerController& Player, const std::string& Motd)
{
    const int32 PlayerId = Player.GetPlayerId();
    // Mode 2 stops at the first test and leaves the roster untouched. The account id is still 0 if
    // the ticket has not been answered by now; the name goes along as well.
    if (JoinOverlayMode.GetInt() == 1 && FVornJoinRoster::Get().TakeKnownPlayer(
                                             GetAccountId(PlayerId), GetPlayerName(PlayerId), FPlatformTime::Seconds()))
    {
        Log::Info("[join] %d deed al mee voor de mapwissel: geen overlay", PlayerId);
        JoinField(&Player);
        return;
    }
    Player.ClientShowJoinOverlay(FVornServerConfig::Get().Name, Motd);
}

bool AVornGameMode::JoinField(AController* Controller)
{
    APlayerState* State = Controller ? Controller->PlayerState.Get() : nullptr;
    if (!State)
        return false;
    // The flag is cleared before the rules are asked, and put back from their record if they
    // refuse. A player who was already active thus does not turn into a spectator by asking twice.
    State->SetIsSpectator(false);
    if (!Rules.JoinField(State->GetPlayerId()))
    {
        const FVornRulesPlayer* Record = Rules.FindPlayer(State->GetPlayerId());
        State->SetIsSpectator(Record && !Record->IsActive());
        return false;
    }
    Log::Info("[join] %d doet mee", State->GetPlayerId());
    SyncPlayerStates();
    return true;
}

// Answers false only when it has kicked the player. The insert makes this a single check per stay,
// so a guest who is admitted again keeps his place.
bool AVornGameMode::CheckReservedSlots(int32 PlayerId)
{
    const FVornServerConfig& Config = FVornServerConfig::Get();
    AVornPlayerController* Player = FindPlayerControllerById(PlayerId);
    if (GetNetMode() != NM_DedicatedServer || Config.PrivateSlots <= 0 || !Player ||
        !ReservedSlotChecked.insert(PlayerId).second)
        return true;
    if (GetRights(PlayerId) >= EVornRights::VIP)
        return true;

    // With 24 places of which 4 are private, 20 players without VIP rights get in and the next one
    // is kicked. VIPs returned above and take up no public slot; Logout frees the slot of a
    // holder.
    const int32 PublicSlots = FMath::Max(Config.MaxPlayers - Config.PrivateSlots, 0);
    if (Num(PublicSlotHolders) < PublicSlots)
    {
        PublicSlotHolders.insert(PlayerId);
        return true;
    }
    Log::Info("[slots] speler %d weggestuurd: %d gewone plekken bezet, %d gereserveerd", PlayerId, PublicSlots,
              Config.PrivateSlots);
    KickPlayer(Player, Printf("Server is full: the last %d slots are reserved for VIP and up", Config.PrivateSlots));
    return false;
}

int32 AVornGameMode::GetRights(int32 PlayerId) const
{
    if (const AVornPlayerController* Player = FindPlayerControllerById(PlayerId); Player && Player->IsLocalController())
        return EVornRights::Owner;
    const FVornAccountEntry* Account = FindAccountEntry(PlayerId);
    return Account ? Account->Rights : 0;
}

void AVornGameMode::KickPlayer(int32 PlayerId, const std::string& Reason)
{
    if (AVornPlayerController* Player = FindPlayerControllerById(PlayerId))
    {
        // The name is closed off so that its colours do not run on into the reason.
        GetGameState().MulticastEvent(
            Printf("%s was kicked: %s", VornUI::EndColorsAfter(GetPlayerName(PlayerId)), Reason));
        KickPlayer(Player, Reason);
    }
    else if (FindControllerById(PlayerId))
    {
        // Which bot leaves is not settled here, and the target does not drop below 0.
        BotFillTarget = FMath::Max(BotFillTarget - 1, 0);
    }
}

void AVornGameMode::Logout(AController* Exiting)
{
    const int32 PlayerId = Exiting->PlayerState->GetPlayerId();
    // The upload needs the account entry and its id, so it comes before the erase.
    if (Accounts.contains(PlayerId))
        UploadProgress(PlayerId, GetAccountId(PlayerId));

    Accounts.erase(PlayerId);
    TicketRefreshes.erase(PlayerId);
    JoinTimes.erase(PlayerId);
    JoinNamesAsked.erase(PlayerId);
    RemoveKillcamViewer(PlayerId);
    // The death is handled while Controllers and the rules still know the player; both let go of
    // him at the end.
    HandlePlayerDeath(PlayerId, FVornMatchRules::NoPlayer);
    // A vote counts only while its voter is here: otherwise one player could reconnect and vote again.
    for (std::set<int32>* Ids :
         {&PendingTickets, &ReservedSlotChecked, &PublicSlotHolders, &TicketRequests, &UnnamedJoiners, &DeathCamPending,
          &JoinedMidRound, &RtvVoters, &Vote.YesVoters, &Vote.NoVoters})
        Ids->erase(PlayerId);
    // The ballot goes even when no map vote is running. If one is, the count is redone, since one
    // voter fewer can change the outcome.
    if (MapVoteBallots.erase(PlayerId) && bMapVoteRunning)
        CountBallots();

    Controllers.erase(PlayerId);
    // From here on OnRedeemReply is no longer reached for this id: a ticket still under way finds
    // no player in the rules.
    Rules.RemovePlayer(PlayerId);
    SyncPlayerStates();
}

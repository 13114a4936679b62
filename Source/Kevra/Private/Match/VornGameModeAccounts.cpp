/*
 * Ties players to their backend accounts by means of a ticket, and decides what becomes of a
 * player without one. RedeemTicket sends the ticket off, and the answer comes back later in
 * OnRedeemReply, which kicks, admits as a guest, refreshes or admits with an account. Accounts,
 * PendingTickets and TicketRequests record how far a player has got, and Logout clears them. The
 * reply to the ban list doubles as the backend's sign of life: it moves LastTicketRetryTime, by
 * which CheckPendingVerifications either kicks a player without a ticket or lets him play as a
 * guest.
 */
#include "Backend/VornAddressBans.h"
#include "Backend/VornServerStanding.h"
#include "Engine/Core/Clock.h"
#include "Engine/Core/Log.h"
#include "Engine/Net/NetConnection.h"
#include "Engine/World/World.h"
#include "Game/VornCharacter.h"
#include "Game/VornGameMode.h"
#include "Game/VornPlayerController.h"
#include "Game/VornPlayerState.h"
#include "Match/VornPlayerNames.h"
#include "Text/VornColorCodes.h"

#include <utility>

namespace
{
constexpr int32 MaxTicketLength = 64;
// How long a player may go without handing in a ticket, counted from his entry in JoinTimes.
constexpr double VerificationDeadlineSeconds = 20;
// The ban list is asked for every minute; without an answer for this long, the backend counts as down.
constexpr double BackendSilenceSeconds = 90;
// The least time between two outage warnings in the log; the check itself runs on in between.
constexpr double OutageWarningSeconds = 60;
constexpr double MinRefreshIntervalSeconds = 120;
// Stands for a mute without an end, since Mutes needs a moment in world time.
constexpr double EndlessMuteSeconds = 365 * 24 * 3600;
constexpr const char* UnverifiedReason = "Could not verify your account";
} // namespace

bool AVornGameMode::HasBackend() const
{
    return Backend->CanSend();
}

const FVornAccountEntry* AVornGameMode::FindAccountEntry(int32 PlayerId) const
{
    return FindValue(Accounts, PlayerId);
}

// Answers 0 as long as there is no entry in Accounts: for a guest, and while the first ticket is
// under way.
int32 AVornGameMode::GetAccountId(int32 PlayerId) const
{
    const FVornAccountEntry* Account = FindAccountEntry(PlayerId);
    return Account ? Account->AccountId : 0;
}

int32 AVornGameMode::FindPlayerByAccountId(int32 AccountId) const
{
    for (const auto& [PlayerId, Account] : Accounts)
        if (Account.AccountId == AccountId)
            return PlayerId;
    return FVornMatchRules::NoPlayer;
}

void AVornGameMode::RedeemTicket(AController* Controller, const std::string& Ticket)
{
    if (!Controller || !Controller->PlayerState || !HasBackend() || Ticket.empty() ||
        Str::Len(Ticket) > MaxTicketLength)
        return;
    const int32 PlayerId = Controller->PlayerState->GetPlayerId();
    // A player with an account can only be refreshing his session. That takes an entry in
    // TicketRequests, which is used up here, so one request is good for one ticket. A first ticket
    // enters PendingTickets instead; a second one finds the id there already and is dropped.
    const bool bRefresh = Accounts.contains(PlayerId);
    if (bRefresh ? !TicketRequests.erase(PlayerId) : !PendingTickets.insert(PlayerId).second)
        return;

    const FNetConnection* Connection = Controller->GetNetConnection();
    const std::string Host = Connection ? HostFromAddress(Connection->GetAddress()) : std::string();
    const std::string Name = UnnamedJoiners.contains(PlayerId)
                                 ? std::string()
                                 : VornUI::LeftVisible(GetPlayerName(PlayerId), VornMaxVisibleNameLength);
    FVornBackend::Redeem(
        *Backend, Ticket, Host, Name,
        [Self = TWeakObjectPtr(this), PlayerId, Host, bRefresh](int32 Status, const FVornRedeemResult& Result) {
            // The reply comes later, when the map may be gone or the player may have left. Logout
            // takes him out of the rules, so this test drops an answer that no longer has a
            // player.
            if (Self && Self->Rules.FindPlayer(PlayerId))
                Self->OnRedeemReply(PlayerId, Host, bRefresh, Status, Result);
        });
}

void AVornGameMode::OnRedeemReply(int32 PlayerId, const std::string& Host, bool bRefresh, int32 Status,
                                  const FVornRedeemResult& Result)
{
    // Refusals come first: they would also pass the test for a status other than 200, and the
    // player would then be let in as a guest.
    if (VornIsRefusal(Status))
    {
        Log::Info("[account] ticket van speler %d afgewezen (%d): kick", PlayerId, Status);
        KickPlayer(PlayerId, UnverifiedReason);
    }
    else if (Status != 200)
    {
        Log::Info("[account] ticket van speler %d niet te controleren (%d), speelt zonder account", PlayerId, Status);
        AdmitAsGuest(PlayerId);
    }
    else if (Result.Account.bBanned)
        RefuseBannedAccount(PlayerId, Host, Result.Account);
    else if (bRefresh)
        RefreshAccount(PlayerId, Result.Account);
    else
        AdmitAccount(PlayerId, Result);
}

void AVornGameMode::RefuseBannedAccount(int32 PlayerId, const std::string& Host, const FVornAccountInfo& Account)
{
    const std::string Reason = Account.BanExpiresAt.empty()
                                   ? Account.BanReason
                                   : Printf("%s (until %s UTC)", Account.BanReason, Account.BanExpiresAt);
    // The end is kept on the platform clock, because the address list outlives this map and its
    // world time. With 1800 seconds left at clock 1000 it becomes 2800; an end already past
    // becomes the present moment, and no known end becomes 0.
    const std::optional<double> SecondsLeft = VornSecondsUntil(Account.BanExpiresAt);
    if (!Host.empty())
        FVornAddressBans::Get().AccountAddressBans[Host] = {
            SecondsLeft ? FPlatformTime::Seconds() + FMath::Max(*SecondsLeft, 0.0) : 0, Reason};
    // The overload that takes an id would also announce the kick and its reason to everyone.
    KickPlayer(FindPlayerControllerById(PlayerId),
               Printf(Account.bBanGlobal ? "Banned: %s" : "Banned from this server: %s", Reason));
}

void AVornGameMode::RefreshAccount(int32 PlayerId, const FVornAccountInfo& Account)
{
    // A refresh has to come from the same account. It brings in new rights and nothing else: XP
    // and prestige in the entry stay as the match has them.
    if (GetAccountId(PlayerId) != Account.Id)
        return KickPlayer(PlayerId, UnverifiedReason);
    Accounts[PlayerId].Rights = Account.Rights;
    Log::Info("[account] sessie van account %d ververst", Account.Id);
    SyncPlayerStates();
}

void AVornGameMode::AdmitAccount(int32 PlayerId, const FVornRedeemResult& Result)
{
    const FVornAccountInfo& Info = Result.Account;
    // The erase takes the player off the list even if his account name turns out empty. Renaming
    // comes before AnnounceJoin, so that the new name is in place by then.
    if (const std::string Name = VornClampPlayerName(Info.Name); UnnamedJoiners.erase(PlayerId) && !Name.empty())
        RenamePlayer(PlayerId, MakeNameUnique(Name, PlayerId));

    // The entry must exist before CheckReservedSlots, which reads the rights from it: without it a
    // VIP would count as a player with rights 0.
    FVornAccountEntry& Account = Accounts[PlayerId] = {.AccountId = Info.Id,
                                                       .Xp = Info.Xp,
                                                       .Prestige = Info.Prestige,
                                                       .Rights = Info.Rights,
                                                       .RankIndex = VornRank::GetLevelForXp(Info.Xp)};
    MarkReported(PlayerId, Account);
    // With 600 seconds left at world time 50 the mute lasts until 650. An end already past gives a
    // mute that is over at once.
    if (Result.bMuted)
        Mutes[PlayerId] = GetWorld()->GetTimeSeconds() +
                          FMath::Max(VornSecondsUntil(Result.MuteExpiresAt).value_or(EndlessMuteSeconds), 0.0);
    SetXpMultiplier(Result.XpMultiplier);
    EnforceClanTag(PlayerId);
    Rules.AnnounceJoin(PlayerId);
    // False means that he has just been kicked for want of a slot, and then the warnings are not
    // mentioned.
    if (CheckReservedSlots(PlayerId) && Result.Warns > 0)
        NoticeToPlayer(PlayerId, Printf("You have %d active warning(s)", Result.Warns));
    Log::Info("[account] %s ingelogd: account %d, %d XP, rank %d, prestige %d", Info.Name, Info.Id, Info.Xp,
              Account.RankIndex, Info.Prestige);
    SyncPlayerStates();

    if (!Result.bHasLoadouts)
        return;
    CopyLoadoutsToPlayerState(FindPlayerStateById(PlayerId), Result.Loadouts);
    // The answer may come when he already has a character. That one takes over the account's
    // loadout as long as it can still choose a weapon.
    if (AVornCharacter* Character = FindCharacterById(PlayerId); Character && Character->bCanChooseWeapon)
        Character->ApplyClassLoadout(true);
}

// Leaves Accounts alone. A new player thus stays without rights, and one whose refresh got no
// verdict keeps the entry that he had.
void AVornGameMode::AdmitAsGuest(int32 PlayerId)
{
    EnforceClanTag(PlayerId);
    Rules.AnnounceJoin(PlayerId);
    CheckReservedSlots(PlayerId);
}

std::vector<int32> AVornGameMode::GetPlayersWithoutTicket() const
{
    std::vector<int32> PlayerIds;
    // An id enters PendingTickets when its ticket is sent, so a slow answer from the backend does
    // not make a player overdue.
    for (const AVornPlayerController* Player : GetPlayerControllers())
        if (const int32 PlayerId = Player->GetPlayerId(); !Player->IsLocalController() && !Player->PendingKickReason &&
                                                          !PendingTickets.contains(PlayerId) &&
                                                          !Accounts.contains(PlayerId))
            PlayerIds.push_back(PlayerId);
    return PlayerIds;
}

void AVornGameMode::CheckPendingVerifications()
{
    if (!HasBackend())
        return;
    const double Now = GetWorld()->GetTimeSeconds();
    std::vector<int32> Overdue = GetPlayersWithoutTicket();
    // Someone who joined at 100 is left alone at 115 and is overdue from 120 on.
    std::erase_if(Overdue, [&](int32 PlayerId) { return Now - JoinTimes[PlayerId] < VerificationDeadlineSeconds; });

    const bool bBackendAnswers = Now - LastTicketRetryTime <= BackendSilenceSeconds;
    if (!bBackendAnswers && !Overdue.empty() && Now >= LastVerificationCheck)
    {
        // Holds the moment from which the next warning may be logged, not that of the last check.
        LastVerificationCheck = Now + OutageWarningSeconds;
        Log::Warning("[backend] onbereikbaar: %d speler(s) spelen als gast, XP wordt niet bewaard", Num(Overdue));
    }
    for (const int32 PlayerId : Overdue)
    {
        // A guest stays without a ticket and so comes by here again at the next check of an
        // outage. AdmitAsGuest must therefore bear being repeated.
        if (bBackendAnswers)
            KickPlayer(PlayerId, UnverifiedReason);
        else
            AdmitAsGuest(PlayerId);
    }
}

void AVornGameMode::RetryTicketRequests()
{
    const double Now = GetWorld()->GetTimeSeconds();
    // Notes this reply and measures the gap since the one before. Replies at 100 and 160 are 60
    // apart and need nothing; after 160 and 400 the gap is 240, so the backend was away and the
    // guests get another chance.
    if (Now - std::exchange(LastTicketRetryTime, Now) <= BackendSilenceSeconds)
        return;
    const std::vector<int32> Guests = GetPlayersWithoutTicket();
    for (const int32 PlayerId : Guests)
    {
        // The deadline starts anew. With the old join time the guests would be overdue at the next
        // check, which now finds the backend answering and would kick them.
        JoinTimes[PlayerId] = Now;
        FindPlayerControllerById(PlayerId)->ClientRequestTicket();
    }
    Log::Info("[backend] bereikbaar; %d gast(en) vragen opnieuw een ticket", Num(Guests));
}

void AVornGameMode::RequestTicketRefresh(int32 AccountId)
{
    const int32 PlayerId = FindPlayerByAccountId(AccountId);
    AVornPlayerController* Player = FindPlayerControllerById(PlayerId);
    const double Now = GetWorld()->GetTimeSeconds();
    const double* LastRefresh = FindValue(TicketRefreshes, PlayerId);
    // An account that is not here gives no controller and ends here too. After a request at 300,
    // one at 400 is ignored and one at 420 goes through.
    if (!Player || (LastRefresh && Now - *LastRefresh < MinRefreshIntervalSeconds))
        return;
    TicketRefreshes[PlayerId] = Now;
    // Must be noted before the ticket comes in, since RedeemTicket drops a refresh that was not
    // asked for.
    TicketRequests.insert(PlayerId);
    Player->ClientRequestTicket();
    Log::Info("[account] account %d gevraagd om de sessie te verversen", AccountId);
}

void AVornGameMode::RequestBanList()
{
    if (!HasBackend())
        return;
    Backend->Send(
        "/api/server/banlist", FJson::Object(),
        [Self = TWeakObjectPtr(this)](int32 Status, const FJson& Reply) { OnBanListReply(Self, Status, Reply); });
}

void AVornGameMode::OnBanListReply(const TWeakObjectPtr<AVornGameMode>& Self, int32 Status, const FJson& Reply)
{
    // A failed or malformed reply keeps the old list and does not count as a sign of life.
    if (Status != 200 || !Reply["ips"].IsArray())
        return;
    // The list belongs to the process and is replaced even if the map that asked for it is gone.
    FVornAddressBans::Get().ReplaceBackendList(Reply["ips"]);
    if (Self)
        Self->RetryTicketRequests();
}

void AVornGameMode::ApplyBlacklist(const std::vector<FName>& Ids)
{
    SetBlacklist(Ids);
}

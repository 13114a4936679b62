/*
 * Reports what players earn in a match to the backend and fetches prestige and loadouts from it.
 * Rules counts the gains, an account entry remembers how much of them was reported, and the
 * difference goes out as a batch. Batches that fail in a passing way wait in FVornServerStanding
 * for the next upload. A prestige uploads first, then asks the backend and takes over its answer.
 */
#include "Backend/VornServerStanding.h"
#include "Engine/Core/Log.h"
#include "Engine/World/World.h"
#include "Game/VornGameMode.h"
#include "Game/VornPlayerController.h"
#include "Game/VornPlayerState.h"

#include <random>
#include <utility>

namespace
{
constexpr int32 BatchIdLogLength = 8;
constexpr const char* PrestigeFailed = "Prestige failed, try again";

// Not from the game's own random numbers: under -Seed= two runs would then share their ids.
std::string MakeBatchId()
{
    std::random_device Source;
    const uint32 A = Source(), B = Source(), C = Source(), D = Source();
    // Grouped 8-4-4-4-12 from four 32-bit draws. B and C are cut in half: B = 0x12345678 gives
    // 1234-5678.
    return Printf("%08X-%04X-%04X-%04X-%04X%08X", A, B >> 16, B & 0xFFFF, C >> 16, C & 0xFFFF, D);
}

// In HTTP, 429 means too many requests and 500 and up are server errors, which may pass; 0 is
// treated alike. A batch answered with 400 or 403 is not queued again.
bool IsWorthResending(int32 Status)
{
    return Status == 0 || Status == 429 || Status >= 500;
}

// A callback for each of Count batches, the last of which tells Then whether the backend took them all.
std::function<void(bool bTaken)> AfterAll(int32 Count, std::function<void(bool bTaken)> Then)
{
    // Shared, because SendProgress gets copies of the callback that must count down together. With
    // Count 3 and answers true, false, true, Then runs once, on the third, with false.
    struct FTally
    {
        int32 Unanswered = 0;
        bool bAllTaken = true;
    };
    return [Tally = std::make_shared<FTally>(FTally{Count}), Then = std::move(Then)](bool bTaken) {
        Tally->bAllTaken &= bTaken;
        if (--Tally->Unanswered == 0 && Then)
            Then(Tally->bAllTaken);
    };
}
} // namespace

// The account's total plus what was gained since the last report: Xp 1000 with 250 gained, 100 of
// it reported, gives 1150. The sum is taken in 64 bits so that it cannot overflow before the
// clamp.
int32 AVornGameMode::GetPlayerXp(int32 PlayerId) const
{
    const FVornAccountEntry* Account = FindAccountEntry(PlayerId);
    const FVornRulesPlayer* Record = Rules.FindPlayer(PlayerId);
    if (!Account || !Record)
        return 0;
    return static_cast<int32>(
        FMath::Clamp(int64{Account->Xp} + Record->XpGained - Account->ReportedXp, 0, VornRank::PrestigeXp));
}

// False in a standalone game, even without a backend.
bool AVornGameMode::IsProgressUnsaved() const
{
    return GetNetMode() != NM_Standalone &&
           (!HasBackend() || FVornServerStanding::Get().RankedState == EVornRankedState::Unranked);
}

// Moves the baseline for the next batch. Rules must know the player, as the record is not checked.
void AVornGameMode::MarkReported(int32 PlayerId, FVornAccountEntry& Account) const
{
    const FVornRulesPlayer& Record = *Rules.FindPlayer(PlayerId);
    Account.ReportedXp = Record.XpGained;
    Account.ReportedKills = Record.Kills;
    Account.ReportedDeaths = Record.Deaths;
    Account.LastReportTime = GetWorld()->GetTimeSeconds();
}

// On an unranked server the gains are dropped, and the batch is empty.
FVornProgressBatch AVornGameMode::CollectProgress(int32 OnlyPlayerId)
{
    FVornProgressBatch Batch{MakeBatchId()};
    for (auto& [PlayerId, Account] : Accounts)
    {
        const FVornRulesPlayer* Record = Rules.FindPlayer(PlayerId);
        if (!Record || (OnlyPlayerId != FVornMatchRules::NoPlayer && PlayerId != OnlyPlayerId))
            continue;
        if (!IsProgressUnsaved())
        {
            Batch.Updates.push_back(
                {.Id = Account.AccountId,
                 .Xp = Record->XpGained - Account.ReportedXp,
                 .Kills = Record->Kills - Account.ReportedKills,
                 .Deaths = Record->Deaths - Account.ReportedDeaths,
                 .Playtime = FMath::RoundToInt(GetWorld()->GetTimeSeconds() - Account.LastReportTime),
                 .RealPlayers = FMath::Max(CountHumanPlayers() - 1, 0)});
            // Must come before MarkReported. With Xp 1000, 250 gained and 100 reported, the update
            // carries 150 and Xp becomes 1150; the baseline then moves to 250 and GetPlayerXp
            // still gives 1150. In the other order the 150 would drop out of the local total.
            Account.Xp = GetPlayerXp(PlayerId);
        }
        MarkReported(PlayerId, Account);
    }
    return Batch;
}

// NoPlayer as PlayerId reports all accounts. A LeavingAccountId above 0 is also signed off, at
// once if there is nothing to report for it.
void AVornGameMode::UploadProgress(int32 PlayerId, int32 LeavingAccountId, std::function<void(bool bTaken)> Then)
{
    if (!HasBackend())
        return;
    // The swap empties the queue before anything is sent, so a batch that fails again can be put
    // back without being there twice. On an unranked server the queue is left alone.
    std::vector<FVornProgressBatch> Waiting;
    if (!IsProgressUnsaved())
        Waiting.swap(FVornServerStanding::Get().ProgressQueue);
    const FVornProgressBatch Batch = CollectProgress(PlayerId);
    const bool bHasNews = !Batch.Updates.empty();
    const auto OnAnswer = AfterAll(Num(Waiting) + bHasNews, std::move(Then));

    // These pass 0, so that an older batch does not sign the player off before his last gains are
    // answered.
    for (const FVornProgressBatch& Earlier : Waiting)
        SendProgress(Earlier, 0, OnAnswer);
    if (bHasNews)
        SendProgress(Batch, LeavingAccountId, OnAnswer);
    else if (LeavingAccountId > 0)
        FVornBackend::Leave(*Backend, LeavingAccountId);
}

// The reply may come after the map has changed, so what must happen then does not go through the game mode.
void AVornGameMode::SendProgress(const FVornProgressBatch& Batch, int32 LeavingAccountId,
                                 std::function<void(bool bTaken)> Then)
{
    // The lambda keeps its own copy of the batch, since the reply outlasts the reference. A batch
    // that is queued again therefore keeps its id.
    FVornBackend::ReportProgress(
        *Backend, Batch,
        [=, Self = TWeakObjectPtr(this), Endpoint = Backend](int32 Status, const FVornProgressResult& Result) {
            Log::Info("[account] voortgang %s: %d accounts (status %d)", Batch.Batch.substr(0, BatchIdLogLength),
                      Num(Batch.Updates), Status);
            if (IsWorthResending(Status))
                FVornServerStanding::Get().ProgressQueue.push_back(Batch);
            // After 200 or 403 the gains are settled, so the account can be signed off.
            if (LeavingAccountId > 0 && (Status == 200 || Status == 403))
                FVornBackend::Leave(*Endpoint, LeavingAccountId);
            // Queueing and leaving are done without the game mode. Then runs behind this check,
            // which is why HandlePrestige can capture a bare this.
            if (!Self)
                return;
            Self->OnProgressReply(Status, Result);
            Then(Status == 200);
        });
}

void AVornGameMode::OnProgressReply(int32 Status, const FVornProgressResult& Result)
{
    if (Status == 403)
        SetRanked(false, "progress refused");
    if (Status != 200)
        return;
    SetXpMultiplier(Result.XpMultiplier);
    for (const int32 AccountId : Result.Reverify)
        RequestTicketRefresh(AccountId);
    // Accounts is keyed by player id, hence the search. ReportedXp is untouched, so XP gained
    // since the last report still counts on top of Info.Xp.
    for (const FVornAccountInfo& Info : Result.Accounts)
        for (auto& [PlayerId, Account] : Accounts)
            if (Account.AccountId == Info.Id)
                Account.Xp = Info.Xp;
}

void AVornGameMode::HandlePrestige(AController* Controller, const FName& KeepWeapon)
{
    if (!Controller || !Controller->PlayerState)
        return;
    const int32 PlayerId = Controller->PlayerState->GetPlayerId();
    const FVornAccountEntry* Account = FindAccountEntry(PlayerId);
    if (!Account)
        return NoticeToPlayer(PlayerId, "Prestige needs an account (server offline)");
    if (IsProgressUnsaved())
        return NoticeToPlayer(PlayerId, "Unranked server: prestige is not available here");
    if (GetPlayerXp(PlayerId) < VornRank::PrestigeXp || Account->Prestige >= VornRank::MaxPrestige)
        return NoticeToPlayer(PlayerId, Printf("Prestige is available at %d XP", VornRank::PrestigeXp));
    if (!KeepWeapon.IsNone() && !UVornArmory::FindWeapon(KeepWeapon))
        return NoticeToPlayer(PlayerId, "Unknown weapon");

    // The backend must know the last XP before it judges the prestige, and must not add it afterwards.
    UploadProgress(PlayerId, 0, [this, PlayerId, KeepWeapon](bool bTaken) {
        if (bTaken)
            RequestPrestige(PlayerId, KeepWeapon);
        else
            NoticeToPlayer(PlayerId, PrestigeFailed);
    });
}

// The player may have left during the upload, and again before the reply, so both moments check
// for his entry.
void AVornGameMode::RequestPrestige(int32 PlayerId, const FName& KeepWeapon)
{
    if (!Accounts.contains(PlayerId))
        return;
    FVornBackend::Prestige(
        *Backend, GetAccountId(PlayerId), KeepWeapon,
        [Self = TWeakObjectPtr(this), PlayerId](bool bSuccess, const FVornAccountInfo& Info, const FJson& Reply) {
            if (!Self || !Self->Accounts.contains(PlayerId))
                return;
            if (bSuccess)
                Self->OnPrestigeReply(PlayerId, Info, Reply);
            else
                Self->NoticeToPlayer(PlayerId, PrestigeFailed);
        });
}

void AVornGameMode::OnPrestigeReply(int32 PlayerId, const FVornAccountInfo& Info, const FJson& Reply)
{
    FVornAccountEntry& Account = Accounts[PlayerId];
    Account.Xp = Info.Xp;
    Account.Prestige = Info.Prestige;
    // XP gained between the upload and this reply is written off, so the new prestige starts from
    // Info.Xp. Kills and deaths keep their baselines and go with the next batch.
    Account.ReportedXp = Rules.FindPlayer(PlayerId)->XpGained;
    Account.RankIndex = 0;

    if (FVornLoadoutSet Loadouts; ParseLoadouts(Reply, Loadouts))
        CopyLoadoutsToPlayerState(FindPlayerStateById(PlayerId), Loadouts);
    if (AVornPlayerController* Player = FindPlayerControllerById(PlayerId))
        Player->ClientResetLocalClasses();
    NoticeToPlayer(PlayerId, Printf("Prestige %d!", Info.Prestige));
    SyncPlayerStates();
}

void AVornGameMode::ReloadLoadouts(AController* Controller)
{
    AVornPlayerState* State = Controller ? Controller->GetPlayerState<AVornPlayerState>() : nullptr;
    if (!State || !Accounts.contains(State->GetPlayerId()))
        return;
    // The lambda captures no game mode, so OnLoadoutsReply has to stay static. The weak pointer
    // turns null if the player is gone, which CopyLoadoutsToPlayerState accepts.
    Backend->Send(
        "/api/loadouts", FJson::Object({{"id", GetAccountId(State->GetPlayerId())}}),
        [State = TWeakObjectPtr(State)](int32 Status, const FJson& Reply) { OnLoadoutsReply(State, Status, Reply); });
}

void AVornGameMode::OnLoadoutsReply(const TWeakObjectPtr<AVornPlayerState>& State, int32 Status, const FJson& Reply)
{
    if (FVornLoadoutSet Loadouts; Status == 200 && ParseLoadouts(Reply, Loadouts))
        CopyLoadoutsToPlayerState(State, Loadouts);
}

void AVornGameMode::CopyLoadoutsToPlayerState(AVornPlayerState* State, const FVornLoadoutSet& Loadouts)
{
    if (!State)
        return;
    State->CustomClasses = Loadouts.CustomClasses;
    State->SelectedClass = Loadouts.Selected;
    State->StockKnife = Loadouts.StockKnife;
    // The blacklist and the kept weapons are optional in a reply; without their flag the present
    // values stay.
    if (Loadouts.bHasBlacklist)
        ApplyBlacklist(Loadouts.Blacklist);
    if (Loadouts.bHasKeptWeapons)
    {
        State->KeptWeapons = Loadouts.KeptWeapons;
        State->KeptWeaponsLeft = Loadouts.KeptWeaponsLeft;
    }
}

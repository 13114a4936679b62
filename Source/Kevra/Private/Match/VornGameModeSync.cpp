/*
 * Copies the state of the rules to the game state and the player states, and applies the effects
 * of perks. Other methods change the rules first and then call SyncPlayerStates, so that players
 * see the result. For players with an account the sync also compares the level with the last one
 * seen, and announces promotions from that.
 */
#include "Backend/VornRank.h"
#include "Engine/Core/Stats.h"
#include "Engine/Core/Text.h"
#include "Game/VornGameMode.h"
#include "Game/VornGameState.h"
#include "Game/VornPlayerState.h"
#include "Text/VornColorCodes.h"

#include <utility>

namespace
{
constexpr float DefaultResilienceFactor = 1.5f;
constexpr float DefaultHardlineBonus = 1;

// The weapons, then the perks, that open at this level. Unlock ranks count from 1.
std::vector<std::string> ListUnlocks(int32 Level, int32 Prestige)
{
    // Ranks run on through the prestiges: if LevelCount were 50, level 4 would be rank 5 at
    // prestige 0 and rank 55 at prestige 1.
    const int32 Rank = VornRank::LevelCount * Prestige + Level + 1;
    std::vector<std::string> Names;
    for (const FVornWeaponCard& Card : UVornArmory::GetSelectableWeapons())
        if (Card.UnlockRank == Rank)
            Names.push_back(Card.DisplayName);
    for (const UVornPerkData& Perk : UVornArmory::GetPerkMap())
        if (!Perk.bLater && Perk.UnlockRank == Rank)
            Names.push_back(Perk.DisplayName);
    return Names;
}
} // namespace

void AVornGameMode::SyncPlayerStates()
{
    STAT_SCOPE("VornGM_SyncState");
    SyncGameState();
    for (const FVornRulesPlayer& Record : Rules.Players)
    {
        AVornPlayerState* State = FindPlayerStateById(Record.Id);
        // A record can be without a player state; the others must still be synced.
        if (!State)
            continue;
        State->Team = Record.Team;
        State->bPendingJoin = Record.bPendingJoin;
        // A player who is still joining shows the team he is going to, others the team they are
        // in.
        State->JoinTeam = Record.bPendingJoin ? Rules.GetJoinTeam(Record.Id) : Record.Team;
        State->bAwaitingClass = Record.bAwaitingClass;
        State->Health = Record.Health;
        State->bAlive = Record.bAlive;
        State->VornScore = Record.Score;
        State->Kills = Record.Kills;
        State->Deaths = Record.Deaths;
        State->Streak = Record.Streak;
        State->Rewards = Record.Rewards;
        State->Rights = GetRights(Record.Id);
        if (FVornAccountEntry* Account = FindValue(Accounts, Record.Id))
            SyncAccount(Record, *Account, *State);
    }
}

void AVornGameMode::SyncGameState() const
{
    AVornGameState& State = GetGameState();
    State.Phase = Rules.Phase;
    State.RoundTimeLeft = static_cast<float>(Rules.RoundTimeLeft);
    State.MapTimeLeft = static_cast<float>(Rules.MapTimeLeft);
    // Sent as a moment on the server's world clock: at 100 s with 8 s of pause left it is 108.
    // Outside the pause it is 0.
    State.PhaseEndTime = Rules.Phase == EVornRoundPhase::Pause
                             ? static_cast<float>(State.GetServerWorldTimeSeconds()) + GetPauseSecondsLeft()
                             : 0;
    State.ScoreLimit = Rules.GetScoreLimit();
    State.MapWinner = Rules.MapWinner;
    State.bMapTie = Rules.bMapTie;
    State.RoundWinner = Rules.RoundWinner;
    State.RoundReason = Rules.RoundReason;
    State.RoundResultSeq = Rules.RoundResultSeq;
}

void AVornGameMode::SyncAccount(const FVornRulesPlayer& Record, FVornAccountEntry& Account,
                                AVornPlayerState& State) const
{
    State.bHasAccount = true;
    // Includes gains that are not yet reported, so a promotion does not wait for the backend.
    State.Xp = GetPlayerXp(Record.Id);
    State.Prestige = Account.Prestige;

    const int32 Level = VornRank::GetLevelForXp(State.Xp);
    // Stored before anything is announced, so the next sync finds the same level and stays silent.
    // A lower level is stored without a message.
    const int32 OldLevel = std::exchange(Account.RankIndex, Level);
    if (Level <= OldLevel)
        return;
    const char* RankName = VornRank::GetRow(Level).Name;
    NoticeToPlayer(Record.Id, Printf("Promoted to %s!", RankName));
    // ListUnlocks covers one level. From 3 to 4 the list is complete; a jump from 3 to 6 would
    // leave out 4 and 5, so no list is shown.
    if (const std::vector<std::string> Unlocks = ListUnlocks(Level, Account.Prestige);
        !Unlocks.empty() && Level == OldLevel + 1)
        NoticeToPlayer(Record.Id, "NEW: " + Str::Join(Unlocks, " · "));
    GetGameState().MulticastEvent(Printf("%s was promoted to %s", VornUI::EndColorsAfter(Record.Name), RankName));
}

// Sets all three effects on each call, so that choosing another perk also undoes the previous one.
void AVornGameMode::ApplyPerkEffects(int32 PlayerId, const FName& PerkId)
{
    FVornRulesPlayer* Record = Rules.FindPlayer(PlayerId);
    if (!Record)
        return;
    const UVornPerkData* Perk = UVornArmory::FindPerk(PerkId);
    // Read before the factor changes, because the maximum may change with it. If the maximum goes
    // from 100 to 150, a player at 100 is raised to 150, while one at 60 stays at 60.
    const bool bAtFullHealth = Record->bAlive && Record->Health == Record->GetMaxHealth();

    Record->HealthFactor = Perk && PerkId == "resilience" ? Perk->GetTunable("HealthMul", DefaultResilienceFactor) : 1;
    Record->StreakBonus =
        Perk && PerkId == "hardline" ? FMath::RoundToInt(Perk->GetTunable("StreakBonus", DefaultHardlineBonus)) : 0;
    Record->bGhost = PerkId == "ghost";
    if (bAtFullHealth)
        Record->Health = Record->GetMaxHealth();
}

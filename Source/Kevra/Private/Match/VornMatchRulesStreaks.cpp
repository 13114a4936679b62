/*
 * Counts kill streaks, turns certain totals into rewards and hands those out again. AddStreakKill
 * looks the new total up in one table shared by both teams and puts a find on the player's stack,
 * from which PopReward takes the newest. ChangeSide empties streak and stack, so neither outlasts
 * a change of team.
 */
#include "Game/VornMatchRules.h"

#include "Engine/Core/Text.h"
#include "Text/VornColorCodes.h"

namespace
{
constexpr struct
{
    EVornStreakReward Reward;
    const char* Name;
    EVornTeam Team;
    int32 Kills;
} StreakRewards[] = {
    {EVornStreakReward::Boomnade, "Boomnade", EVornTeam::Hunter, 5},
    {EVornStreakReward::Mine, "Mine", EVornTeam::Hunter, 10},
    {EVornStreakReward::Beartrap, "Beartrap", EVornTeam::Hunter, 15},
    {EVornStreakReward::MG42, "MG42", EVornTeam::Hunter, 20},
    {EVornStreakReward::BundledGrenade, "Bundled grenade", EVornTeam::Hunter, 25},
    {EVornStreakReward::SentryGun, "Sentry gun", EVornTeam::Hunter, 30},
    {EVornStreakReward::HunterLife, "Hunter Life", EVornTeam::Zombie, 5},
};

EVornStreakReward FindReward(EVornTeam Team, int32 Kills)
{
    for (const auto& Row : StreakRewards)
    {
        // The total must match exactly: 5 kills earn a hunter the Boomnade and a zombie the Hunter
        // Life, while 6 earn nothing.
        if (Row.Team == Team && Row.Kills == Kills)
            return Row.Reward;
    }
    return EVornStreakReward::None;
}
} // namespace

std::string FVornMatchRules::GetStreakRewardName(EVornStreakReward Reward)
{
    for (const auto& Row : StreakRewards)
    {
        if (Row.Reward == Reward)
            return Row.Name;
    }
    return {};
}

EVornStreakReward FVornMatchRules::GetStreakRewardForKills(int32 Kills)
{
    return FindReward(EVornTeam::Hunter, Kills);
}

void FVornMatchRules::AddStreakKill(FVornRulesPlayer& Player, EVornTeam VictimTeam)
{
    // The streak grows whoever the victim was. The bonus counts for the lookup but is not stored
    // in the streak: a streak going from 3 to 4 with a bonus of 1 looks up 5.
    const int32 Kills = ++Player.Streak + Player.StreakBonus;
    EVornStreakReward Reward = EVornStreakReward::None;
    // A zombie is rewarded whatever the victim's team, a hunter just for killing zombies.
    if (Player.IsZombie())
        Reward = FindReward(EVornTeam::Zombie, Kills);
    else if (Player.IsActive() && VictimTeam == EVornTeam::Zombie)
        Reward = GetStreakRewardForKills(Kills);
    if (Reward == EVornStreakReward::None)
        return;
    Player.Rewards.push_back(Reward);
    Notify(OnAward, Player.Id, Reward);
}

EVornStreakReward FVornMatchRules::PopReward(int32 Id)
{
    FVornRulesPlayer* Player = FindPlayer(Id);
    // A refused call leaves the stack as it was.
    if (Phase != EVornRoundPhase::Round || !Player || !Player->bAlive || Player->Rewards.empty())
        return EVornStreakReward::None;

    const EVornStreakReward Reward = Player->Rewards.back();
    Player->Rewards.pop_back();
    return Reward;
}

bool FVornMatchRules::UseHunterLife(int32 Id)
{
    FVornRulesPlayer* Player = FindPlayer(Id);
    if (Phase != EVornRoundPhase::Round || !Player || !Player->IsZombie())
        return false;

    // Takes no reward off the stack itself, but clears whatever is left there.
    ChangeSide(*Player, EVornTeam::Hunter);
    SpawnPlayerRecord(*Player);
    Notify(OnEventLine, Printf("%s used a Hunter Life!", VornUI::EndColorsAfter(Player->Name)));
    // The last zombie has just become a hunter, so a new round draws another, and the draw may
    // fall on him again.
    if (CountTeam(EVornTeam::Zombie) == 0)
        StartNewRound(PickRandomPlayer());
    return true;
}

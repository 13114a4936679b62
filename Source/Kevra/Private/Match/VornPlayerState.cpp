/*
 * Lists the fields that replicate, and derives level, prestige and rank index on demand from
 * bHasAccount, Xp and Prestige, so that no derived value has to be stored or kept in step.
 */
#include "Game/VornPlayerState.h"

#include "Backend/VornRank.h"

void AVornPlayerState::DeclareReplication(FReplicationList& Net)
{
    APlayerState::DeclareReplication(Net);
    Net.Properties(Team, Health, bAlive, VornScore, Kills, Deaths, Streak, Xp, Prestige, Rights, bHasAccount);
    Net.Properties(Rewards, KeptWeapons, KeptWeaponsLeft, ActivePerk);
    Net.Properties(bPendingJoin, JoinTeam, bAwaitingClass);
}

int32 AVornPlayerState::GetLevel() const
{
    return VornRank::GetStanding(bHasAccount, Xp, Prestige).Level;
}

int32 AVornPlayerState::GetPrestige() const
{
    // The prestige of the standing, worked out with bHasAccount and Xp as well, which need not
    // equal the raw field.
    return VornRank::GetStanding(bHasAccount, Xp, Prestige).Prestige;
}

int32 AVornPlayerState::GetRankIndex() const
{
    return VornRank::GetStanding(bHasAccount, Xp, Prestige).RankIndex;
}

FVornResolvedClass AVornPlayerState::ResolveSelectedClass() const
{
    return VornLoadouts::ResolveClass(SelectedClass, CustomClasses, GetRankIndex(), GetPrestige(), IsABot(), GetLevel(),
                                      KeptWeapons);
}

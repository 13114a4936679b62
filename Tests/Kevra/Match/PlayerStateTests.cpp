/*
 * Checks that the player state adds its own replicated properties after those of its base class in
 * one fixed order, comparing the addresses of the fields with the expected list.
 */
#include "Engine/World/Replication.h"
#include "Engine/World/World.h"
#include "Game/VornPlayerState.h"

#include <gtest/gtest.h>

// The order is the wire's: both ends read the properties by their place in it.
TEST(PlayerState, TheMatchThenTheAccountThenTheJoinAreReplicatedInTheirOrder)
{
    UWorld World{NM_DedicatedServer};
    AVornPlayerState& State = *World.SpawnActor<AVornPlayerState>();
    FReplicationList Inherited, All;
    // The qualified call runs the base class's version only, so its count marks where the state's
    // own entries begin in All.
    State.APlayerState::DeclareReplication(Inherited);
    State.DeclareReplication(All);

    std::vector<const void*> Own;
    for (size_t Index = Inherited.Entries.size(); Index < All.Entries.size(); ++Index)
        Own.push_back(All.Entries[Index].Value);
    const std::vector<const void*> Expected = {
        &State.Team,        &State.Health,          &State.bAlive,      &State.VornScore,
        &State.Kills,       &State.Deaths,          &State.Streak,      &State.Xp,
        &State.Prestige,    &State.Rights,          &State.bHasAccount, &State.Rewards,
        &State.KeptWeapons, &State.KeptWeaponsLeft, &State.ActivePerk,  &State.bPendingJoin,
        &State.JoinTeam,    &State.bAwaitingClass};
    EXPECT_EQ(Own, Expected);
}

#pragma once

#include "Armory/VornLoadouts.h"
#include "Engine/Framework/PlayerState.h"
#include "Game/VornMatchTypes.h"

// One player or bot as every machine sees him: the game mode copies his rules record and his account into it.
class AVornPlayerState : public APlayerState
{
public:
    bool IsZombie() const { return Team == EVornTeam::Zombie; }
    // The side that the scoreboard lists him with: at the join overlay, the one that he will join.
    EVornTeam GetListedTeam() const { return bPendingJoin ? JoinTeam : Team; }
    // All 0 without an account. The rank index counts on through the prestiges.
    int32 GetLevel() const;
    int32 GetPrestige() const;
    int32 GetRankIndex() const;
    // On the server: what the selected class really gives this player.
    FVornResolvedClass ResolveSelectedClass() const;

    // Replicated in this order.
    EVornTeam Team = EVornTeam::Hunter;
    int32 Health = 0;
    bool bAlive = false;
    int32 VornScore = 0;
    int32 Kills = 0;
    int32 Deaths = 0;
    int32 Streak = 0;
    // The account's, with what this match has added.
    int32 Xp = 0;
    int32 Prestige = 0;
    int32 Rights = 0;
    bool bHasAccount = false;
    // A stack: the newest reward is the last.
    std::vector<EVornStreakReward> Rewards;
    std::vector<FName> KeptWeapons;
    int32 KeptWeaponsLeft = 0;
    FName ActivePerk;
    // Still at the join overlay, and the side that joining would give him now.
    bool bPendingJoin = false;
    EVornTeam JoinTeam = EVornTeam::Hunter;
    // Out of the field until he has chosen a class.
    bool bAwaitingClass = false;

    // The class choice, on the server only. Slots 0 to 4 are the stock classes and 5 to 12 the custom ones.
    int32 SelectedClass = VornLoadouts::DefaultSlot;
    std::vector<FVornClassDef> CustomClasses;
    // The stock classes that carry the knife in place of their secondary.
    std::vector<int32> StockKnife;

    void DeclareReplication(FReplicationList& Net) override;
};

/*
 * Drives one FVornMatchRules directly and records what it reports. The constructor routes the
 * callbacks of the rules into plain containers, which a test compares after acting through the
 * helpers. StartRound fills the match, starts the round and then empties the message logs, so that
 * what is found there later was caused by the test's own steps.
 */
#pragma once

#include "Engine/Core/Text.h"
#include "Game/VornMatchRules.h"

#include <gmock/gmock.h>

// Rules without a pause, whose random pick is always the first active player. Player n is called "Pn".
class Rules : public testing::Test
{
protected:
    using enum EVornTeam;
    using enum EVornRoundPhase;

    Rules()
    {
        Match.PreRoundPause = 0;
        Match.RandomInt = [](int32) { return 0; };
        Match.OnAnnounce = [this](const std::string& Text) { Announcements.push_back(Text); };
        Match.OnEventLine = [this](const std::string& Text) { Events.push_back(Text); };
        // Both callbacks share one handler, so Told does not say whether a text came as a notice
        // or in bold.
        Match.OnNotice = Match.OnBold = [this](int32 Id, const std::string& Text) { Told[Id].push_back(Text); };
        Match.OnKillfeedEntry = [this](const FVornKillfeedEntry& Entry) { Killfeed.push_back(Entry); };
    }

    void Join(int32 Id, bool bHuman = false)
    {
        Match.AddPlayer(Id, Printf("P%d", Id), bHuman);
        Player(Id).bHuman = bHuman;
    }

    // A fresh round in which the first Zombies players are the zombies.
    void StartRound(int32 Players, int32 Zombies = 1)
    {
        for (int32 Id = 1; Id <= Players; ++Id)
            Join(Id);
        Match.StartNewRound(1);
        // Player 1 is already the round's own pick, so this starts at 2: StartRound(5, 3) turns
        // players 2 and 3 by hand.
        for (int32 Id = 2; Id <= Zombies; ++Id)
            Match.SetTeam(Id, Zombie);
        Announcements.clear();
        Events.clear();
        Told.clear();
    }

    void Run(double Seconds)
    {
        // The half rounds to the nearest tick instead of cutting off: Run(1.5) makes int32(15.5) =
        // 15 steps.
        for (int32 Step = 0; Step < int32(Seconds * 10 + 0.5); ++Step)
            Match.Tick(0.1);
    }

    void Bash(int32 Victim, int32 Attacker) { Match.ApplyDamage(Victim, Attacker, 1000, true); }
    void Shoot(int32 Victim, int32 Attacker, int32 Damage) { Match.ApplyDamage(Victim, Attacker, Damage, false); }
    // Without moving the clock.
    void Revive(int32 Id) { Match.SpawnPlayerRecord(Player(Id)); }
    // The result of the search is not checked, so the id must have joined before.
    FVornRulesPlayer& Player(int32 Id) { return *Match.FindPlayer(Id); }

    FVornMatchRules Match;
    std::vector<std::string> Announcements;
    std::vector<std::string> Events;
    std::map<int32, std::vector<std::string>> Told;
    std::vector<FVornKillfeedEntry> Killfeed;
};

using testing::ElementsAre;

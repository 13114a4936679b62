/*
 * Sets up a whole match for a test: a sandbox project with two small maps, a fresh profile, a
 * server and the players who join it. The constructor must finish before Start, and Start must
 * come before anything that uses the game. The later methods change the server's rules or bodies
 * directly and then run the session, so that the change takes effect before they return.
 */
#include "Support/Game/TestMatch.h"

#include "Backend/VornAccountState.h"
#include "Backend/VornAddressBans.h"
#include "Backend/VornServerConfig.h"
#include "Backend/VornServerStanding.h"
#include "Engine/Core/Files.h"
#include "Engine/Framework/CharacterMovementComponent.h"
#include "Match/VornPasswordGuard.h"
#include "Match/VornPlayerNames.h"
#include "Support/Game/FakeBackend.h"

#include <gtest/gtest.h>

namespace
{
// In metres, with Y up.
constexpr const char* ArenaMesh = R"(v -100 0 -100
v -100 0 100
v 100 0 100
v 100 0 -100
v -25.4 0 -10
v -25.4 0 10
v -25.4 5 10
v -25.4 5 -10
usemtl concrete
f 1 2 3
f 1 3 4
usemtl wood
f 5 6 7
f 5 7 8
)";

void WriteArena(const FSandbox& Sandbox, const std::string& Name)
{
    FJson Entities;
    // The spawns stand in a row, 100 inches apart. By the conversion in FMapFolder::Point that is
    // world X 0 to 5842 and Y -5080, well inside the floor, which reaches 10000 each way.
    for (int32 Index = 0; Index < 24; ++Index)
        Entities.Add(FJson::Object({{"classname", "mp_tdm_spawn"}, {"origin", FJson::Array({Index * 100, 2000, 0})}}));
    Sandbox.WriteFile(Printf("Content/Maps/%s/world.obj", Name), ArenaMesh);
    Sandbox.WriteFile(Printf("Content/Maps/%s/entities.json", Name),
                      FJson::Object({{"entities", Entities}}).ToString());
}

// These objects belong to the process and not to a match, so without this one test's bans, roster
// or blacklist would leak into the next.
void ForgetWhatOutlivesAMatch()
{
    FVornServerConfig::Get() = FVornServerConfig::Load();
    FVornServerStanding::Get() = {};
    FVornAddressBans::Get() = {};
    FVornJoinRoster::Get() = {};
    FVornPasswordGuard::Get() = {};
    FVornAccountState::Reset();
    SetBlacklist({});
}
} // namespace

bool FTestPlayer::HasChatLine(std::string_view Text) const
{
    return std::ranges::any_of(Controller().ChatLines,
                               [&](const FVornChatLine& Line) { return Line.Text.find(Text) != std::string::npos; });
}

FTestMatch::FTestMatch(std::vector<std::string> Switches, const FFakeBackend* Backend)
{
    WriteArena(Sandbox, "arena");
    WriteArena(Sandbox, "yard");
    // The maps folder is left out of the link, so that the sandbox's own arena and yard stand
    // there and not the real maps.
    Sandbox.LinkContentExcept("Maps");
    if (Backend)
        Backend->WriteProject(Sandbox.GetPath());
    else
        Sandbox.WriteFile("Config/Game.ini", Files::LoadText(Paths::ProjectDir() + "/Config/Game.ini").value_or(""));
    Sandbox.UseAsProject();

    // WithJoinOverlay is a marker for this constructor and no real switch. Erasing gives the
    // number removed; when that is 0, the overlay is switched off. This has to happen before the
    // switches are moved into the profile.
    if (!std::erase(Switches, WithJoinOverlay))
        Switches.push_back("-VornNoJoinOverlay");
    Profile.Restart(std::move(Switches));
    // Comes after the project and the switches are set, since the server configuration is loaded
    // again here.
    ForgetWhatOutlivesAMatch();
}

FTestMachine& FTestMatch::Start(const std::string& Options)
{
    return *(Server = &Session.StartServer(Options + "?VornMap=arena?VornTime=12?VornWeather=clear"));
}

FTestPlayer FTestMatch::Join(const std::string& Name, FLinkConditions Link, const std::string& Options)
{
    const FTestPlayer Player{Session.Join("?VornName=" + Name + Options, Link)};
    // An ASSERT can't be used in a function that returns a value, so after a timeout the test goes
    // on with this player and a recorded failure.
    EXPECT_TRUE(Session.RunUntil([&] { return Player.Machine.HasJoined() && Player.Id() >= 0; }));
    return Player;
}

int32 FTestMatch::AddStandingBot()
{
    // Holds off the bot fill, which would send it away again.
    Game().BotsTimer.SecondsLeft = 1e9;
    Game().AddBot();
    // The new bot is taken to be the last player in the rules, so nobody may join between these
    // lines. With its controller's tick off it makes no moves of its own.
    const int32 BotId = Game().Rules.Players.back().Id;
    Game().FindControllerById(BotId)->SetTickEnabled(false);
    return BotId;
}

void FTestMatch::StartRound(const std::vector<int32>& ZombieIds)
{
    FVornMatchRules& Rules = Game().Rules;
    // This condition also acts: at each check it chooses a class for all players, so nobody holds
    // up the round in the menu.
    const auto IsUnderWay = [&] {
        for (const FVornRulesPlayer& Player : Rules.Players)
            Rules.ChooseClass(Player.Id);
        return Rules.Phase == EVornRoundPhase::Round && std::ranges::all_of(Rules.Players, &FVornRulesPlayer::bAlive);
    };
    // ZombieIds must not be empty, as its first entry opens the round. The others change team once
    // the round is under way, and the second wait lasts until everybody is alive again. A failed
    // ASSERT leaves this function only, not the caller.
    Rules.StartNewRound(ZombieIds.front());
    ASSERT_TRUE(Session.RunUntil(IsUnderWay));
    for (const int32 Id : ZombieIds)
        Rules.SetTeam(Id, EVornTeam::Zombie);
    ASSERT_TRUE(Session.RunUntil(IsUnderWay));
    Session.Run(1);
}

void FTestMatch::StartFullRound(std::vector<int32> ZombieIds)
{
    const int32 Hunter = AddStandingBot();
    // The bot goes to the end, so the caller's first id still opens the round; with an empty list
    // the bot does. The other bot stays off the list, which gives each side one that stands still.
    ZombieIds.push_back(AddStandingBot());
    StartRound(ZombieIds);
    // The bots end up 160 metres apart, each 20 metres from the floor's edges.
    Place(Hunter, -8000, -8000);
    Place(ZombieIds.back(), -8000, 8000);
}

void FTestMatch::Place(int32 PlayerId, double X, double Y, double Yaw)
{
    AVornCharacter& Body = Character(PlayerId);
    // A character's location is its middle, so half its height plus 2 cm puts the feet just above
    // the floor. Speed from before is stopped, or the body would drift on from its new place.
    Body.TeleportTo({X, Y, AVornCharacter::StandingHalfHeightCm + 2}, {0, Yaw, 0});
    Body.GetCharacterMovement()->StopMovementImmediately();
    // The client is told to turn as well, since its own view would otherwise still point the old
    // way. The run after it gives the body time to settle.
    Body.GetController()->ClientSetRotation({0, Yaw, 0});
    Session.Run(0.7);
}

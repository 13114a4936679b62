/*
 * Plays logins, refusals, kicks, timeouts and map changes between simulated machines that share
 * one process and one session clock. A game mode with a password check and a controller that notes
 * kicks write to one global event list, so its order is the order of events across all machines.
 * The tests compare that list, the failures that a client has collected and the state of its
 * world. The last test covers the merging of URL options on its own.
 */
#include "Engine/Framework/GameStateBase.h"
#include "Engine/Framework/HUD.h"
#include "Engine/Framework/PlayerState.h"
#include "Engine/Framework/UrlOptions.h"
#include "Support/Engine/TestSession.h"

#include <gmock/gmock.h>

using testing::ElementsAre;
using testing::IsEmpty;

namespace
{
// Shared by servers and clients alike, so the fixture's constructor has to empty it before each
// test.
std::vector<std::string> Events;

struct AGuestController : APlayerController
{
    // Only notes whether the player state, the game state and the HUD were there when play began.
    // The test reads the flag later.
    void BeginPlay() override { bFoundItsWorldReady = PlayerState && GetWorld()->GameState && GetHUD(); }
    void ClientWasKicked_Implementation(const std::string& Reason) override { Events.push_back("told " + Reason); }

    bool bFoundItsWorldReady = false;
};

struct ADoorkeeper : AGameModeBase
{
    ADoorkeeper() { PlayerControllerClass = ClassOf<AGuestController>; }

    void PreLogin(const std::string& Options, const std::string& Address, std::string& Error) override
    {
        // The base has its say first, and a wrong password then replaces whatever error it set.
        AGameModeBase::PreLogin(Options, Address, Error);
        if (UrlOptions::ParseOption(Options, "Password") != UrlOptions::ParseOption(OptionsString, "Password"))
            Error = "Wrong password from " + Address.substr(0, Address.find(':'));
    }
    void InitNewPlayer(APlayerController* Player, const std::string& Options) override
    {
        // Runs before PostLogin, which already writes the name into the event list.
        ChangeName(Player, UrlOptions::ParseOption(Options, "Name"));
    }
    void PostLogin(APlayerController* Player) override
    {
        AGameModeBase::PostLogin(Player);
        Events.push_back(Printf("in %s %d", Player->PlayerState->GetPlayerName(), Player->PlayerState->GetPlayerId()));
    }
    void Logout(AController* Player) override { Events.push_back("out " + Player->PlayerState->GetPlayerName()); }
};

struct Login : testing::Test
{
    Login() { Events.clear(); }

    // Waits for a failure, checks the latest one, and then checks that the client has fallen back
    // to a standalone world with a controller of its own.
    void ExpectFailure(const FTestMachine& Client, ENetworkFailure Type, const std::string& Text)
    {
        ASSERT_TRUE(Session.RunUntil([&] { return !Client.Failures.empty(); }, 60));
        EXPECT_EQ(Client.Failures.back().Type, Type);
        EXPECT_THAT(Client.Failures.back().Text, testing::HasSubstr(Text));
        EXPECT_EQ(Client.GetWorld().GetNetMode(), NM_Standalone);
        EXPECT_TRUE(Client.GetController());
    }

    // The session refers to the module, so the modules are declared before it and outlive it.
    TTestModule<ADoorkeeper> Module;
    TTestModule<ADoorkeeper> NewerModule;
    FTestSession Session{Module};
};
} // namespace

TEST_F(Login, APlayerGetsAControllerAPawnAndAnIdThatIsNeverReused)
{
    const FTestMachine& Server = Session.StartServer();
    FTestMachine& Anna = Session.Join("?Name=Anna");
    EXPECT_TRUE(Anna.GetController<AGuestController>()->bFoundItsWorldReady);
    EXPECT_TRUE(Anna.GetPawn()->IsLocallyControlled());
    // Find gives the server's counterpart of the client's pawn. The same pawn is locally
    // controlled on the client but not on the server.
    EXPECT_FALSE(Server.Find(Anna.GetPawn())->IsLocallyControlled());

    const FTestMachine& Bert = Session.Join("?Name=Bert");
    Session.Quit(Anna);
    Session.Join("?Name=Anna");
    Session.Run(0.1);
    // The second Anna gets 3, although 1 has become free.
    EXPECT_THAT(Events, ElementsAre("in Anna 1", "in Bert 2", "out Anna", "in Anna 3"));
    // Bert's own pawn and the new Anna's. The pawn of the Anna who quit has gone from his world.
    EXPECT_EQ(Num(Bert.GetWorld().GetActors<APawn>()), 2);
}

TEST_F(Login, ARefusalReachesTheClientWithItsText)
{
    const FTestMachine& Server = Session.StartServer("?Password=open");
    ExpectFailure(Session.Connect("?Password=shut", {200, 25}), ENetworkFailure::FailureReceived,
                  "Wrong password from 10.0.0.2");

    NewerModule.Version = "2.0";
    // The password is right here, so the version alone can cause the refusal.
    ExpectFailure(Session.Connect("?Password=open", {}, &NewerModule), ENetworkFailure::VersionMismatch,
                  "incompatible version");

    // Both are welcomed to the one free place.
    Server.GetGameMode()->MaxPlayers = 1;
    // The clients refused above take up no place, so this one gets the only one.
    const FTestMachine& First = Session.Connect("?Password=open");
    ExpectFailure(Session.Connect("?Password=open"), ENetworkFailure::FailureReceived, "Server full");
    EXPECT_TRUE(First.HasJoined());
}

TEST_F(Login, AKickWaitsForTheEndOfTheFrameAndItsTextArrivesFirst)
{
    const FTestMachine& Server = Session.StartServer();
    const FTestMachine& Client = Session.Join("?Name=Anna", {200, 25});
    Server.GetGameMode()->KickPlayer(Server.Find(Client.GetController()), "Behave");
    // The player still counts right after the call. It is logged out only once the session runs
    // on.
    EXPECT_EQ(Server.GetGameMode()->GetNumPlayers(), 1);

    ExpectFailure(Client, ENetworkFailure::ConnectionLost, "");
    // The server logs Anna out before the text has crossed the slow link. The last entry is the
    // client's own standalone game, which logs in a nameless local player and starts its ids at 1.
    EXPECT_THAT(Events, ElementsAre("in Anna 1", "out Anna", "told Behave", "in  1"));
}

TEST_F(Login, SilenceEndsAConnectionOnBothSides)
{
    // No server has been started yet, so nothing replies to the request.
    ExpectFailure(Session.Connect(), ENetworkFailure::PendingConnectionFailure, "does not answer");

    FTestMachine& Server = Session.StartServer();
    FTestMachine& Hanging = Session.Join();
    const FTestMachine& Waiting = Session.Join();
    Hanging.bFrozen = true;
    // After 25 seconds of silence the frozen client still counts, and after 35 it does not. The
    // limit has to lie between the two. The other client keeps running and keeps its place.
    Session.Run(25);
    EXPECT_EQ(Server.GetGameMode()->GetNumPlayers(), 2);
    Session.Run(10);
    EXPECT_EQ(Server.GetGameMode()->GetNumPlayers(), 1);

    // Now the other direction: the client has to notice by itself that the server has gone silent.
    Server.bFrozen = true;
    ExpectFailure(Waiting, ENetworkFailure::ConnectionTimeout, "");
}

TEST_F(Login, ClientsLogInAgainAfterEveryMapChangeEvenWhileLoading)
{
    const FTestMachine& Server = Session.StartServer("?Password=open");
    // The lag is longer than the 0.2 seconds between the map changes below, so the next change
    // overtakes a login that is still under way.
    const FTestMachine& Client = Session.Join("?Name=Anna?Password=open", {.LagMs = 300});
    int32 Loads = 0;
    Client.GetEngine().OnPostLoadMap.push_back([&](UWorld&) { ++Loads; });

    for (int32 Change = 0; Change < 3; ++Change)
    {
        Server.GetEngine().ServerTravel("?Password=open");
        Session.Run(0.2);
    }
    Session.Run(1);
    EXPECT_EQ(Loads, 3);
    EXPECT_TRUE(Client.HasJoined());
    // Three maps were loaded, but just the first and the last login were completed. The id is 1
    // again because a new map brings a new game mode, and travelling logs nobody out.
    EXPECT_THAT(Events, ElementsAre("in Anna 1", "in Anna 1"));
    EXPECT_EQ(Client.GetEngine().GetUrl().ToString(), "10.0.0.1:28960?Name=Anna?Password=open");

    Server.GetEngine().ServerTravel("?Password=changed");
    // The client sends the password it joined with, which the new map no longer accepts.
    ExpectFailure(Client, ENetworkFailure::FailureReceived, "Wrong password");
}

TEST_F(Login, AHostPlaysWithGuestsUntilItLeaves)
{
    const FTestMachine& Host = Session.StartLocal();
    const FTestMachine& Guest = Session.StartLocal();
    Host.GetEngine().Browse("/Game/Maps/Test?listen?Name=Host");
    Guest.GetEngine().Browse("10.0.0.1?Name=Guest");
    ASSERT_TRUE(Session.RunUntil([&] { return Guest.HasJoined(); }));
    EXPECT_EQ(Host.GetWorld().GetNetMode(), NM_ListenServer);
    EXPECT_EQ(Guest.Find(Host.GetPawn())->GetLocalRole(), ROLE_SimulatedProxy);

    // Drops the entries of the local games and the first logins, so that the list shows the second
    // visit alone.
    Events.clear();
    Guest.GetEngine().Browse("10.0.0.1?Name=Again");
    Session.Run(0.5);
    // Browsing to the same server again leaves it first. The host had id 1 and the first visit 2.
    EXPECT_THAT(Events, ElementsAre("out Guest", "in Again 3"));

    const FTestMachine& Rival = Session.StartLocal();
    Rival.GetEngine().Browse("?listen");
    ExpectFailure(Rival, ENetworkFailure::ListenFailure, "");

    // Without the listen option the host plays on alone: the guest is told, and the net driver is
    // gone.
    Host.GetEngine().Browse("/Game/Maps/Test");
    ExpectFailure(Guest, ENetworkFailure::FailureReceived, "The server has shut down");
    EXPECT_FALSE(Host.GetEngine().GetNetDriver());
}

TEST_F(Login, ATravelToNowhereSendsAClientHomeAndLeavesAServerPlaying)
{
    const FTestMachine& Server = Session.StartServer();
    const FTestMachine& Stays = Session.Join();
    const FTestMachine& Strays = Session.Join();
    std::string Error;
    Strays.GetEngine().OnTravelFailure.push_back([&](const std::string& Text) { Error = Text; });

    // The server cannot load the map and keeps its world, so the client that stays notices
    // nothing. The client that browses there by itself loses its connection and ends in a
    // standalone world.
    Server.GetEngine().ServerTravel("/Game/Maps/Missing");
    Strays.GetEngine().Browse("/Game/Maps/Missing");
    Session.Run(0.1);
    EXPECT_THAT(Error, testing::HasSubstr("/Game/Maps/Missing"));
    EXPECT_EQ(Strays.GetWorld().GetNetMode(), NM_Standalone);
    EXPECT_TRUE(Stays.HasJoined());
    EXPECT_THAT(Stays.Failures, IsEmpty());
}

TEST(UrlOptions, AnAddressGetsOnlyTheDefaultOptionsThatItLacks)
{
    // Names are compared without regard to case, so "name" keeps out "Name". "Team" counts as
    // present even without a value, and the empty option between the two question marks is
    // dropped.
    const struct
    {
        const char* Options;
        const char* Expected;
    } Cases[] = {{"", "?Name=Anna?Team=1"},
                 {"?name=Ben", "?name=Ben?Team=1"},
                 {"?Password=x?Team", "?Password=x?Team?Name=Anna"}};
    for (const auto& Case : Cases)
        EXPECT_EQ(UrlOptions::AddMissing(Case.Options, "?Name=Anna??Team=1"), Case.Expected) << Case.Options;
}

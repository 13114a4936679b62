#include "Engine/Core/Text.h"
#include "RealPlayer.h"
#include "Support/Game/FakeBackend.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <csignal>

namespace
{
// The real programs against the tests' backend. The server keeps its saved folder from one start to the next.
class BackendPrograms : public testing::Test
{
protected:
    BackendPrograms() { Backend.WriteProject(Project.Path); }

    ~BackendPrograms() override
    {
        const auto HasNoSecret = testing::Not(testing::ContainsRegex("fake-(token|ticket|server)|sesame"));
        for (const FProgram& Server : Servers)
            EXPECT_THAT(Server.GetOutput(), HasNoSecret);
        for (const FRealPlayer& Player : Players)
            EXPECT_THAT(Player.Client.GetOutput(), HasNoSecret);
        for (const FServedRequest& Request : Backend.GetRequests())
            EXPECT_NE(Request.Headers.contains("X-Vorn-Key"), Request.Path.starts_with("/api/client/")) << Request.Path;
    }

    FProgram& StartServer()
    {
        return Servers.emplace_back("KevraServer",
                                    std::vector<std::string>{"-Project=" + Project.Path, "-Saved=" + Project.Path,
                                                             "-VornNoAfk", "-VornTestKill"});
    }

    FRealPlayer& RegisterPlayer()
    {
        FRealPlayer& Player =
            Players.emplace_back(std::vector<std::string>{"-Project=" + Project.Path, "-VornAutoAccount"});
        Player.Await("nieuw account aangemaakt");
        return Player;
    }

    // One of the two players becomes the zombie, and the server has him bash the other.
    void PlayUntilAKill(FProgram& Server)
    {
        for (FRealPlayer& Player : Players)
        {
            Player.RunInConsole("connect " + Server.WaitForAddress());
            Await(Server, "ingelogd");
        }
        for (FRealPlayer& Player : Players)
            Player.PassJoinOverlay();
        for (FRealPlayer& Player : Players)
            Player.EnterField();
        Await(Server, "The last hunter has fallen");
    }

    int32 Total(int32 FFakeAccount::*Figure)
    {
        const auto Model = Backend.Model();
        int32 Sum = 0;
        for (const FFakeAccount& Account : Model->Accounts)
            Sum += Account.*Figure;
        return Sum;
    }

    void Order(const char* Command) { Backend.Model()->Commands.push_back(FJson::Object({{"cmd", Command}})); }

    FFakeBackend Backend;
    const FTemporaryFolder Project;
    std::deque<FProgram> Servers;
    std::deque<FRealPlayer> Players;
};

TEST_F(BackendPrograms, TheXpEarnedArrivesWhenThePlayersLeaveAndWhenTheServerIsTerminated)
{
    constexpr int32 BashXp = 15;
    Backend.Model()->XpMultiplier = 2;
    RegisterPlayer();
    RegisterPlayer();

    FProgram& Server = StartServer();
    PlayUntilAKill(Server);
    for (FRealPlayer& Player : Players)
    {
        Player.RunInConsole("disconnect");
        Player.Await("main menu opened");
    }
    ASSERT_TRUE(Backend.WaitForRequests("/api/leave", 2));
    EXPECT_EQ(Total(&FFakeAccount::Xp), 2 * BashXp);
    Server.Signal(SIGKILL);

    // The backend counts the first leaver's batch, but the server never hears so: it sends the batch again.
    FProgram& NextServer = StartServer();
    PlayUntilAKill(NextServer);
    const size_t Sent = Backend.GetRequests("/api/progress").size();
    Backend.LoseReplies("/api/progress");
    Players.front().RunInConsole("disconnect");
    Players.front().Await("main menu opened");
    Await(NextServer, "(status 504)");
    const std::string Lost = Backend.GetRequests("/api/progress")[Sent].Body;
    NextServer.Signal(SIGTERM);
    EXPECT_EQ(NextServer.WaitForExit(), 0);
    EXPECT_EQ(Total(&FFakeAccount::Xp), 4 * BashXp);
    EXPECT_EQ(Total(&FFakeAccount::Kills), 2);
    EXPECT_EQ(Total(&FFakeAccount::Deaths), 2);
    const std::vector<FServedRequest> Uploads = Backend.GetRequests("/api/progress");
    EXPECT_TRUE(std::ranges::any_of(Uploads.begin() + int32(Sent) + 1, Uploads.end(),
                                    [&](const FServedRequest& Upload) { return Upload.Body == Lost; }));
}

TEST_F(BackendPrograms, PushedSettingsOutlastARestartAndOnlyAStopExitsWithThree)
{
    Backend.Model()->SetServerSetting("name", "Night shift");
    Backend.Model()->SetServerSetting("password", "sesame");
    Order("restart");
    EXPECT_EQ(StartServer().WaitForExit(), 0);

    Backend.Script("/api/server/settings", {500, ""}, FFakeBackend::Always);
    Backend.Model()->BannedIps.push_back(FJson::Object({{"ip", "127.0.0.1"}, {"reason", "Cheating"}}));
    FProgram& Server = StartServer();
    const std::string Address = Server.WaitForAddress();
    ASSERT_TRUE(Backend.WaitForRequests("/api/server/banlist", 2));

    FRealPlayer& Player = RegisterPlayer();
    Player.JoinServer(MainMenu::JoinGame, Address);
    EXPECT_EQ(Player.AwaitMenuMessage(), "Wrong server password");
    Player.JoinServer(MainMenu::JoinGameAgain, Address, "sesame");
    EXPECT_EQ(Player.AwaitMenuMessage(), "Banned from this server: Cheating");

    Order("stop");
    EXPECT_EQ(Server.WaitForExit(), 3);
    EXPECT_EQ(Backend.GetLastBody("/api/server/heartbeat")["name"].AsString(), "Night shift");
}
} // namespace

// Two players on a ranked server: they talk to all and to their team, complete and call a vote, use the quick messages
// and the console, and the owner bans the other through the backend.
TEST_F(BackendPrograms, TwoPlayersTalkVoteAndTheOwnerBansOneThroughTheBackend)
{
    FProgram& Server = Servers.emplace_back(
        "KevraServer", std::vector<std::string>{"-Project=" + Project.Path, "-Saved=" + Project.Path, "-VornNoAfk"});
    const std::string Address = Server.WaitForAddress();
    FRealPlayer& Anna = RegisterPlayer();
    FRealPlayer& Ben = RegisterPlayer();
    Backend.Model()->Accounts.at(0).Rights = 100;

    // The key left of 1 opens the console, and types nothing into it.
    for (auto [Player, Name] : {std::pair{&Anna, "Anna"}, {&Ben, "Ben"}})
    {
        Player->Do("key grave");
        Player->Await(R"(\[console\] geopend)");
        Player->Do("type -- 'name " + std::string(Name) + "'");
        Player->Do("key Return");
        EXPECT_EQ(Player->Await(R"(\[console\]   (name set to .*))"), Printf("name set to \"%s\"", Name));
        // Anna writes the server's host as a name.
        Player->Type("connect " + (Player == &Anna ? "localhost" + Address.substr(Address.find(':')) : Address));
        Player->Do("key Return");
        Await(Server, "ingelogd");
    }
    // A ticket names the address that the connection reached, not the text typed.
    ASSERT_EQ(Backend.GetRequests("/api/client/ticket").size(), 2u);
    for (const FServedRequest& Request : Backend.GetRequests("/api/client/ticket"))
        EXPECT_EQ(FJson::Parse(Request.Body)["address"].AsString(), Address);
    for (FRealPlayer* Player : {&Anna, &Ben})
        Player->PassJoinOverlay();
    for (FRealPlayer* Player : {&Anna, &Ben})
        Player->EnterField();

    Anna.Say("Good evening");
    Ben.Await(R"(\[chat ontvangen\] Anna: Good evening)");

    // A round puts them on opposite sides, so the team line stays with Ben.
    Ben.Say("left door", true);
    Ben.Await(R"(\[chat ontvangen\] \(Team\) Ben: left door)");
    // The server hears a player at most once a second.
    Ben.Do("sleep 1.2");
    Ben.Say("after the door");
    EXPECT_THAT(Anna.Await(R"(\[chat ontvangen\] (.*Ben: .*))"), testing::Not(testing::HasSubstr("left door")));

    // The quick messages go to the team.
    Anna.Do("key v");
    Anna.Do("sleep 0.5 key 2 sleep 0.3 key 5");
    Anna.Await(R"(\[chat ontvangen\] \(Team\) Anna: Grenade!)");

    // Tab completes the command.
    Ben.Do("sleep 1.2 key t");
    Ben.Await(R"(\[chat\] geopend)");
    Ben.Do("type -- '!callv'");
    Ben.Do("sleep 0.3 key Tab sleep 0.3 type -- 'map quarwin'");
    Ben.Do("sleep 0.3 key Return");
    Await(Server, R"(\[command\] Ben: !callvote map quarwin)");
    Anna.Say("!yes");
    for (FRealPlayer* Player : {&Anna, &Ben})
    {
        Player->Await("Map quarwin geladen");
        Player->PassJoinOverlay();
    }
    Anna.EnterField();

    Anna.Say("!ban Ben cheating");
    EXPECT_EQ(Ben.AwaitMenuMessage(), "Banned from this server: cheating");
    ASSERT_TRUE(Backend.WaitForRequests("/api/ban"));
    const FJson Ban = Backend.GetLastBody("/api/ban");
    EXPECT_EQ(Ban["reason"].AsString(), "cheating");
    EXPECT_EQ(Ban["minutes"].AsInt(), 0);
    EXPECT_TRUE(Backend.Model()->Accounts.at(1).Ban.IsObject());
}

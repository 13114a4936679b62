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

/*
 * Fills the fake backend's server list and uses the join page as a signed-in player would:
 * searching, filtering, marking favorites, refreshing and joining. Servers are added before
 * Launch, which clears the list held by the game, and the page then fetches them. Where a passing
 * state such as an update in progress matters, the test clicks through Screen without settling.
 */
#include "MenuFixture.h"

namespace
{
constexpr const char* ServersRoute = "/api/client/servers";

struct ServerBrowser : FOnlineMenuFixture
{
    ServerBrowser() { StoreAccount(); }

    void List(const std::string& Name, const std::string& Address, int32 Players, FJson More = FJson::Object())
    {
        // These fields are set last and win over the same ones in More, so a row always has room
        // for 16.
        More.Set("name", Name).Set("address", Address).Set("players", Players).Set("maxPlayers", 16);
        Backend.Model()->Servers.push_back(More);
    }

    // The square lies at the start of a row that has no password tag.
    void ClickSquare(std::string_view Name)
    {
        Screen().ClickAt(Screen().Find(Name) - FVector2D(26 * Viewport().GetScale(), 0));
        Settle();
    }
};
} // namespace

TEST_F(ServerBrowser, APlayerFindsAServerMarksItAndJoinsIt)
{
    List("Crowded", "full.example", 16, FJson::Object({{"version", "99"}}));
    // This row carries the address of the running match, so that the join at the end reaches a
    // real server.
    List("Friends", Match.Start().Host, 2, FJson::Object({{"version", "0.0.1"}}));
    List("^1Locked", "locked.example", 5, FJson::Object({{"passworded", true}}));
    Launch();
    Click("JOIN GAME");
    for (const char* Text : {"3 ONLINE", "16/16", "Needs 99", "Old 0.0.1", "PW"})
        EXPECT_SHOWN(Text);

    Click("^1Locked");
    EXPECT_SHOWN("locked.example");
    // Picking a locked row puts the keyboard in the password box: one typed letter is enough to
    // replace its hint.
    Screen().Type("x");
    EXPECT_NOT_SHOWN("Optional");

    Click("FAVORITES");
    EXPECT_SHOWN(testing::StartsWith("No favorites yet."));
    Click("FAVORITES");
    Click("NOT FULL");
    EXPECT_SHOWN("2 OF 3 ONLINE");
    Fill("Search", "fri");
    EXPECT_SHOWN("1 OF 3 ONLINE");
    ClickSquare("Friends");

    Launch({"-VornMenuPage=join"});
    // The NOT FULL filter survived the restart and the search for "fri" did not, or the count
    // would be 1.
    EXPECT_SHOWN("2 OF 3 ONLINE");
    // Friends has 2 players against 5, so only its mark as a favorite puts it first.
    EXPECT_LT(Screen().Find("Friends").Y, Screen().Find("^1Locked").Y);
    Screen().Click("Friends");
    // A second press straight after the click, with no Settle between, acts as a double click and
    // joins.
    Viewport().HandleMouseButtonDown(EKeys::LeftMouseButton, true);
    Viewport().HandleMouseButtonUp(EKeys::LeftMouseButton);
    EXPECT_TRUE(Match.Session.RunUntil([&] { return Game->HasJoined(); }));
}

TEST_F(ServerBrowser, ANameAndAMessageOfTheDayAreShownAsTheServerSendsThem)
{
    // The message holds a backslash and an n, not a line break, and is shown with both and with
    // its outer spaces.
    List("^1Red^7Base", "red.example", 3, FJson::Object({{"motd", " ^3Hi\\nthere "}}));
    Launch({"-VornMenuPage=join"});
    EXPECT_SHOWN("^1Red^7Base");
    EXPECT_NOT_SHOWN("Red");

    Screen().Hover("^1Red^7Base");
    Match.Session.Run(1.5);
    EXPECT_SHOWN(" ^3Hi\\nthere ");
    EXPECT_SHOWN("red.example");
}

TEST_F(ServerBrowser, RefreshIsHeldBackAndAFailureKeepsTheOldRows)
{
    List("Friends", "friends.example", 2);
    Launch({"-VornMenuPage=join"});
    Click("Refresh");
    // The one request is from opening the page; a refresh so soon after it sends nothing.
    EXPECT_EQ(Num(Backend.GetRequests(ServersRoute)), 1);

    Match.Session.Run(5);
    Backend.Script(ServersRoute, {500});
    Screen().Click("Refresh");
    EXPECT_SHOWN("UPDATING");
    Settle();
    EXPECT_SHOWN("LIST UNAVAILABLE");
    EXPECT_SHOWN("Friends");
}

TEST_F(ServerBrowser, WithADeadBackendEachPageSaysSoAndJoiningStillWorks)
{
    // Set before Launch and for all routes, so that signing in fails as well as the list.
    Backend.Script(FFakeBackend::AnyRoute, {503}, FFakeBackend::Always);
    Match.Start();
    Launch({"-VornMenuPage=join"});
    EXPECT_SHOWN("Can't reach the server list. Enter an address below.");
    Click("SETTINGS");
    EXPECT_SHOWN("Offline");
    Click("MANAGE");
    EXPECT_SHOWN(testing::StartsWith("Can't reach the account server."));
    Press(EKeys::Escape);
    Press(EKeys::Escape);
    JoinByAddress();
    EXPECT_TRUE(Game->HasJoined());
}

TEST_F(ServerBrowser, AThousandServersCostNoMoreWidgetsThanThoseInView)
{
    for (int32 Index = 0; Index < 1000; ++Index)
        List(Printf("Server %d", Index), Printf("s%d.example", Index), 1);
    Launch({"-VornMenuPage=join"});
    EXPECT_SHOWN("1000 ONLINE");

    Screen().Hover("Server 0");
    for (int32 Step = 0; Step < 100; ++Step)
    {
        Viewport().HandleMouseWheel(-10);
        Texts();
        // Checked at each wheel step, so the limit holds all the way down the list and not just at
        // its ends.
        ASSERT_LT(Num(Viewport().GetShownWidgets()), 300);
    }
    EXPECT_NOT_SHOWN("Server 0");
    Click("Server 999");
    EXPECT_SHOWN("s999.example");

    Fill("Search", "server 12");
    Settle();
    // "server 12" matches Server 12 and Server 120 to 129, which makes 11.
    EXPECT_SHOWN("11 OF 1000 ONLINE");
    EXPECT_SHOWN("Server 129");
}

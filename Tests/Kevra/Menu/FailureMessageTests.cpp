/*
 * Checks what the player reads in the menu after a join fails or a connection ends. A network or
 * travel failure leaves one pending message, which Take hands over and clears; the front end shows
 * it when the player is back. The first test feeds failures straight in and looks at that message,
 * while the others let a real client and server fail and look at the screen. As the pending
 * message outlives a single failure, it must be emptied before a new case.
 */
#include "Backend/VornServerConfig.h"
#include "Backend/VornVersion.h"
#include "MenuFixture.h"

namespace
{
struct FailedJoin : FOnlineMenuFixture
{
    // Without a stored account the first launch would open on the account page.
    FailedJoin() { StoreAccount(); }
};
} // namespace

TEST(FailureMessages, TheFirstFailureExplainsUnlessTheVersionsDiffer)
{
    using enum ENetworkFailure;
    const std::string Longest(120, 'x');
    // A server's own text is shown up to 120 characters; with 121 it gives way to the general
    // message. The limit applies to the cleaned text: 119 letters and four line breaks are 123
    // characters, but 119 remain and are shown. Text that is empty after cleaning also gets the
    // general message, and the engine's own wording for a failed connection is not shown.
    const std::pair<std::vector<FNetFailure>, std::string> Cases[] = {
        {{{ConnectionTimeout, ""}, {ConnectionLost, ""}}, "The server stopped responding"},
        {{{ConnectionLost, "closed"}}, "Lost the connection to the server"},
        {{{FailureReceived, Longest}}, Longest},
        {{{FailureReceived, Longest + "x"}}, "Could not join the server"},
        // What a server sends is cleaned as any text from outside: on one line, without a control character.
        {{{FailureReceived, "Kicked:\nFORGED\r\n\x1b[2J line\tend\xc2\x85x\x7f"}}, "Kicked: FORGED [2J line end x"},
        {{{FailureReceived, "\u2028Top\u2029 of   page \x07"}}, "Top of page"},
        {{{FailureReceived, std::string(119, 'x') + "\n\n\n\n"}}, std::string(119, 'x')},
        {{{FailureReceived, "\n\r\t\x1b"}}, "Could not join the server"},
        {{{PendingConnectionFailure, "FNet::Open failed"}}, "Could not join the server"},
        {{{PendingConnectionFailure, ""}}, "Could not join the server"},
        {{{ListenFailure, "in use"}}, "Could not connect to the server"},
        {{{ConnectionLost, ""}, {VersionMismatch, ""}}, "This server runs a different version."},
    };
    // Clears what an earlier test may have left, as the first failure wins and an old one would
    // hide the first case.
    FVornPendingMenuMessage::Take();
    for (const auto& [Failures, Message] : Cases)
    {
        for (const FNetFailure& Failure : Failures)
            VornMenu::OnNetworkFailure(Failure, {});
        // A travel failure follows each case, and must not replace the message that is already
        // there. With nothing pending, as further down, it brings its own.
        VornMenu::OnTravelFailure("no such level");
        EXPECT_EQ(FVornPendingMenuMessage::Take().Message, Message);
    }

    VornMenu::OnTravelFailure("no such level");
    EXPECT_EQ(FVornPendingMenuMessage::Take().Message, "Could not load the server's map");
    VornMenu::OnTravelFailure("An Incompatible Version");
    EXPECT_TRUE(FVornPendingMenuMessage::Take().bVersionFailure);
}

TEST_F(FailedJoin, AKickShowsItsReasonOnce)
{
    Match.Start();
    Launch();
    // The second round joins again after a kick, which is therefore no ban, and has no reason to
    // show, so a standard sentence takes its place.
    for (const auto& [Reason, Shown] :
         {std::pair("No camping", "No camping"), {"", "You were removed from the server"}})
    {
        JoinByAddress();
        ASSERT_TRUE(Game->HasJoined());
        Match.Game().KickPlayer(Controller().GetPlayerId(), Reason);
        WaitForFrontEnd();
        EXPECT_SHOWN(Shown);
    }

    // This time the player leaves without a failure. The usual hint about the port shows that the
    // last kick's message was used up.
    Controller().ReturnToFrontEnd();
    Settle();
    Click("JOIN GAME");
    EXPECT_SHOWN("PORT 28960 IS ADDED FOR YOU");
}

TEST_F(FailedJoin, AWrongPasswordIsNamedAndTheRightOneGetsIn)
{
    FVornServerConfig::Get().Password = "sesame";
    Match.Start();
    Launch();
    JoinByAddress("barley");
    WaitForFrontEnd();
    EXPECT_SHOWN("Wrong server password");
    JoinByAddress("sesame");
    EXPECT_TRUE(Game->HasJoined());
}

// As "./play HOST" does: the address was never typed into the menu, and the field keeps what the settings hold.
TEST_F(FailedJoin, ARefusedJoinLeavesTheAddressFieldAsTheSettingsHaveIt)
{
    Settings.LastServer = "10.0.0.7";
    Settings.Save();
    FVornServerConfig::Get().Password = "sesame";
    Match.Start();
    Launch();
    Game->GetEngine().Browse(Match.Server->Host + "?VornName=Jo");
    WaitForFrontEnd();
    EXPECT_SHOWN("Wrong server password");
    EXPECT_SHOWN("10.0.0.7");
    EXPECT_NOT_SHOWN(Match.Server->Host);
}

TEST_F(FailedJoin, ASilentServerLeadsBackToTheMenu)
{
    Match.Start();
    Launch();
    JoinByAddress();
    ASSERT_TRUE(Game->HasJoined());
    // A frozen server sends nothing more but does not close the connection, so the client must
    // find out by its own time-out.
    Match.Server->bFrozen = true;
    WaitForFrontEnd();
    EXPECT_SHOWN("The server stopped responding");

    // The old failure has to go first, or the wait below would end at once. The address box is
    // found by the host it still holds from the first join.
    Game->Failures.clear();
    Fill(Match.Server->Host, "10.0.0.1:9");
    Click("Join");
    // Nothing was ever heard from this address, hence a message other than the one for a server
    // that fell silent.
    ASSERT_TRUE(Match.Session.RunUntil([&] { return !Game->Failures.empty(); }, 120));
    WaitForFrontEnd();
    EXPECT_SHOWN("The server does not answer");
}

TEST_F(FailedJoin, AVersionMismatchNamesBothVersionsUntilTheNextRefusal)
{
    // The failure itself carries no version; 0.0.1 comes from the server list. The entry is found
    // although the host differs in case.
    Backend.Model()->Servers = {FJson::Object({{"address", "Old.example"}, {"version", "0.0.1"}})};
    Launch();
    VornMenu::OnNetworkFailure({ENetworkFailure::VersionMismatch, ""}, {.Host = "old.example"});
    Controller().ReturnToFrontEnd();
    Settle();
    EXPECT_SHOWN(Printf("This server runs 0.0.1, you have %s. The server needs an update.", VornGetProjectVersion()));
    // No release is known, and the ini names no download page: there is nowhere to go.
    EXPECT_NOT_SHOWN("Download");
    Config::Game().SetString("Kevra", "UpdateHost", "get.example.org");
    Config::Game().SetString("Kevra", "DownloadPageHost", "get.example.org");
    // The button has to appear on the open page, without going back to it.
    Settle();
    EXPECT_SHOWN("Download");

    // The menu refuses this password itself, and that newer refusal takes away both the version
    // message and its button.
    Fill("Optional", "a b");
    Click("Join");
    EXPECT_SHOWN("A password can't contain spaces or ? = # &");
    EXPECT_NOT_SHOWN("Download");
}

TEST_F(FailedJoin, WhatIsNoAddressStartsNoTravel)
{
    Launch({"-VornMenuPage=join"});
    // A map path with an option names a level, not a host, so the menu has to stop it before any
    // travel begins.
    Fill("127.0.0.1", "/Game/Maps/VornBase?listen");
    Click("Join");
    EXPECT_SHOWN("A server address is host or host:port");
}

/*
 * Runs bans, mutes, warnings, statistics and rights changes from the typed line to the backend and
 * back, with a fake service in the backend's place. A test may script the reply for a route, types
 * a command, then compares the request body that arrived with the effect in the game. What has to
 * be stored goes to the backend first, and the game acts on the answer. The last two tests cover
 * requests that the caller's own client sends with its own token, and what that client refuses to
 * send on the server's word.
 */
#include "ChatFixture.h"

namespace
{
class Moderation : public FRankedChatFixture
{
protected:
    // Gives the body of the latest request to a route, so it has to be read before another command
    // uses the same route.
    std::string Sent(const char* Route) const { return Service->GetLastBody(Route).ToString(); }
    // The scripted reply serves one request; after it the service answers from its own model
    // again, as the second !tempban in the first test shows.
    void Answer(const char* Route, const char* Reply, int32 Status = 200) const
    {
        Service->Script(Route, {Status, Reply});
    }
    // Presence is judged by the rules' records, which a kicked player loses, and the name has to
    // match exactly.
    bool IsHere(const std::string& Name) const
    {
        return std::ranges::count(Game().Rules.Players, Name, &FVornRulesPlayer::Name) > 0;
    }
};
using GlobalAdmin = Moderation;
} // namespace

TEST_F(Moderation, ABanIsStoredFirstThenKicksAndKeepsThePlayerOutUntilItIsLifted)
{
    // The token is fetched while Bob is still here, so that he comes back later as the same
    // account and not as a new guest.
    const std::string BobsToken = Service->Model()->Devices.at(1).Token;
    const auto Rejoin = [&] {
        FVornPlayerSettings::Get().Token = BobsToken;
        Match.Session.Connect("?VornName=Bob");
        Run(3);
        return IsHere("Bob");
    };

    // A ban that could not be stored must not kick anyone: the admin sees the backend's error and
    // Bob stays.
    Answer("/api/ban", R"({"error": "database is down"})", 500);
    EXPECT_EQ(Type(Anna, "!tempban bob 2h wall hack"), "* database is down");
    EXPECT_TRUE(IsHere("Bob"));

    // 2h is sent as 2 * 60 = 120 minutes, and the same number appears in the kick message.
    Type(Anna, "!tempban bob 2h wall hack");
    EXPECT_EQ(Sent("/api/ban"), R"({"id":2,"admin":1,"minutes":120,"reason":"wall hack","ipban":false})");
    EXPECT_THAT(Events(), HasSubstr("Bob was kicked: Banned from this server for 120 minutes: wall hack"));
    EXPECT_FALSE(IsHere("Bob"));
    EXPECT_FALSE(Rejoin());

    EXPECT_EQ(Type(Anna, "!unban 2"), "* Ban lifted for account 2");
    EXPECT_EQ(Type(Anna, "!unban 2"), "* Account 2 was not banned");
    EXPECT_TRUE(Rejoin());

    // There is nothing to store about a guest.
    Type(Anna, "!ban zed");
    EXPECT_FALSE(IsHere("Zed"));
    // Both requests were about Bob, the failed one and the stored one. Zed was kicked without any.
    EXPECT_EQ(Num(Service->GetRequests("/api/ban")), 2);
}

TEST_F(Moderation, ABansLengthReasonAndReachDependOnTheWordsAndTheRights)
{
    // Every ban fails here, so Bob is not kicked and can be the target of each row.
    Service->Script("/api/ban", {500}, FFakeBackend::Always);
    // A week is 7 * 24 * 60 = 10080 minutes and perm is sent as 600000, while !ban and !ipban read
    // no time at all: "3 strikes" is a reason. The IP flag works in either case but has to be a
    // word of its own, so "drive-ip" stays part of the reason.
    const struct
    {
        int32 Rights;
        const char* Line;
        const char* Outcome;
    } Cases[] = {
        {20, "!tb bob 1w", R"("minutes":10080,"reason":"No reason","ipban":false)"},
        {20, "!tb bob 2w x", "Bans longer than 1 week need Admin rights"},
        {20, "!tb bob 1h x -ip", "You need Admin rights for an IP ban"},
        {20, "!tb bob soon x", "Usage: !tb <player> <time> <reason>"},
        {40, "!tb bob perm -IP", R"("minutes":600000,"reason":"No reason","ipban":true)"},
        {40, "!ipban bob aim bot", R"("minutes":0,"reason":"aim bot","ipban":true)"},
        {60, "!ban bob 3 strikes -ip", R"("minutes":0,"reason":"3 strikes","ipban":true)"},
        {60, "!ban bob drive-ip", R"("reason":"drive-ip","ipban":false)"},
    };
    for (const auto& Case : Cases)
    {
        SetRights(Anna, Case.Rights);
        const std::string Reply = Type(Anna, Case.Line);
        // The empty 500 reply shows that the order got as far as the backend, so its body is
        // compared. Any other reply is a refusal made by the server, and then the reply itself is
        // the outcome; reading the body would show the request of an earlier row.
        EXPECT_THAT(Reply == "* backend error 500" ? Sent("/api/ban") : Reply, HasSubstr(Case.Outcome)) << Case.Line;
    }
}

TEST_F(Moderation, AMuteLastsTenMinutesOrAsTypedAndZeroMeansUntilUnmuted)
{
    const struct
    {
        const char* Line;
        const char* Order;
        // How long the server itself keeps Bob muted. For a typed 0 the backend is sent 0, but the
        // server holds a finite end a year away, 365 * 24 * 60 minutes.
        double Minutes;
    } Cases[] = {
        {"!mute bob", R"("minutes":10,"reason":"")", 10},
        {"!mute bob too loud", R"("minutes":10,"reason":"too loud")", 10},
        {"!mute bob 2h spam", R"("minutes":120,"reason":"spam")", 120},
        {"!mute bob 0 spam", R"("minutes":0,"reason":"spam")", 365 * 24 * 60},
    };
    for (const auto& Case : Cases)
    {
        Type(Anna, Case.Line);
        EXPECT_THAT(Sent("/api/mute"), HasSubstr(Case.Order));
        // Mutes holds the world time in seconds at which the mute ends, so the current time is
        // taken off and the rest divided by 60. The tolerance of 0.1 minutes, 6 seconds, allows
        // for the time that passes while the line is typed.
        EXPECT_NEAR((Game().Mutes[Bob.Id()] - Game().GetWorld()->GetTimeSeconds()) / 60, Case.Minutes, 0.1)
            << Case.Line;
    }
    EXPECT_EQ(Events(), "Bob was muted");
    EXPECT_EQ(Type(Anna, "!unmute bob"), "* Bob unmuted");
    // The mute has to go from the stored account as well as from the server.
    EXPECT_TRUE(Service->Model()->Accounts[1].Mute.IsNull());
    EXPECT_EQ(Type(Bob, "thanks"), "Bob: thanks");
}

TEST_F(Moderation, WarningsAreCountedListedAndEndInABan)
{
    EXPECT_EQ(Type(Anna, "!warn zed"), "* That player has no account");
    Type(Anna, "!warn bob rude");
    // The dot accepts whatever one-character limit is set, so the test does not depend on it.
    EXPECT_THAT(Events(), testing::MatchesRegex("Bob was warned \\(1/.\\): rude"));
    EXPECT_THAT(Type(Anna, "!warns bob"),
                testing::MatchesRegex("\\* Bob has 1/. warnings \\(last 24 hours\\)\n.*  rude"));
    EXPECT_EQ(Type(Anna, "!wr bob"), "* Warning removed from Bob, 0 left");
    // Aliases may come as plain strings or as objects with a name; the empty string and the number
    // are passed over.
    Answer("/api/playerinfo", R"({"aliases": ["Rob", {"name": "Bobby"}, "", 7]})");
    EXPECT_EQ(Type(Anna, "!alias bob"), "* Bob also played as: Rob, Bobby");

    // The count and the decision to ban come from the backend. The server only reports them and
    // kicks when told that the player is banned.
    Answer("/api/warn", R"({"count": 2, "limit": 2, "banned": true})");
    Type(Anna, "!warn bob");
    EXPECT_THAT(Events(),
                HasSubstr("Bob was warned (2/2): No reason\nBob was kicked: Banned for 6 hours: too many warnings"));
}

TEST_F(Moderation, StatsAddWhatTheBackendHasNotHeardYet)
{
    // Two of Bob's 5 kills on this map have already been reported, so 10 + (5 - 2) = 13 are shown
    // and 13 / 4 gives 3.25. The playtime is in seconds: 11520 is 3 hours and 12 minutes.
    Answer("/api/playerinfo", R"({"account": {"kills": 10, "deaths": 4, "playtime": 11520}})");
    Match.Record(Bob.Id()).Kills = 5;
    Game().Accounts[Bob.Id()].ReportedKills = 2;
    Type(Anna, "@stats bob");
    Run(1);
    EXPECT_THAT(
        Chat(Zed),
        testing::MatchesRegex(
            "\\* XLR Stats: Bob \\(account 2\\)\n\\* Kills 13, deaths 4, k/d 3.25\n\\* Level 1 .*\n\\* Played 3h 12m"));

    // Without a record on this map he adds nothing to the backend's totals, but his account still answers.
    Game().Rules.RemovePlayer(Bob.Id());
    // Now the backend's 10 kills stand alone, 10 / 4 = 2.50, and 2710 seconds are cut to 45 full
    // minutes.
    Answer("/api/playerinfo", R"({"account": {"kills": 10, "deaths": 4, "playtime": 2710}})");
    Run(3);
    Type(Anna, "!stats bob");
    Run(1);
    EXPECT_THAT(Chat(Anna), testing::MatchesRegex("\\* XLR Stats: Bob \\(account 2\\)\n\\* Kills 10, deaths 4, k/d "
                                                  "2.50\n\\* Level 1 .*\n\\* Played 45m"));
}

TEST_F(Moderation, AnAdminCommandTypedWithAtIsLoggedAndAnsweredAsWithBang)
{
    EXPECT_THAT(Type(Anna, "@maps"), HasSubstr("* Maps: "));
    // With @ the answer to an ordinary command would be seen by others, but Bob sees nothing of
    // this one.
    EXPECT_EQ(Chat(Bob), "");
    Type(Bob, "@rules");
    // Commands are reported to the backend in batches, so both lines arrive in one request once
    // the wait is over.
    Run(31);
    EXPECT_EQ(Sent("/api/cmdlog"), R"({"entries":[{"id":1,"cmd":"!maps"},{"id":2,"cmd":"@rules"}]})");
    EXPECT_TRUE(Match.Logged("[command] Anna: !maps\n"));
    EXPECT_TRUE(Match.Logged("[command] Bob: @rules\n"));
}

TEST_F(Moderation, AnAdminWhoseSessionLapsedIsAskedForAFreshTicket)
{
    const size_t TicketsBefore = Service->GetRequests("/api/client/ticket").size();
    // Anna's client needs her own token in the settings to fetch the new ticket.
    FVornPlayerSettings::Get().Token = Service->Model()->Devices.at(0).Token;
    // The backend names the accounts to verify again, here Anna's, and has stored no mute, so the
    // server must not apply one either.
    Answer("/api/mute", R"({"reverify": [1]})", 403);
    EXPECT_THAT(Type(Anna, "!mute bob"), HasSubstr("had to be verified again"));
    EXPECT_TRUE(Game().Mutes.empty());
    EXPECT_EQ(Service->GetRequests("/api/client/ticket").size(), TicketsBefore + 1);
}

TEST_F(Moderation, AClientCannotFloodTheBackendThroughTheServer)
{
    const int32 Before = Num(Service->GetRequests("/api/loadouts"));
    for (int32 Request = 0; Request < 100; ++Request)
        Bob.Controller().ServerReloadLoadouts();
    Run(0.5);
    // Of the 100 calls made in one go, 20 are passed on and the rest are dropped.
    EXPECT_EQ(Num(Service->GetRequests("/api/loadouts")) - Before, 20);
}

TEST_F(Moderation, TheOwnersCodeGoesToTheBackendAndIntoNoLog)
{
    // The command is recognised in any mix of cases, and the code is masked in the command log as
    // well as left out of the server's own log.
    EXPECT_EQ(Type(Bob, "@ClaimOwner s3cret"), "* You are now the owner");
    EXPECT_EQ(Sent("/api/claimowner"), R"({"id":2,"code":"s3cret"})");
    EXPECT_EQ(Bob.Controller().GetVornPlayerState()->Rights, EVornRights::Owner);
    Run(31);
    EXPECT_EQ(Sent("/api/cmdlog"), R"({"entries":[{"id":2,"cmd":"!claimowner ***"}]})");
    EXPECT_FALSE(Match.Logged("s3cret"));
}

TEST_F(GlobalAdmin, TheCallersOwnClientSendsTheRequestWithHisToken)
{
    FVornPlayerSettings::Get().Token = "annas-token";
    const struct
    {
        // Body is what follows the token in the request, Reply is the scripted answer and Shown is
        // the line made from it. Names are turned into what the backend expects: Mod becomes 20,
        // Bob becomes id 2 and MP40 is sent in lower case.
        const char *Line, *Route, *Body, *Reply, *Shown;
    } Cases[] = {
        {"!setrights bob Mod", "rights", R"(,"id":2,"rights":20)", R"({"account": {"name": "Bob", "rights": 20}})",
         "* Bob now has rights 20 (applies when they rejoin)"},
        {"!xp 1.5 60", "xp", R"(,"value":1.5,"minutes":60)", R"({"xpMultiplier": 1.5, "xpMultiplierUntil": "noon"})",
         "* XP multiplier is now 1.5x until noon UTC (servers pick it up within 30 s)"},
        {"!blacklist MP40", "blacklist", R"(,"items":["mp40"])", R"({"blacklist": ["mp40"]})",
         "* Disabled everywhere: mp40"},
        {"!blacklist", "blacklist", R"(,"items":[])", "{}", "* Blacklist is empty"},
        {"!audit bob", "audit", R"(,"limit":5,"id":2)",
         R"({"entries": [{"created_at": "today", "action": "ban", "actor_id": 2, "target_id": 1, "ok": false, "error": "no"}]})",
         "* today  ban  by 2 on 1  REFUSED: no"},
        {"!weblogin", "weblogin", "", R"({"code": "0PEN", "expiresIn": 30})",
         "* Web dashboard code: 0PEN (valid 1 minutes, one use). Do not share it."},
    };
    for (const auto& Case : Cases)
    {
        const std::string Route = Printf("/api/client/admin/%s", Case.Route);
        Answer(Route.c_str(), Case.Reply);
        EXPECT_EQ(Type(Anna, Case.Line), Case.Shown);
        EXPECT_EQ(Sent(Route.c_str()), Printf(R"({"token":"annas-token"%s})", Case.Body));
    }
    // The login code belongs on Anna's screen only.
    EXPECT_FALSE(Match.Logged("0PEN"));

    SetRights(Anna, EVornRights::SuperAdmin);
    EXPECT_EQ(Type(Anna, "!setrights bob super"), "* You can only give rights lower than your own");
}

TEST_F(GlobalAdmin, AServerCannotMakeAClientAskForWhatItsPlayerDidNotType)
{
    FVornPlayerSettings::Get().Token = "bobs-token";
    // Plays a server that sends Bob's client an admin request of its own accord, and returns the
    // last line the client then shows him.
    const auto Relay = [&](const char* Route, const char* Body) {
        Game().FindPlayerControllerById(Bob.Id())->ClientGlobalAdmin(Route, Body);
        Run(0.3);
        return Bob.Controller().ChatLines.back().Text;
    };
    const std::string Ignored = "* Ignored an admin request you did not type";
    const struct
    {
        const char* Typed;
        double SecondsLater;
        const char *Route, *Body;
    } Cases[] = {
        {"hello", 0, "weblogin", "{}"},
        {"!xp 2", 10, "xp", "{}"},
        {"!xp 2", 0, "blacklist", "{}"},
        {"!xp 2", 0, "xp", "not json"},
        {"!setrights zed vip", 0, "rights", R"({"id": 3, "rights": 99})"},
        {"!setrights zed owner", 0, "rights", R"({"id": 3, "rights": 99})"},
        {"!setrights zed vip", 0, "setrights", R"({"id": 3, "rights": 2})"},
        {"!audit zed", 0, "audit", R"({"id": 0})"},
    };
    // Bob lacks the rights, so the honest server relays nothing itself.
    for (const auto& Case : Cases)
    {
        Type(Bob, Case.Typed);
        Run(Case.SecondsLater);
        EXPECT_EQ(Relay(Case.Route, Case.Body), Ignored) << Case.Typed << " as " << Case.Route;
    }

    Type(Bob, "!xp 2");
    // One typed line allows one request, so the repeat is ignored. What goes out is the typed
    // value 2, not the 1000 the server asked for.
    EXPECT_NE(Relay("xp", R"({"value": 1000})"), Ignored);
    EXPECT_EQ(Relay("xp", R"({"value": 1000})"), Ignored);
    EXPECT_EQ(Sent("/api/client/admin/xp"), R"({"token":"bobs-token","value":2,"minutes":0})");
    const auto IsAdminRequest = [](const FServedRequest& Request) { return Str::Contains(Request.Path, "/admin/"); };
    // Counts over the whole test, which proves that none of the ignored requests went out quietly.
    EXPECT_EQ(std::ranges::count_if(Service->GetRequests(), IsAdminRequest), 1);
}

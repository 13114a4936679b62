/*
 * Runs a ranked server and its clients against a fake backend inside one process, and checks what
 * reaches the accounts, the log and the players. A test sets up the fake's accounts or scripts its
 * replies, starts the match and joins, changes the match record, and lets time pass until requests
 * and answers have gone round. Scripts are used up by the requests they match unless set to
 * Always, so where a test sets one decides which request it hits. The stored token is shared
 * state: the clients that join log in with it as the same account.
 */
#include "Backend/VornServerStanding.h"
#include "Engine/Http/Http.h"
#include "Settings/VornPlayerSettings.h"
#include "Support/Game/FakeBackend.h"
#include "Support/Game/TestMatch.h"

#include <gmock/gmock.h>

namespace
{
// A ranked server, and account 1, whose token the next client to join has stored.
class ServerBackend : public testing::Test
{
protected:
    ServerBackend()
    {
        const auto Model = Service.Model();
        FVornPlayerSettings::Get().Token = Model->IssueToken(Model->AddAccount("Jo"));
    }

    ~ServerBackend() override
    {
        // The body of a destructor runs before the members go, so the log can still be read here.
        // Each test thus also checks that no token, ticket or server key was logged.
        EXPECT_THAT(Match.Sandbox.GetLog(), testing::Not(testing::ContainsRegex("fake-(token|ticket|server-key)")));
    }

    // The game's clock is virtual and the backend's is not, so every request is waited for.
    void Run(double Seconds)
    {
        // Rounding can add a step: ten times 0.1 adds up to just under 1, so Run(1) takes eleven
        // steps, while Run(0.2) takes two. Tests should leave a margin around a deadline.
        for (double Done = 0; Done < Seconds; Done += 0.1)
        {
            Match.Session.Run(0.1);
            Http::Flush(60);
        }
    }

    FTestPlayer StartAndJoin(const std::string& Name = "Anna")
    {
        // The short run between start and join gives the server's first requests their answers
        // before a player arrives.
        Match.Start();
        Run(0.2);
        const FTestPlayer Player = Match.Join(Name);
        Run(1);
        return Player;
    }

    void Order(const char* Command) { Service.Model()->Commands.push_back(FJson::Parse(Command)); }

    // Match holds a pointer to Service, so Service has to be declared first: it is then built
    // before the match and destroyed after it.
    FFakeBackend Service;
    FTestMatch Match{{"-VornNoAfk"}, &Service};
};
} // namespace

TEST_F(ServerBackend, ATicketBringsTheAccountsNameRightsAndXp)
{
    Service.Model()->Accounts[0].Xp = 110;
    Service.Model()->Accounts[0].Rights = EVornRights::Admin;
    // With an empty name on the client, "Jo" can only have come from the account.
    const FTestPlayer Jo = StartAndJoin("");
    EXPECT_EQ(Match.Record(Jo.Id()).Name, "Jo");
    EXPECT_EQ(Jo.Controller().GetVornPlayerState()->Rights, EVornRights::Admin);
    EXPECT_EQ(Jo.Controller().GetVornPlayerState()->GetLevel(), 1);

    // 110 XP is still level 1. The gain makes it 125, which is past the next rank, and the
    // promotion has to follow without an explicit upload.
    Match.Record(Jo.Id()).XpGained += 15;
    Run(0.5);
    EXPECT_TRUE(Match.Logged("Promoted to Private II!"));
}

// Six gains of 10 make the 60 expected at the end: three under scripted replies, one whose reply
// is lost, one before the map change and one before the player quits. Less would mean a dropped
// gain, more a batch counted twice.
TEST_F(ServerBackend, EveryGainArrivesOnceWhateverTheBackendDoesInBetween)
{
    const FTestPlayer Anna = StartAndJoin();
    const auto Earn = [&] {
        Match.Record(Anna.Id()).XpGained += 10;
        Match.Game().UploadProgress();
        Run(0.2);
    };
    // The 200 with an unreadable body belongs here as well: the status alone must not make the
    // server drop a gain as saved.
    for (const FServedReply& Reply : {FServedReply{500, ""}, FServedReply{429, "{}"}, FServedReply{200, "rubbish"}})
    {
        Service.Script("/api/progress", Reply, FFakeBackend::Always);
        Earn();
        Service.ClearScripts();
    }
    // Unlike the scripted errors, this upload may have been counted although the server hears
    // nothing, so sending it again must not add the XP twice.
    Service.LoseReplies("/api/progress");
    Earn();

    Match.Record(Anna.Id()).XpGained += 10;
    Match.Game().ChangeMap("yard");
    Run(5);
    Match.Record(Anna.Id()).XpGained += 10;
    Match.Session.Quit(Anna.Machine);
    Run(1);
    EXPECT_EQ(Service.Model()->Accounts[0].Xp, 60);
    EXPECT_EQ(Num(Service.GetRequests("/api/leave")), 1);
}

TEST_F(ServerBackend, NoFrameWaitsForABackendThatHangs)
{
    const FTestPlayer Anna = StartAndJoin();
    // Split gives one piece more than there are matches. That does no harm, as only two such
    // counts are compared.
    const int32 AnswersBefore = Num(Str::Split(Match.Sandbox.GetLog(), "[account] voortgang"));
    Service.Script(FFakeBackend::AnyRoute, {.DelaySeconds = 600}, FFakeBackend::Always);
    Match.Record(Anna.Id()).XpGained += 10;
    Match.Game().UploadProgress();
    // The session is run directly because the fixture's Run would flush the requests, and so wait
    // for the very reply that has to stay out.
    Match.Session.Run(0.1);
    // Had a frame waited, the upload would have its outcome by now.
    EXPECT_EQ(Num(Str::Split(Match.Sandbox.GetLog(), "[account] voortgang")), AnswersBefore);

    // The request runs into its time-out, as it does when the backend is down.
    ASSERT_TRUE(Service.WaitForRequests("/api/progress"));
    // The body is kept so that its batch id can be looked up later. The id must turn up among the
    // counted batches, which shows that the retry went out under the same id and not a new one.
    const FJson Unanswered = Service.GetLastBody("/api/progress");
    Http::Flush(120);
    Service.ClearScripts();
    Match.Game().UploadProgress();
    Run(0.2);
    EXPECT_EQ(Service.Model()->Accounts[0].Xp, 10);
    EXPECT_TRUE(Service.Model()->CountedBatches.contains(*Unanswered["batch"].AsString()));
}

TEST_F(ServerBackend, ARefusedBatchMakesTheServerUnrankedUntilAHeartbeatSaysOtherwise)
{
    const FTestPlayer Anna = StartAndJoin();
    // The script answers one request only, and this upload carries no gain: the refusal itself,
    // not any XP, is what turns the server unranked.
    Service.Script("/api/progress", {403, "{}"});
    Match.Game().UploadProgress();
    Run(0.5);
    EXPECT_TRUE(Anna.HasChatLine("Unranked server: XP not saved"));
    Match.Record(Anna.Id()).XpGained += 10;
    Match.Game().UploadProgress();
    // Long enough for a heartbeat to be answered, which makes the server ranked again.
    Run(30);
    EXPECT_TRUE(Anna.HasChatLine("Ranked server: XP is saved again"));
    Match.Game().UploadProgress();
    Run(0.2);
    // The 10 XP were earned while unranked, so they are not saved afterwards, even by an upload
    // made once the server is ranked again.
    EXPECT_EQ(Service.Model()->Accounts[0].Xp, 0);
}

TEST_F(ServerBackend, APrestigeWaitsForTheLastXp)
{
    Service.Model()->Accounts[0].Xp = 174990;
    const FTestPlayer Anna = StartAndJoin();
    // 174990 is 10 short of the 175000 needed, so this first request is turned down.
    Anna.Controller().ServerPrestige({});
    Run(0.5);
    EXPECT_TRUE(Match.Logged("Prestige is available at 175000 XP"));

    // No upload is called for between the gain and the request. The prestige has to send the last
    // 10 XP itself and wait until they count, or the backend would still see 174990.
    Match.Record(Anna.Id()).XpGained += 10;
    Anna.Controller().ServerPrestige("garand");
    Run(1);
    EXPECT_TRUE(Match.Logged("Prestige 1!"));
    EXPECT_EQ(Anna.Controller().GetVornPlayerState()->GetRankIndex(), 65);
}

TEST_F(ServerBackend, APrestigeWaitsForEarlierBatchesToo)
{
    // The account has enough XP from the start, so the failure below can only come from the
    // batches.
    Service.Model()->Accounts[0].Xp = 175000;
    const FTestPlayer Anna = StartAndJoin();
    // The batch fails, and so does one of the two that go out before the prestige.
    Service.Script("/api/progress", {500, ""}, 2);
    Match.Game().UploadProgress();
    Run(0.2);
    Anna.Controller().ServerPrestige({});
    Run(1);
    EXPECT_TRUE(Match.Logged("Prestige failed, try again"));
    EXPECT_TRUE(Service.GetRequests("/api/prestige").empty());
}

TEST_F(ServerBackend, WithoutATicketAPlayerIsKickedOnlyWhileTheBackendAnswers)
{
    FVornPlayerSettings::Get().Token.clear();
    Service.Script(FFakeBackend::AnyRoute, {500, ""}, FFakeBackend::Always);
    const FTestPlayer Guest = StartAndJoin("*|KV|*Guest");
    // Failing answers do not get the guest removed, but the clan tag goes, since nothing confirms
    // it.
    Run(25);
    EXPECT_EQ(Match.Record(Guest.Id()).Name, "Guest");

    Service.ClearScripts();
    // The wait counts from when the backend answers again: the guest is still in after 50 seconds
    // and out by 57. Had the 25 seconds of errors counted, he would be gone at the first check.
    Run(50);
    EXPECT_TRUE(Guest.Machine.HasJoined());
    Run(7);
    EXPECT_FALSE(Guest.Machine.HasJoined());
}

TEST_F(ServerBackend, AGuestWhoseTicketCannotBeCheckedLosesAClanTagButStays)
{
    // Only the redeeming fails here; the other routes answer. The player did bring a ticket, so he
    // is not treated as one without.
    Service.Script("/api/redeem", {500, ""});
    const FTestPlayer Guest = StartAndJoin("*|KV|*Anna");
    EXPECT_EQ(Match.Record(Guest.Id()).Name, "Anna");
    Run(25);
    EXPECT_TRUE(Guest.Machine.HasJoined());
}

TEST_F(ServerBackend, AnAccountNameThatLosesItsClanTagIsCleanedAgain)
{
    Service.Model()->Accounts[0].Name = "Z:'KV ~ hacked";
    const FTestPlayer Guest = StartAndJoin("");
    // Taking the tag out joins the text on both sides of it, and that result needs cleaning once
    // more. The match record and the player state must both hold the final name.
    EXPECT_EQ(Match.Record(Guest.Id()).Name, "Z_ hacked");
    EXPECT_EQ(Guest.Controller().PlayerState->GetPlayerName(), "Z_ hacked");
}

// The join line waits for the backend to say whether the clan tag stays.
TEST_F(ServerBackend, AClanTagIsAnnouncedOnlyWhenTheBackendAllowsIt)
{
    Service.Model()->Accounts[0].Rights = EVornRights::Moderator;
    const FTestPlayer Member = StartAndJoin("*|KV|*Jo");
    // Set only after the member is in, as the single failure would otherwise hit his ticket. Both
    // clients use the same token, so the tag hangs on the answer and not on the account.
    Service.Script("/api/redeem", {500, ""});
    const FTestPlayer Guest = Match.Join("*|KV|*Anna");
    Run(1);
    EXPECT_TRUE(Member.HasChatLine("*|KV|*Jo joined the game"));
    for (const FTestPlayer* Player : {&Member, &Guest})
    {
        EXPECT_TRUE(Player->HasChatLine("Anna joined the game"));
        EXPECT_FALSE(Player->HasChatLine("*|KV|*Anna"));
    }
}

TEST_F(ServerBackend, ABannedAccountIsKickedAndItsHostRemembered)
{
    Service.Model()->Accounts[0].Ban = FJson::Parse(R"({"reason": "Cheating", "global": true})");
    const FTestPlayer Anna = StartAndJoin();
    EXPECT_FALSE(Anna.Machine.HasJoined());
    std::string Refusal;
    // Port 1 is not the port the player came from, so the refusal must go by the host alone. The
    // options are empty, so no ticket can give the account away.
    Match.Game().PreLogin("", Anna.Machine.Host + ":1", Refusal);
    EXPECT_EQ(Refusal, "Banned from this server: Cheating");
}

TEST_F(ServerBackend, DashboardCommandsAreRunAndConfirmedAndAStopOutlastsAMapChange)
{
    const FTestPlayer Anna = StartAndJoin();
    // The ids run from 1 without gaps, because the check below finds the expected message at id -
    // 1. The inputs also try the edges: a command in capitals, a fill of 30 held to 24, a fill of
    // 0.5 that comes to none, and a map name in mixed case.
    const std::pair<const char*, const char*> Cases[] = {
        {R"({"id": 1, "cmd": "SAY", "text": " hi ", "from": "Bo"})", "sent to 1 players"},
        {R"({"id": 2, "cmd": "kick", "account": 9})", "not here"},
        {R"({"id": 3, "cmd": "bots", "fill": 30})", "bots fill up to 24 players"},
        {R"({"id": 4, "cmd": "bots", "fill": 0.5})", "bots off"},
        {R"({"id": 5, "cmd": "map", "map": "../x"})", "unknown map"},
        {R"({"id": 6, "cmd": "map", "map": "Yard"})", "changing to yard"},
        {R"({"id": 7, "cmd": "stop"})", "stopping"},
        {R"({"id": 8, "cmd": "restart"})", "shutting down"},
    };
    for (const auto& Case : Cases)
        Order(Case.first);
    Run(30);
    EXPECT_TRUE(Anna.HasChatLine("[Admin] Bo: hi"));
    const std::vector<FServedRequest> Confirmations = Service.GetRequests("/api/server/command");
    // Has to be an assertion that ends the test: the loop indexes Cases by the ids it receives.
    ASSERT_EQ(Num(Confirmations), Num(Cases));
    for (const FServedRequest& Request : Confirmations)
    {
        const FJson Body = FJson::Parse(Request.Body);
        EXPECT_EQ(Body["message"].AsString(), Cases[*Body["id"].AsInt() - 1].second);
    }
    // The stop was ordered after the map change to yard, and its countdown has to carry on in the
    // new map until the engine gets its exit code.
    Run(9);
    EXPECT_EQ(Match.Server->GetEngine().GetExitCode(), 3);
}

TEST_F(ServerBackend, TheLogSaysOnceThatTheHeartbeatFailsAndOnceThatItIsAnsweredAgain)
{
    StartAndJoin();
    const auto Count = [&](const char* Text) { return Match.CountLogged(Text); };
    Service.Script("/api/server/heartbeat", {503, "{}"}, 3);
    // The three failures fall within these 95 seconds, and the first answered heartbeat in the 30
    // that follow. The last count matches only the text with the colon, so it shows that no second
    // failure line was added.
    Run(95);
    EXPECT_EQ(Count("[backend] heartbeat: backend error 503; de server staat niet in de serverlijst"), 1);
    EXPECT_EQ(Count("[backend] heartbeat weer beantwoord"), 0);
    Run(30);
    EXPECT_EQ(Count("[backend] heartbeat: "), 1);
    EXPECT_EQ(Count("[backend] heartbeat weer beantwoord"), 1);
}

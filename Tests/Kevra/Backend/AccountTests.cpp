/*
 * Plays the account requests against a fake backend and compares the message each one ends with.
 * Script sets the replies of a route in advance, Ask makes a request and waits for its outcome,
 * and Settle lets outstanding requests finish. Restart loads the saved settings and forgets the
 * account state, as a new start of the game would. Requests that wait for a later time need
 * LetTimePass, followed by Settle for what it sets off.
 */
#include "BackendFixture.h"

#include "Engine/Core/Clock.h"
#include "Engine/Core/CommandLine.h"
#include "Engine/Core/Ticker.h"

using enum EVornAccountState;

namespace
{
void LetTimePass(double Seconds)
{
    // The clock is virtual just for the jump; the tick afterwards runs what has fallen due.
    FPlatformTime::UseVirtualClock(true);
    FPlatformTime::Advance(Seconds);
    FPlatformTime::UseVirtualClock(false);
    Ticker::Tick();
}
} // namespace

TEST_F(Backend, TheStoredTokenIsCheckedOnceWhileCallersWaitInOrder)
{
    StoreAccount();
    // Only the 404 counts as a rejected token. A 401 or an unreadable success means offline, and
    // the token is not taken as rejected.
    const std::pair<FServedReply, EVornAccountState> Cases[] = {
        {{200}, SignedIn}, {{404}, NoAccount}, {{401}, Offline}, {{200, "rubbish"}, Offline}};
    for (const auto& [Served, State] : Cases)
    {
        Restart();
        Service.Script("/api/client/me", Served);
        std::string Calls;
        FVornAccountState::WhenChecked([&] { Calls += 'a'; });
        FVornAccountState::WhenChecked([&] { Calls += 'b'; });
        // Marks the end of the calls: had a callback run inside WhenChecked, its letter would
        // stand before the bar.
        Calls += '|';
        Settle();

        EXPECT_EQ(Calls, "|ab");
        EXPECT_EQ(FVornAccountState::GetState(), State) << Served.Status;
        EXPECT_EQ(FVornAccountState::WasTokenRejected(), State == NoAccount);
    }
    // One request a case: both callers share a check, and the rejected token is still in the saved
    // settings for the next restart.
    EXPECT_EQ(Service.GetRequests().size(), std::size(Cases));
}

TEST_F(Backend, WithoutAnAddressEverythingAnswersAtOnce)
{
    Sandbox.UseGameIni("");
    // Differs from the empty ticket that means failure, so a callback that never ran would show.
    std::string Ticket = "unanswered";
    FVornBackend::RequestTicket("host:1", "Jo", [&](const std::string& Answer) { Ticket = Answer; });
    // Nothing has been settled yet, so the answer came within the call itself.
    EXPECT_EQ(Ticket, "");
    EXPECT_EQ(FVornAccountState::GetState(), NoServer);

    EXPECT_EQ(Ask(FVornBackend::RegisterIfConfigured), "-No account server configured");
    EXPECT_EQ(Ask(FVornBackend::Recover, "code", ""), "-No account server configured");
    EXPECT_EQ(Ask(FVornBackend::SetLogin, "jo", "secret"), "-No account on this PC yet");
    EXPECT_EQ(Ask(FVornBackend::NewRecoveryCode, "secret"), "-Can't reach the account server");
    // With no server there is nothing to send, and saving counts as a success.
    EXPECT_EQ(Ask(FVornBackend::SaveLoadout, 0, FVornClassDef()), "+");
    EXPECT_EQ(Ask(FVornBackend::KeepPrestigeWeapon, "bar"), "-No account");
}

TEST_F(Backend, AnAutomaticAccountReplacesARejectedTokenAndOutwaitsTheRateLimit)
{
    CommandLine::Set({"-VornAutoAccount"});
    // The service never issued this token, so the check rejects it and registration follows.
    FVornPlayerSettings::Get().Token = "forgotten";
    FVornPlayerSettings::Get().PlayerName = "^1ABCDEFGHIJ^2KLMNOPQRSTUVWXYZ";
    Service.Script("/api/client/register", {429});
    FVornAccountState::CheckStoredToken();
    Settle();

    std::string Ticket;
    // Asked while registration is waiting; the answer is held back until there is an account, and
    // then carries a ticket.
    FVornBackend::RequestTicket("host:1", "Jo", [&](const std::string& Answer) { Ticket = Answer; });
    LetTimePass(30);
    Settle();
    EXPECT_EQ(FVornAccountState::GetState(), Checking);

    // Now 61 seconds have passed in all, and the second registration gets the fake's normal reply.
    LetTimePass(31);
    Settle();
    EXPECT_EQ(FVornAccountState::GetState(), SignedIn);
    EXPECT_NE(Ticket, "");
    // The name is cut after 24 characters, the two colour codes included.
    EXPECT_EQ(Service.GetLastBody("/api/client/register")["name"].AsString(), "^1ABCDEFGHIJ^2KLMNOPQRST");
}

TEST_F(Backend, TheRetryNeverReplacesAnAccountSignedInMeanwhile)
{
    CommandLine::Set({"-VornAutoAccount"});
    Service.Script("/api/client/register", {429});
    FVornAccountState::CheckStoredToken();
    // This login succeeds while the registration refused with 429 is still waiting for its retry.
    Service.Script("/api/client/login", {200, R"({"token": "mine", "login": "jo"})"});
    EXPECT_EQ(Ask(FVornBackend::Login, "jo", "secret"), "+Signed in as jo");

    // Long enough for the retry to fall due; registering then would put another token in place of
    // this one.
    LetTimePass(61);
    Settle();
    EXPECT_EQ(FVornPlayerSettings::Get().Token, "mine");
}

TEST_F(Backend, ASuccessWithoutATokenSignsNobodyIn)
{
    // Every route reports success with an empty token, which has to count as an error and leave
    // the state alone.
    Service.Script(FFakeBackend::AnyRoute, {200, R"({"token": ""})"}, FFakeBackend::Always);
    EXPECT_EQ(Ask(FVornBackend::RegisterIfConfigured), "-backend error 200");
    EXPECT_EQ(Ask(FVornBackend::Login, "jo", "secret"), "-Backend error 200");
    EXPECT_EQ(Ask(FVornBackend::Recover, "code", ""), "-Backend error 200");
    EXPECT_EQ(FVornAccountState::GetState(), NoAccount);
}

// A refused secret is explained in the backend's own words, and in the game's when the backend gives none; a wrong
// recovery code always in the game's.
TEST_F(Backend, ARefusedSecretIsExplainedInTheBackendsWordsWhenItHasThem)
{
    Service.Script("/api/client/login", {403, R"({"error": "too many wrong passwords, wait an hour"})"});
    // The backend's text is shown with its first letter made a capital.
    EXPECT_EQ(Ask(FVornBackend::Login, "jo", "secret"), "-Too many wrong passwords, wait an hour");
    Service.Script("/api/client/login", {403, "{}"});
    EXPECT_EQ(Ask(FVornBackend::Login, "jo", "secret"), "-Wrong login name or password");
    Service.Script("/api/client/recover", {403, R"({"error": "no"})"});
    EXPECT_EQ(Ask(FVornBackend::Recover, "code", ""), "-That code is wrong or expired");
}

TEST_F(Backend, AnAccountIsSecuredSignedOutAndRecovered)
{
    EXPECT_EQ(Ask(FVornBackend::RegisterIfConfigured), "+New account created");
    // Signing out is refused while the account has no login, and goes through below once it has
    // one.
    EXPECT_EQ(Ask(FVornAccountState::RequireSecured), "-Secure your account first, or you can't get back in");
    // Spaces around the login name are dropped, but those in a password count: below, "secret" is
    // wrong and " secret" is right.
    EXPECT_EQ(Ask(FVornBackend::SetLogin, " jo ", " secret"), "+Your account is secured");
    EXPECT_EQ(Ask(FVornBackend::NewRecoveryCode, "secret"), "-Wrong password");
    EXPECT_EQ(Ask(FVornBackend::NewRecoveryCode, " secret"), "+New recovery code. The old one no longer works.");
    // Has to be copied now, since the next Ask overwrites LastCode. The space and the small
    // letters show that a code may be typed loosely.
    const std::string TypedCode = " " + Str::ToLower(LastCode);

    EXPECT_EQ(Ask(FVornAccountState::RequireSecured), "+Signed out on this PC");
    EXPECT_TRUE(Service.Model()->Devices.empty());
    Restart();
    EXPECT_FALSE(FVornBackend::HasClientAccount());

    EXPECT_EQ(Ask(FVornBackend::Recover, "guess", ""), "-That code is wrong or expired");
    // An empty new password is left out of the request, not sent as an empty one.
    EXPECT_FALSE(Service.GetLastBody("/api/client/recover").Has("newPassword"));
    EXPECT_EQ(Ask(FVornBackend::Recover, TypedCode, "secret2"), "+Recovered account Player, new password set");
    EXPECT_EQ(Ask(FVornBackend::Login, "jo", " secret"), "-Wrong login name or password");
    EXPECT_EQ(Ask(FVornBackend::Login, "jo ", "secret2"), "+Signed in as jo");
    EXPECT_EQ(Service.Model()->Devices.back().Label, "Linux PC");

    EXPECT_EQ(Ask(FVornBackend::ChangePassword, "guess", "secret3", true), "-Wrong password");
    EXPECT_EQ(Ask(FVornBackend::ChangePassword, "secret2", "secret3", false), "+Password changed");
    // Recovering and logging in each added a device, and the password change with false kept both,
    // so one other is left to sign out.
    EXPECT_EQ(Ask(FVornBackend::RevokeOtherDevices), "+1 other device(s) signed out");

    Service.Script(FFakeBackend::AnyRoute, {500}, FFakeBackend::Always);
    // Signing out on this PC succeeds even when the backend fails every request.
    EXPECT_EQ(Ask(FVornAccountState::RequireSecured), "+Signed out on this PC");
}

TEST_F(Backend, SavedClassesComeBackFromTheAccount)
{
    StoreAccount();
    const FVornClassDef Class{.Name = "Joe", .Primary = "bar"};
    EXPECT_EQ(Ask(FVornBackend::SaveLoadout, 2, Class), "+");
    EXPECT_EQ(Ask(FVornBackend::SaveStockSecondary, 3, "knife"), "+");
    // Takes no callback, so Ask cannot wait for it and Settle has to.
    FVornBackend::SelectLoadout(7);
    Settle();

    FVornLoadoutSet Loaded;
    FVornBackend::LoadLoadoutsWhenChecked([&](bool, const FVornLoadoutSet& Loadouts) { Loaded = Loadouts; });
    Settle();
    EXPECT_EQ(Loaded.CustomClasses.at(2), Class);
    EXPECT_EQ(Loaded.StockKnife, std::vector{3});
    EXPECT_EQ(Loaded.Selected, 7);

    Service.Script("/api/client/loadouts/save", {400, R"({"error": "locked"})"});
    EXPECT_EQ(Ask(FVornBackend::SaveLoadout, 7, Class), "-locked");
}

TEST_F(Backend, AnAdminCommandCannotChooseItsPathOrItsToken)
{
    StoreAccount();
    int32 NotSent = 0;
    // The first five are refused before sending: empty, with signs or digits, or 17 letters long.
    // A refusal reports status 0, which the callback counts.
    for (const char* Route : {"", "../login", "a1", "a?b", "seventeenlettersx", "rights"})
        FVornBackend::ClientAdmin(Route, R"({"TOKEN": "stolen", "id": 2})",
                                  [&](int32 Status, auto&) { NotSent += !Status; });
    Settle();

    EXPECT_EQ(NotSent, 5);
    // The caller's token is dropped whatever its case and the stored one sent, while the other
    // fields pass through.
    EXPECT_EQ(Service.GetLastBody("/api/client/admin/rights").ToString(), R"({"token":"fake-token-1","id":2})");
}

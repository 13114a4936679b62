/*
 * Drives the requests that the game server and the client send to the account service, and checks
 * how settings, key files and replies turn into results, texts and log lines. A test prepares the
 * sandbox or the service first, since Load reads the files at the moment of the call. It then
 * sends a request, lets Settle bring in the answer, and only after that looks at what the callback
 * stored. A reply given to Service.Script stands in front of the service's model, which answers
 * the requests that have no script.
 */
#include "BackendFixture.h"

#include <filesystem>

using testing::ElementsAre;

TEST_F(Backend, OnlyADedicatedServerReadsItsKey)
{
    // A key file may hold bare text, which is trimmed, or a JSON object with a "key". An object
    // without one gives an empty key, while 1234, though valid JSON, is no object and counts as
    // the key itself.
    const std::pair<const char*, const char*> Cases[] = {
        {" plain\n", "plain"}, {R"({"key": "inner"})", "inner"}, {R"({"other": 1})", ""}, {"1234", "1234"}};
    for (const auto& [File, Key] : Cases)
    {
        Sandbox.WriteFile("server.key", File);
        EXPECT_EQ(FVornBackendConfig::Load(true).Key, Key);
    }

    // The log keeps growing over the loop, so the line from the third file is still there after
    // the fourth has loaded well.
    EXPECT_THAT(Sandbox.GetLog(), testing::HasSubstr("server.key: holds no key"));
    std::filesystem::remove(Sandbox.GetPath() + "/server.key");
    EXPECT_EQ(FVornBackendConfig::Load(true).Key, "");
    EXPECT_THAT(Sandbox.GetLog(), testing::HasSubstr("server.key: cannot be read by this user"));

    // Starts at -1, so that 0 proves the callback ran. No Settle follows: without the server's key
    // the refusal has to come during Send itself.
    int32 Status = -1;
    FVornBackendConfig::Load(false).Send("/api/leave", {}, [&](int32 Answer, const FJson&) { Status = Answer; });
    EXPECT_EQ(Status, 0);

    // With both addresses set, the packaged one wins.
    Sandbox.UseGameIni("[Kevra]\nPackagedBackendUrl=https://packaged\nBackendUrl=https://plain");
    EXPECT_EQ(FVornBackend::GetBaseUrl(), "https://packaged");
}

TEST_F(Backend, AKeyThatOthersCouldReadIsNamedOnceAtStart)
{
    const struct
    {
        const char* Url;
        const char* KeyFile;
        std::filesystem::perms Mode;
        // Null where no warning may appear.
        const char* Warning;
    } Cases[] = {
        {"https://backend.example", "private.key", std::filesystem::perms::owner_read, nullptr},
        {"http://127.0.0.1:8080", "private.key", std::filesystem::perms::owner_all, nullptr},
        {"http://[::1]:80/kevra", "private.key", std::filesystem::perms::owner_all, nullptr},
        {"http://localhost", "private.key", std::filesystem::perms::owner_all, nullptr},
        {"http://127.9.8.7", "private.key", std::filesystem::perms::owner_all, nullptr},
        {"http://[0:0::1]", "private.key", std::filesystem::perms::owner_all, nullptr},
        {"http://127.evil.example:80", "private.key", std::filesystem::perms::owner_all,
         "the server key goes to 127.evil.example in plain HTTP"},
        {"Http://127.0.0.1.evil.example", "private.key", std::filesystem::perms::owner_all,
         "the server key goes to 127.0.0.1.evil.example in plain HTTP"},
        {"HTTP://Jo@Backend.Example:80/api", "private.key", std::filesystem::perms::owner_all,
         "the server key goes to Backend.Example in plain HTTP"},
        {"https://backend.example", "shared.key", std::filesystem::perms::group_read,
         "shared.key may be read by other"},
        {"https://backend.example", "open.key", std::filesystem::perms::others_read, "open.key may be read by other"},
    };
    for (const auto& Case : Cases)
    {
        Sandbox.WriteFile(Case.KeyFile, "secret");
        // permissions() replaces the whole mode, so the owner's read bit is added back. Without
        // it, group_read alone would keep the test's own user from loading the key.
        std::filesystem::permissions(Sandbox.GetPath() + "/" + Case.KeyFile,
                                     Case.Mode | std::filesystem::perms::owner_read);
        Sandbox.UseGameIni(Printf("[Kevra]\nBackendUrl=%s\nBackendKeyFile=%s", Case.Url, Case.KeyFile));
        // The log is shared by all cases, so only what is written from here on belongs to this
        // one.
        const size_t LogStart = Sandbox.GetLog().size();
        // Two loads, as for two maps: the key has to arrive both times, the warning only once.
        for (int32 Map = 0; Map < 2; ++Map)
            ASSERT_EQ(FVornBackendConfig::Load(true).Key, "secret");

        const std::string Log = Sandbox.GetLog().substr(LogStart);
        // Two lines are expected without a warning, so three lines mean one warning. The type is
        // unsigned: with fewer than two lines the result wraps to a huge number and the comparison
        // fails, as it should.
        const size_t Warnings = std::ranges::count(Log, '\n') - 2;
        EXPECT_EQ(Warnings, Case.Warning ? 1 : 0) << Case.Url << " " << Case.KeyFile << "\n" << Log;
        EXPECT_THAT(Log, testing::HasSubstr(Case.Warning ? Case.Warning : "Backend: "));
        EXPECT_THAT(Log, testing::Not(testing::HasSubstr("secret")));
    }
}

TEST_F(Backend, AnAddressWithoutHttpOrHttpsIsNamedAsSuch)
{
    // A host with a port but no scheme is the likely slip, and "localhost:80" even looks like a
    // scheme followed by a colon. Capital letters in HTTPS are accepted.
    const std::pair<const char*, bool> Cases[] = {
        {"127.0.0.1:8080", true}, {"backend.example/api", true},      {"ftp://backend.example", true},
        {"localhost:80", true},   {"HTTPS://backend.example", false},
    };
    for (const auto& [Url, bNamed] : Cases)
    {
        Sandbox.UseGameIni(Printf("[Kevra]\nBackendUrl=%s", Url));
        const size_t LogStart = Sandbox.GetLog().size();
        for (int32 Map = 0; Map < 2; ++Map)
            FVornBackendConfig::Load(true);
        const std::string Log = Sandbox.GetLog().substr(LogStart);
        // Splitting at the phrase gives one piece more than it has occurrences: 2 pieces mean one
        // warning over both loads, 1 piece means none.
        EXPECT_EQ(Str::Split(Log, "begins with neither http:// nor https://", false).size(), bNamed ? 2 : 1)
            << Url << "\n"
            << Log;
    }

    // The client never calls Load here, so the reason has to reach it through the error text of
    // its own request.
    Sandbox.UseGameIni("[Kevra]\nBackendUrl=127.0.0.1:8080");
    std::string Seen;
    FVornBackend::PostAsClient(
        "/any", {}, [&](int32 Status, const FJson& Reply) { Seen = FVornBackend::ErrorText(Status, Reply); });
    Settle();
    EXPECT_EQ(Seen, "backend offline: its address begins with neither http:// nor https://");
}

TEST_F(Backend, EveryReplyBecomesAStatusAndAText)
{
    // The expected text is status, ErrorText and ClientErrorText. A 200 whose body is no JSON
    // object becomes status 0, the same as no connection. The client's text gets a capital letter,
    // and for 429 it replaces the service's own "slow".
    const std::pair<FServedReply, const char*> Cases[] = {
        {{200, ""}, "0|backend offline|Can't reach the account server"},
        {{200, "[]"}, "0|backend offline|Can't reach the account server"},
        {{500, "<html>"}, "500|backend error 500|Backend error 500"},
        {{403, R"({"error": "not yours"})"}, "403|not yours|Not yours"},
        {{429, R"({"error": "slow"})"}, "429|slow|Too many tries, wait a few minutes"},
    };
    for (const auto& [Served, Expected] : Cases)
    {
        std::string Seen;
        Service.Script("/any", Served);
        FVornBackend::PostAsClient("/any", {}, [&](int32 Status, const FJson& Reply) {
            // Appends instead of assigning, so a callback that ran twice would show up as a
            // doubled text.
            Seen += Printf("%d|%s|%s", Status, FVornBackend::ErrorText(Status, Reply),
                           FVornBackend::ClientErrorText(Status, Reply));
        });
        Settle();
        EXPECT_EQ(Seen, Expected);
    }
}

TEST_F(Backend, ATicketProvesTheAccountAndNeitherSideSeesTheOthersSecret)
{
    StoreAccount();
    Service.Model()->Accounts[0].Ban = FJson::Object({{"reason", "camping"}, {"global", true}});
    Service.Model()->Accounts[0].Mute = FJson::Object({{"expires_at", "later"}});
    const FVornBackendConfig Server = FVornBackendConfig::Load(true);

    FVornRedeemResult Redeemed;
    FVornBackend::RequestTicket("host:1", "Jo", [&](const std::string& Ticket) {
        // Sent from within the ticket's callback, so Settle has to carry both steps. Server and
        // Redeemed are captured by reference and must outlive it.
        FVornBackend::Redeem(Server, Ticket, "10.0.0.1", "Jo", [&](int32, const auto& Result) { Redeemed = Result; });
    });
    Settle();

    EXPECT_EQ(Redeemed.Account.Name, "Jo");
    EXPECT_TRUE(Redeemed.Account.bBanned && Redeemed.Account.bBanGlobal && Redeemed.bMuted && Redeemed.bHasLoadouts);
    EXPECT_EQ(Redeemed.Account.BanReason, "camping");
    EXPECT_EQ(Redeemed.MuteExpiresAt, "later");

    ASSERT_EQ(Service.GetRequests().size(), 3u);
    for (const FServedRequest& Request : Service.GetRequests())
    {
        // The path tells the sides apart. The server's key header belongs on exactly the requests
        // outside /api/client/, and the account's token in exactly the bodies of those inside it.
        const bool bFromClient = Request.Path.starts_with("/api/client/");
        EXPECT_EQ(Request.Headers.contains("X-Vorn-Key"), !bFromClient) << Request.Path;
        EXPECT_EQ(Str::Contains(Request.Body, "fake-token"), bFromClient) << Request.Path;
    }
}

TEST_F(Backend, ARedeemWithoutAnAccountIsNoAnswerAndMissingRightsAreAGuests)
{
    // A success without an account is turned into status 0. An account without rights gets 0, and
    // the 99 in a refused reply must not get through.
    const std::pair<FServedReply, std::pair<int32, int32>> Cases[] = {
        {{200, "{}"}, {0, 0}},
        {{200, R"({"account": {"id": 4}})"}, {200, 0}},
        {{404, R"({"account": {"rights": 99}})"}, {404, 1}}};
    for (const auto& [Served, StatusAndRights] : Cases)
    {
        std::pair<int32, int32> Seen{-1, -1};
        Service.Script("/api/redeem", Served);
        FVornBackend::Redeem(FVornBackendConfig::Load(true), "", "", "", [&](int32 Status, const auto& Result) {
            Seen = {Status, Result.Account.Rights};
        });
        Settle();
        EXPECT_EQ(Seen, StatusAndRights) << Served.Body;
    }
}

TEST_F(Backend, ProgressBringsBackTotalsAndEvenARefusalItsReverifyList)
{
    StoreAccount();
    const auto Report = [] {
        FVornProgressResult Answer;
        // The numbers after the batch name are id, xp, kills, deaths, playtime and realPlayers, as
        // the body checked at the end of this test shows.
        FVornBackend::ReportProgress(FVornBackendConfig::Load(true), {"B1", {{1, 20, 3, 4, 60, 2}}},
                                     [&](int32, const FVornProgressResult& Result) { Answer = Result; });
        Settle();
        return Answer;
    };

    // Of the list, the second 5 is a duplicate, 0 and -2 are not positive and "6" is text, so all
    // of them fall out; 7.9 is cut to 7. The multiplier of a refusal is ignored and stays
    // negative, which means none was given.
    Service.Script("/api/progress", {403, R"({"xpMultiplier": 2, "reverify": [5, 5, 0, -2, "6", 7.9]})"});
    const FVornProgressResult Refused = Report();
    EXPECT_THAT(Refused.Reverify, ElementsAre(5, 7));
    EXPECT_LT(Refused.XpMultiplier, 0);

    // The script served one request only, so this second report reaches the model and returns the
    // account's new total.
    EXPECT_THAT(Report().Accounts, ElementsAre(testing::Field(&FVornAccountInfo::Xp, 20)));
    EXPECT_EQ(Service.GetLastBody("/api/progress").ToString(),
              R"({"batch":"B1","updates":[{"id":1,"xp":20,"kills":3,"deaths":4,"playtime":60,"realPlayers":2}]})");
}

TEST_F(Backend, APrestigeNamesAWeaponOnlyWhenOneIsKept)
{
    StoreAccount();
    int32 Prestige = 0;
    // The empty name stands for keeping nothing, and "keep" must then be absent from the body
    // rather than empty. Both rounds succeed, which brings the account to prestige 2.
    for (const FName& Weapon : {FName(), FName("bar")})
    {
        FVornBackend::Prestige(
            FVornBackendConfig::Load(true), 1, Weapon,
            [&](bool, const FVornAccountInfo& Account, const FJson&) { Prestige = Account.Prestige; });
        Settle();
        EXPECT_EQ(Service.GetLastBody("/api/prestige").Has("keep"), !Weapon.IsNone());
    }
    EXPECT_EQ(Prestige, 2);
}

TEST_F(Backend, TheServersSettingsGiveTheXpMultiplierOnlyFromANumberInASuccess)
{
    const auto Fetch = [](const FVornBackendConfig& Server) {
        std::string Seen;
        FVornBackend::FetchSettings(Server, [&](bool bFound, float Multiplier) {
            Seen += Printf("%s %g", bFound ? "found" : "none", Multiplier);
        });
        Settle();
        return Seen;
    };
    const FVornBackendConfig Server = FVornBackendConfig::Load(true);
    Service.Model()->XpMultiplier = 2.5;
    EXPECT_EQ(Fetch(Server), "found 2.5");
    EXPECT_EQ(Service.GetLastBody("/api/settings").ToString(), "{}");

    // 1e39 is a valid JSON number but lies beyond the largest float, about 3.4e38, so it is
    // refused like the text "2". Whatever is refused gives the neutral multiplier 1.
    const std::pair<FServedReply, const char*> Cases[] = {
        {{200, R"({"xpMultiplier": 0.5})"}, "found 0.5"}, {{200, "{}"}, "none 1"},
        {{200, R"({"xpMultiplier": "2"})"}, "none 1"},    {{200, R"({"xpMultiplier": 1e39})"}, "none 1"},
        {{429, R"({"xpMultiplier": 3})"}, "none 1"},      {{403, R"({"xpMultiplier": 3})"}, "none 1"},
    };
    for (const auto& [Served, Expected] : Cases)
    {
        Service.Script("/api/settings", Served);
        EXPECT_EQ(Fetch(Server), Expected) << Served.Status << " " << Served.Body;
    }

    // Without the server's key the callback still runs, but the number of requests must not grow.
    const size_t Sent = Service.GetRequests().size();
    EXPECT_EQ(Fetch(FVornBackendConfig::Load(false)), "none 1");
    EXPECT_EQ(Service.GetRequests().size(), Sent);
}

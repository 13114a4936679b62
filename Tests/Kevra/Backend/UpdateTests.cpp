/*
 * Checks the path from a release announcement to the player's browser: versions are compared,
 * addresses are held against the hosts in the ini, and a reply is parsed into a release.
 * CheckLatest fetches that release and OpenDownload hands its address to the platform. The
 * update's state belongs to no object, so it carries over from one call to the next.
 */
#include "Backend/VornUpdate.h"
#include "Backend/VornVersion.h"
#include "Engine/Framework/Platform.h"
#include "Engine/Http/Http.h"
#include "Support/Engine/Sandbox.h"
#include "Support/Game/FakeBackend.h"

#include <gmock/gmock.h>

namespace
{
// Written in mixed case, as hosts have to match whatever their case.
constexpr const char* TrustedHostIni = "[Kevra]\n+UpdateHost=Get.Example.org\n";

// Records the addresses instead of opening them, so a test can see that a refused one never got
// here.
struct FBrowser : FPlatform
{
    bool LaunchUrl(const std::string& Url) override
    {
        Opened.push_back(Url);
        return true;
    }

    std::vector<std::string> Opened;
};
} // namespace

TEST(Update, VersionsCompareNumberByNumber)
{
    // As text "0.1.12" would sort before "0.1.9"; by number 12 beats 9. Missing parts count as 0,
    // and comparing forgives a leading space, which the validity check below does not do for a
    // trailing one.
    const std::tuple<const char*, const char*, int32> Cases[] = {
        {"0.1.12", "0.1.9", 1}, {"0.1.11", "0.1.12", -1}, {"0.1.10", " 0.1.10.0", 0}, {"0.2", "0.1.99", 1}};
    for (const auto& [A, B, Order] : Cases)
        EXPECT_EQ(VornCompareVersions(A, B), Order) << A << " " << B;

    EXPECT_TRUE(VornIsValidVersion("1"));
    EXPECT_TRUE(VornIsValidVersion(VornGetProjectVersion()));
    for (const char* Bad : {"", "1..2", "0.1.12-beta", "1.2.3.4.5", "v0.1", "0.1 ", "1234567890.1"})
        EXPECT_FALSE(VornIsValidVersion(Bad)) << Bad;
}

TEST(Update, AMismatchSaysWhoNeedsTheUpdate)
{
    EXPECT_EQ(VornVersionMismatchText("0.1.12", "0.1.11", false),
              "This server runs 0.1.12, you have 0.1.11. Download the update.");
    EXPECT_EQ(VornVersionMismatchText("0.1.10", "0.1.11", true),
              "This server runs 0.1.10, you have 0.1.11. The server needs an update.");
    // Both versions are equal by number, so neither side can be told to update.
    EXPECT_EQ(VornVersionMismatchText("0.1", "0.1.0", false), "This server runs a different version.");
    // An invalid version is not repeated in the message, as it comes from the other side.
    EXPECT_EQ(VornVersionMismatchText("^1evil", "0.1", true),
              "This server runs a different version. Download the update.");
}

TEST(Update, OnlyTheConfiguredHostsAreTrusted)
{
    const FSandbox Sandbox;
    Sandbox.UseGameIni(TrustedHostIni);
    const std::string Bucket = "https://box-" + std::string(32, 'a') + ".example.net/game.zip";
    for (const char* Url : {"https://get.example.org:443/#top", "HTTPS://GET.EXAMPLE.ORG"})
        EXPECT_TRUE(FVornUpdate::IsAllowedUrl(Url)) << Url;
    // The allowed host appears in most of these, but as fragment, subdomain label, user name or
    // behind a backslash, where it is not the host. Others fail on scheme, port or length.
    for (const std::string& Url : std::vector<std::string>{
             "", "javascript:alert(1)", "http://get.example.org/", "https://evil.test/#get.example.org",
             "https://get.example.org.evil.test/", "https://get.example.org:1@evil.test/",
             "https://evil.test\\@get.example.org", "https://get.example.org:x/",
             "https://get.example.org/" + std::string(500, 'a'), Bucket})
        EXPECT_FALSE(FVornUpdate::IsAllowedUrl(Url)) << Url;

    Sandbox.UseGameIni("[Kevra]\nUpdateBucketPrefix=box-\nUpdateBucketSuffix=.example.net");
    EXPECT_TRUE(FVornUpdate::IsAllowedUrl(Bucket));
    // The length stays at 32 and only the letters change: "g" is no hex digit.
    EXPECT_FALSE(FVornUpdate::IsAllowedUrl(Str::Replace(Bucket, "aa", "ag")));
}

TEST(Update, AReleaseNeedsAVersionAndATrustedAddress)
{
    const FSandbox Sandbox;
    Sandbox.UseGameIni(TrustedHostIni);
    // "url" is plain http, so the release takes downloadUrl. The number 1.5 becomes text, and a
    // size of 1e12 is dropped to 0 without losing the release.
    const auto Release = FVornUpdate::ParseLatest(R"({"version": 1.5, "url": "http://get.example.org/page",
        "downloadUrl": " https://get.example.org/zip", "message": " New! ", "size": 1e12})");
    ASSERT_TRUE(Release);
    EXPECT_EQ(std::tie(Release->Version, Release->Url, Release->Message, Release->Size),
              std::tuple("1.5", "https://get.example.org/zip", "New!", 0));

    for (const char* Body :
         {"null", R"({"version": "1.5", "url": "https://evil.test"})",
          R"({"version": 12, "url": "https://get.example.org"})", R"({"url": "https://get.example.org"})"})
        EXPECT_FALSE(FVornUpdate::ParseLatest(Body)) << Body;
}

TEST(Update, TheCheckRunsOnceAndOffersANewerRelease)
{
    const FSandbox Sandbox;
    FFakeBackend Service;
    // The project has to be written before the sandbox is made the current one.
    Service.WriteProject(Sandbox.GetPath(), TrustedHostIni);
    Sandbox.UseAsProject();
    Service.Model()->LatestRelease = FJson::Object({{"version", "99.0"}, {"url", "https://get.example.org/page"}});

    FVornUpdate::CheckLatest();
    FVornUpdate::CheckLatest();
    Http::Flush(60);
    EXPECT_EQ(Service.GetRequests().size(), 1u);
    EXPECT_TRUE(FVornUpdate::IsUpdateAvailable());

    FBrowser Browser;
    EXPECT_TRUE(FVornUpdate::OpenDownload(Browser));
    // An address passed in is checked as well, and Opened keeps its single entry.
    EXPECT_FALSE(FVornUpdate::OpenDownload(Browser, "https://evil.test"));
    EXPECT_THAT(Browser.Opened, testing::ElementsAre("https://get.example.org/page"));

    // The running version is no update, so this also withdraws the offer made above.
    FVornUpdate::ApplyLatest({.Version = VornGetProjectVersion()});
    EXPECT_FALSE(FVornUpdate::IsUpdateAvailable());
}

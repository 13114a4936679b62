#include "Engine/Core/Crash.h"
#include "Engine/Core/Files.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/LogFlood.h"
#include "Support/Engine/Sandbox.h"

#include <csignal>
#include <gmock/gmock.h>

TEST(Log, TextFromOutsideStaysOneHarmlessLine)
{
    const struct
    {
        const char* Written;
        const char* Logged;
    } Cases[] = {
        {"name\nError: forged\x1B[2J\u009B", "name\\x0AError: forged\\x1B[2J\\x9B"},
        {"open host?password=a -b?Name=Jo", "open host?password=***?Name=Jo"},
        {"-ServerPassword=why? not -Port=1", "-ServerPassword=*** -Port=1"},
        {"Jo: my password=mine", "Jo: my password=mine"},
    };
    for (const auto& Case : Cases)
    {
        const FSandbox Sandbox;
        Log::Info("%s", Case.Written);
        EXPECT_EQ(Sandbox.GetLog(), std::string(Case.Logged) + '\n');
    }
}

// A secret is masked to its end, wherever it stands in the line, and the rest of the line is kept.
TEST(Log, APasswordIsMaskedAndTheRestOfTheLineKept)
{
    const std::pair<const char*, const char*> Cases[] = {
        {"\"1.2.3.4?Password=x\" is not a server address (example: 1.2.3.4:28960)",
         "\"1.2.3.4?Password=***\" is not a server address (example: 1.2.3.4:28960)"},
        {"\"host?Password=a b?Name=Jo\" is not", "\"host?Password=***?Name=Jo\" is not"},
        // A quote in the password is masked with it.
        {"\"host?Password=a\"b\" is not", "\"host?Password=***\" is not"},
        {"\"h?Password=p?Key=k\" rest", "\"h?Password=***?Key=***\" rest"},
        {"\"host?Password=\" is not", "\"host?Password=***\" is not"},
        // Out of quotes, a URL's secret may hold blanks: it runs to the next option, or to the end.
        {"said \"hi\" to host?Password=x y", "said \"hi\" to host?Password=***"},
        {"Connecting to 1.2.3.4?Password=x...", "Connecting to 1.2.3.4?Password=***"},
        {"-ServerPassword=a b -Port=1 \"x\"", "-ServerPassword=*** -Port=1 \"x\""},
    };
    for (const auto& [Written, Logged] : Cases)
    {
        const FSandbox Sandbox;
        Log::Info("%s", Written);
        EXPECT_EQ(Sandbox.GetLog(), std::string(Logged) + '\n');
    }
}

TEST(Log, AFullFileIsMovedAside)
{
    const FSandbox Sandbox;
    const std::string Path = Sandbox.GetPath() + "/full.log";
    Sandbox.WriteFile("full.log", std::string(16 << 20, 'x'));

    ASSERT_TRUE(Log::OpenFile(Path));
    Log::Warning("fresh");
    EXPECT_FALSE(Log::OpenFile(Sandbox.GetPath()));

    EXPECT_THAT(*Files::LoadText(Path), testing::MatchesRegex("[-0-9]+ [:.0-9]+ Warning: fresh\n"));
    EXPECT_TRUE(Files::FileExists(Path + ".old"));
}

TEST(Log, AThrottleTellsAFloodOnceAPeriodWithItsCount)
{
    const FSandbox Sandbox;
    Log::FThrottle Throttle(60);
    for (int32 Second = 0; Second < 150; ++Second)
    {
        Throttle.Write(ELogLevel::Info, "1.2.3.4", Printf("guess %d", Second), Second);
        if (Second < 3)
            Throttle.Write(ELogLevel::Info, "5.6.7.8", "other", Second);
        Throttle.Flush(Second + 0.5);
    }
    Throttle.Flush(300);
    // Quiet for a period, a subject starts afresh.
    Throttle.Write(ELogLevel::Info, "1.2.3.4", "back", 400);
    EXPECT_EQ(Sandbox.GetLog(), "guess 0\n"
                                "other\n"
                                "guess 60 (60 times within 60 s)\n"
                                "other (2 times within 60 s)\n"
                                "guess 120 (60 times within 60 s)\n"
                                "guess 149 (29 times within 60 s)\n"
                                "back\n");
}

// A thousand hosts in five seconds: the first three are named, each with its own throttle, and the others are told in
// one line at the minute's end; then the next minute names new ones again.
TEST(Log, AFloodFromManySubjectsNamesTheFirstFewAndCountsTheRestInOneLine)
{
    const FSandbox Sandbox;
    Log::FFloodThrottle Throttle(60, 3, "other hosts");
    for (int32 Index = 0; Index < 1000; ++Index)
    {
        Throttle.Write(ELogLevel::Info, Printf("10.0.%d.%d", Index / 250, Index % 250), Printf("host %d left", Index),
                       Index * 0.005);
        Throttle.Flush(Index * 0.005);
    }
    Throttle.Write(ELogLevel::Info, "10.0.0.0", "host 0 back", 10);
    Throttle.Flush(59);
    Throttle.Flush(61);
    Throttle.Write(ELogLevel::Info, "10.9.9.9", "new", 70);
    EXPECT_EQ(Sandbox.GetLog(),
              "host 0 left\n"
              "host 1 left\n"
              "host 2 left\n"
              "host 0 back (1 times within 60 s)\n"
              "host 999 left (the last of 997 lines within 60 s about other hosts beyond the first 3)\n"
              "new\n");
}

TEST(Crash, PrintsTheContextAndABacktrace)
{
    const auto CrashNow = [] {
        Crash::InstallHandlers();
        Crash::SetContextValue("Build", "old");
        Crash::SetContextValue("Build", "1.2");
        std::raise(SIGSEGV);
    };
    EXPECT_EXIT(CrashNow(), testing::KilledBySignal(SIGSEGV), "Crash: SIGSEGV\n  Build: 1.2\n.*Test_Engine_Core");
}

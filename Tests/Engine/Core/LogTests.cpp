#include "Engine/Core/Crash.h"
#include "Engine/Core/Files.h"
#include "Engine/Core/Log.h"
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

#include "Engine/Core/Clock.h"
#include "Engine/Net/Transport/ChallengeBudget.h"
#include "Engine/Net/Url.h"
#include "Engine/World/World.h"
#include "Support/Engine/ChallengeFlood.h"
#include "Support/Engine/Program.h"
#include "UdpClient.h"

#include <gtest/gtest.h>

#include <regex>

namespace
{
struct FNetStats
{
    double Hz = 0;
    double InKBs = 0;
    double RefusedKBs = 0;
};

std::vector<FNetStats> ReadNetStats(const std::string& Output)
{
    static const std::regex Line(R"(\[netstats\] [^\n]*\(([0-9.]+) Hz\)[^\n]* in ([0-9.]+) KB/s, geweigerde verzoeken )"
                                 R"(([0-9.]+) KB/s)");
    std::vector<FNetStats> Stats;
    for (auto Match = std::sregex_iterator(Output.begin(), Output.end(), Line); Match != std::sregex_iterator();
         ++Match)
        Stats.push_back({std::stod((*Match)[1]), std::stod((*Match)[2]), std::stod((*Match)[3])});
    return Stats;
}
} // namespace

// Forged first requests need no real address: the server answers a few of them, tells of them all in its figures, and
// the match and a newcomer do not feel the rest.
TEST(HostileFlood, ANewcomerJoinsAndTheMatchGoesOnWhileSixtyFourSourcesForgeFirstRequests)
{
    FProgram Server("KevraServer", {"/Game/Maps/VornBase?VornBots=8", "-VornBotsOnly", "-VornNetStats=1"});
    const std::string Address = Server.WaitForAddress();
    ASSERT_TRUE(Server.ReadUntil(R"(\[netstats\])"));

    constexpr int32 Networks = 8;
    constexpr double PerSecond = 40000;
    FChallengeFlood Flood(MakeFloodAddresses(100, Networks, 8), FURL::Parse(Address)->Port);
    const size_t Before = ReadNetStats(Server.GetOutput()).size();
    const double Start = FPlatformTime::RealSeconds();
    for (const double End = Start + 1; FPlatformTime::RealSeconds() < End;)
        Flood.SendAtRate(PerSecond);

    FUdpClient Newcomer(Address + "?VornName=Newcomer");
    while (Newcomer.Failure.empty() && !Newcomer.World().LocalPlayerController.IsValid() &&
           FPlatformTime::RealSeconds() < Start + FProgram::PatienceSeconds)
    {
        Newcomer.Tick();
        Flood.SendAtRate(PerSecond);
    }
    const double Joined = FPlatformTime::RealSeconds() - Start - 1;
    EXPECT_TRUE(Newcomer.World().LocalPlayerController.IsValid()) << Newcomer.Failure;
    std::printf("the newcomer joined in %.2f s\n", Joined);

    // Two whole reports of the flood.
    for (const double End = FPlatformTime::RealSeconds() + 30;
         ReadNetStats(Server.GetOutput()).size() < Before + 3 && FPlatformTime::RealSeconds() < End;)
    {
        Newcomer.Tick();
        Flood.SendAtRate(PerSecond);
    }
    const double Elapsed = FPlatformTime::RealSeconds() - Start;
    const std::vector<FNetStats> Stats = ReadNetStats(Server.GetOutput());
    ASSERT_GE(Stats.size(), Before + 3);
    const double SentKBs = Flood.GetSent() * FChallengeFlood::DatagramBytes / 1024.0 / Elapsed;
    // A report's second need not be the flood's: on a loaded machine the flood comes in bursts, so the two reports are
    // weighed together.
    double InKBs = 0, RefusedKBs = 0;
    for (size_t Index = Before + 1; Index < Before + 3; ++Index)
    {
        std::printf("%.0f Hz, in %.1f KB/s, refused %.1f KB/s, sent %.1f KB/s\n", Stats[Index].Hz, Stats[Index].InKBs,
                    Stats[Index].RefusedKBs, SentKBs);
        InKBs += Stats[Index].InKBs / 2;
        RefusedKBs += Stats[Index].RefusedKBs / 2;
        EXPECT_LE(Stats[Index].RefusedKBs, Stats[Index].InKBs);
        // Generous, for a loaded machine: answering every request cost it most of its frames.
        EXPECT_GE(Stats[Index].Hz, 30);
    }
    EXPECT_GE(InKBs, SentKBs / 2);
    EXPECT_GE(RefusedKBs, SentKBs / 2);
    // The spare answers, and each network its allowance.
    const double Spare = FChallengeBudget::SpareAnswersAtOnce + FChallengeBudget::SpareAnswersPerSecond * Elapsed;
    const double Allowance =
        FChallengeBudget::AnswersPerBlockAtOnce + FChallengeBudget::AnswersPerBlockPerSecond * Elapsed;
    EXPECT_LE(Flood.CountAnswers(), Spare + Networks * Allowance);
    EXPECT_TRUE(Newcomer.HearsFromServer()) << Newcomer.Failure;
}

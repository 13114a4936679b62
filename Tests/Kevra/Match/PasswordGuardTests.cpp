#include "Engine/Core/Text.h"
#include "Match/VornPasswordGuard.h"

#include <gmock/gmock.h>

namespace
{
const std::string Free;

std::string KeptOut(int32 Seconds)
{
    return Printf("Too many wrong passwords: try again in %d s", Seconds);
}

// A guesser who is never right: the refusal, or nothing when his wrong password was looked at.
std::string Guess(FVornPasswordGuard& Guard, const std::string& Host, double Now)
{
    const std::optional<std::string> Lockout = Guard.FindLockout(Host, Now);
    if (!Lockout)
        Guard.NoteWrongPassword(Host, Now);
    return Lockout.value_or(Free);
}

struct FStep
{
    const char* Host;
    double Now;
    std::string Answer;
};

void Play(FVornPasswordGuard& Guard, std::span<const FStep> Steps)
{
    for (const FStep& Step : Steps)
        EXPECT_EQ(Guess(Guard, Step.Host, Step.Now), Step.Answer) << Step.Host << " at " << Step.Now;
}

std::vector<std::string> Addresses(int32 Count, const char* Format)
{
    std::vector<std::string> Hosts;
    for (int32 Index = 0; Index < Count; ++Index)
        Hosts.push_back(Printf(Format, Index / 250, Index % 250 + 2));
    return Hosts;
}

std::vector<std::string> LinesWith(const std::vector<std::string>& Lines, std::string_view Text)
{
    std::vector<std::string> Found;
    std::ranges::copy_if(Lines, std::back_inserter(Found),
                         [&](const std::string& Line) { return Str::Contains(Line, Text); });
    return Found;
}
} // namespace

TEST(PasswordGuard, AnAddressIsKeptOutAfterFiveWrongGuessesHoweverSlowlyAndLongerEachTime)
{
    FVornPasswordGuard Guard;
    const FStep Steps[] = {
        // One a minute is as many as five in a few seconds.
        {"1.2.3.4", 0, Free},   {"1.2.3.4", 61, Free},           {"1.2.3.4", 122, Free},         {"1.2.3.4", 183, Free},
        {"1.2.3.4", 244, Free}, {"1.2.3.4", 244.5, KeptOut(60)}, {"1.2.3.4", 303.2, KeptOut(1)}, {"9.9.9.9", 250, Free},
        {"1.2.3.4", 304, Free}, {"1.2.3.4", 305, Free},          {"1.2.3.4", 306, Free},         {"1.2.3.4", 307, Free},
        {"1.2.3.4", 308, Free}, {"1.2.3.4", 308, KeptOut(120)},
    };
    Play(Guard, Steps);
}

TEST(PasswordGuard, AMistyperWaitsAMinuteAtMostAndTheRightPasswordForgetsHisGuesses)
{
    FVornPasswordGuard Guard;
    for (double Now = 10; Now < 15; ++Now)
        EXPECT_EQ(Guess(Guard, "5.6.7.8", Now), Free);
    EXPECT_EQ(Guess(Guard, "5.6.7.8", 14.5), KeptOut(60));
    EXPECT_FALSE(Guard.FindLockout("5.6.7.8", 74));
    Guard.NoteRightPassword("5.6.7.8");
    for (double Now = 100; Now < 104; ++Now)
        EXPECT_EQ(Guess(Guard, "5.6.7.8", Now), Free);
    EXPECT_EQ(Guess(Guard, "5.6.7.8", 105), Free);
    EXPECT_EQ(Guess(Guard, "5.6.7.8", 105), KeptOut(60));
}

TEST(PasswordGuard, TheAddressesOfOneNetworkShareOneAllowance)
{
    FVornPasswordGuard Guard;
    const std::vector<std::string> Hosts = Addresses(249, "127.%d.0.%d");
    // Every address is asked once: a network's lockout keeps out only those of its addresses that have guessed wrong.
    for (int32 Index = 0; Index < Num(Hosts); ++Index)
        EXPECT_EQ(Guess(Guard, Hosts[Index], 0.1 * Index), Free) << Hosts[Index];
    // Ten wrong guesses of the network kept it out for a minute; the guesses since then keep it out again at once.
    EXPECT_EQ(Guess(Guard, Hosts[0], 30), KeptOut(31));
    EXPECT_EQ(Guess(Guard, Hosts[1], 61), Free);
    EXPECT_EQ(Guess(Guard, Hosts[0], 62), KeptOut(119));
    for (const std::string& Host : Hosts)
        EXPECT_EQ(Guess(Guard, Host, 70), KeptOut(111)) << Host;

    // A player of the network who has not guessed wrong is asked for his password; a wrong one marks him.
    EXPECT_FALSE(Guard.FindLockout("127.0.0.251", 71));
    Guard.NoteWrongPassword("127.0.0.251", 71);
    EXPECT_EQ(Guard.FindLockout("127.0.0.251", 71), KeptOut(110));
    // Another network is not kept out by it.
    EXPECT_EQ(Guess(Guard, "127.0.1.2", 71), Free);
}

TEST(PasswordGuard, WrongGuessesAreForgottenOneInTwoHoursAndLockoutsAfterADayOfSilence)
{
    FVornPasswordGuard Guard;
    std::vector<FStep> Steps;
    const auto Add = [&](const char* Host, double Now, int32 Count, std::string Last) {
        for (int32 Index = 0; Index < Count; ++Index)
            Steps.push_back({Host, Now, Free});
        Steps.push_back({Host, Now, std::move(Last)});
    };
    for (const char* Host : {"1.2.3.4", "5.6.7.8"})
    {
        Add(Host, 0, 3, Free);
        // One of the four is forgotten.
        Add(Host, 7201, 1, Free);
        Add(Host, 7201, 0, KeptOut(60));
    }
    // The lockout ended at 7261: who comes back, however much later within a day of his last wrong guess, is kept out
    // twice as long; a day later he starts afresh.
    Add("1.2.3.4", 7361, 5, KeptOut(120));
    Add("5.6.7.8", 7201 + 24 * 3600 - 60, 5, KeptOut(120));
    Add("1.2.3.4", 7361 + 120 + 24 * 3600 + 1, 5, KeptOut(60));
    Play(Guard, Steps);
}

TEST(PasswordGuard, NetworksAreTheSlash24OfAnIPv4Address)
{
    const std::pair<const char*, const char*> Cases[] = {
        {"1.2.3.4", "1.2.3.0/24"},
        {"127.0.0.250", "127.0.0.0/24"},
        {"10.200.30.04", "10.200.30.0/24"},
        {"::1", "::1"},
        {"1.2.3", "1.2.3"},
        {"1.2.3.4.5", "1.2.3.4.5"},
        {"256.1.1.1", "256.1.1.1"},
        {"-1.2.3.4", "-1.2.3.4"},
        {"1.2.3.4x", "1.2.3.4x"},
        {"1..3.4", "1..3.4"},
        {"", ""},
    };
    for (const auto& [Host, Network] : Cases)
        EXPECT_EQ(FVornPasswordGuard::GetNetwork(Host), Network) << Host;
}

// How many passwords a guesser gets looked at from many addresses in a window: fewer than the 17,576 that it takes to
// try every password of three letters. Each address guesses every 15 s, about as fast as a server answers 249 of them,
// or every 20 s, which is slower than a minute's five.
TEST(PasswordGuard, AShortPasswordLastsDaysAgainstOneNetworkAndHoursAgainstMany)
{
    // A patient guesser, told to wait S seconds, waits that many times S before he guesses again, so that his lockouts
    // are long over when he comes back.
    const struct
    {
        const char* Format;
        double Hours;
        double SecondsBetween;
        double Patience;
    } Cases[] = {{"127.%d.0.%d", 48, 15, 0},   {"127.%d.%d.1", 6, 15, 0},   {"127.%d.%d.1", 6, 20, 0},
                 {"127.%d.0.%d", 48, 15, 3.5}, {"127.%d.%d.1", 6, 15, 3.5}, {"127.%d.%d.1", 6, 15, 1.5}};
    for (const auto& Case : Cases)
    {
        FVornPasswordGuard Guard;
        const std::vector<std::string> Hosts = Addresses(249, Case.Format);
        std::vector<double> NextTry(Hosts.size(), 0);
        int32 Checked = 0;
        for (double Now = 0; Now < Case.Hours * 3600; Now += Case.SecondsBetween)
        {
            for (size_t Index = 0; Index < Hosts.size(); ++Index)
            {
                if (Now < NextTry[Index])
                    continue;
                const std::string Answer = Guess(Guard, Hosts[Index], Now);
                Checked += Answer.empty();
                if (int32 Seconds = 0;
                    Case.Patience > 0 &&
                    std::sscanf(Answer.c_str(), "Too many wrong passwords: try again in %d s", &Seconds) == 1)
                    NextTry[Index] = Now + Case.Patience * Seconds;
            }
            Guard.Flush(Now);
        }
        EXPECT_LT(Checked, 17576) << Case.Format << " every " << Case.SecondsBetween << " s, patience "
                                  << Case.Patience;
        std::printf("%s every %.0f s, patience %.1f: %d guesses checked in %.0f h\n", Case.Format, Case.SecondsBetween,
                    Case.Patience, Checked, Case.Hours);
    }
}

TEST(PasswordGuard, TheLogSaysOnceAMinuteHowManyGuessesWereRefusedFromHowManyAddresses)
{
    std::vector<std::string> Lines;
    const Log::FListener Listener([&](ELogLevel, const std::string& Line) { Lines.push_back(Line); });
    FVornPasswordGuard Guard;
    const std::vector<std::string> Hosts = Addresses(249, "127.%d.0.%d");
    Guard.Flush(0);
    for (double Now = 0; Now <= 120; ++Now)
    {
        for (const std::string& Host : Hosts)
            Guess(Guard, Host, Now);
        Guard.Flush(Now);
    }
    // At 0 s every address is asked once; then all are refused until the network's lockout ends at 60 s, when one
    // more is asked and keeps it out again until 180 s.
    EXPECT_THAT(LinesWith(Lines, "logins refused"),
                testing::ElementsAre("[login] last 60 s: 14939 logins refused unchecked for too many wrong passwords "
                                     "(from 249 addresses, 1 networks), 250 wrong passwords checked; remembered: 249 "
                                     "addresses, 1 networks",
                                     "[login] last 60 s: 14940 logins refused unchecked for too many wrong passwords "
                                     "(from 249 addresses, 1 networks), 0 wrong passwords checked; remembered: 249 "
                                     "addresses, 1 networks"));
    EXPECT_THAT(LinesWith(Lines, "gave 10 wrong passwords"),
                testing::ElementsAre(testing::EndsWith("kept out for 60 s"), testing::EndsWith("kept out for 120 s")));
}

TEST(PasswordGuard, AFloodOfAddressesIsRememberedOnlyUpToABound)
{
    std::vector<std::string> Lines;
    const Log::FListener Listener([&](ELogLevel, const std::string& Line) { Lines.push_back(Line); });
    FVornPasswordGuard Guard;
    Guard.Flush(0);
    for (int32 Index = 0; Index < 20000; ++Index)
        Guard.NoteWrongPassword(Printf("10.%d.%d.1", Index / 256, Index % 256), 1);
    Guard.Flush(60);
    EXPECT_THAT(LinesWith(Lines, "remembered: "),
                testing::ElementsAre(testing::EndsWith("remembered: 16384 addresses, 4096 networks")));
}

// The memory fills with others after a host was kept out: the host stays kept out while any other may make room, and
// when all of them are kept out, the one whose lockout ends first goes.
TEST(PasswordGuard, AHostKeptOutStaysKeptOutWhenTheMemoryFillsWithOthers)
{
    // Each of the hosts gives that many wrong guesses at the time.
    struct FFlood
    {
        std::vector<std::string> Hosts;
        int32 Guesses;
        double Now;
    };
    // 16,500 addresses of 66 networks, and 4,100 networks of one address each.
    const std::vector<std::string> Many = Addresses(16500, "10.0.%d.%d"), Networks = Addresses(4100, "10.%d.%d.1");
    const auto First = [](const std::vector<std::string>& Hosts, int32 Count, int32 From = 0) {
        return std::vector(Hosts.begin() + From, Hosts.begin() + From + Count);
    };
    // An address kept out for a minute, and then for two; a network the same, for the address that guessed once.
    const std::vector<FFlood> Address = {{{"1.2.3.4"}, 5, 0}}, Address2 = {{{"1.2.3.4"}, 5, 0}, {{"1.2.3.4"}, 5, 61}},
                              Network = {{{"1.2.3.5"}, 1, 0}, {{"1.2.3.4"}, 9, 0}},
                              Network2 = {{{"1.2.3.5"}, 1, 0}, {{"1.2.3.4"}, 9, 0}, {{"1.2.3.4"}, 10, 61}};
    const auto With = [](std::vector<FFlood> Floods, const std::vector<FFlood>& More) {
        Floods.insert(Floods.end(), More.begin(), More.end());
        return Floods;
    };
    const struct
    {
        const char* What;
        std::vector<FFlood> Floods;
        std::string Host;
        double Now;
        std::string Answer;
    } Cases[] = {
        {"an address among others that guessed once", With(Address, {{Many, 1, 1}}), "1.2.3.4", 10, KeptOut(50)},
        // Kept out twice, it guessed before the others, but its lockout ends after theirs.
        {"an address among others that are all kept out",
         With(Address2, {{First(Many, 16383), 5, 62}, {{"9.9.9.9"}, 1, 63}}), "1.2.3.4", 71, KeptOut(110)},
        {"the other whose lockout ends first, in its place",
         With(Address2, {{{Many[0]}, 5, 62}, {First(Many, 16382, 1), 5, 62.5}, {{"9.9.9.9"}, 1, 63}}), Many[0], 71,
         Free},
        // Once its lockout is over, it is the quietest and goes first: five more keep it out for a minute again.
        {"an address whose lockout is over",
         With(Address, {{{"5.6.7.8"}, 5, 50}, {Many, 1, 100}, {{"1.2.3.4"}, 5, 101}}), "1.2.3.4", 101, KeptOut(60)},
        {"an address kept out beside one whose lockout is over", With(Address, {{{"5.6.7.8"}, 5, 50}, {Many, 1, 100}}),
         "5.6.7.8", 101, KeptOut(9)},
        {"a network among others that guessed once", With(Network, {{Networks, 1, 1}}), "1.2.3.5", 10, KeptOut(50)},
        {"a network among others that are all kept out",
         With(Network2, {{First(Networks, 4095), 10, 62}, {{"9.9.9.9"}, 1, 63}}), "1.2.3.5", 71, KeptOut(110)},
        {"a network kept out beside one whose lockout is over",
         With(Network, {{{"5.6.7.5"}, 1, 50}, {{"5.6.7.4"}, 9, 50}, {Networks, 1, 100}}), "5.6.7.5", 101, KeptOut(9)},
    };
    for (const auto& Case : Cases)
    {
        FVornPasswordGuard Guard;
        for (const FFlood& Flood : Case.Floods)
            for (const std::string& Host : Flood.Hosts)
                for (int32 Guess = 0; Guess < Flood.Guesses; ++Guess)
                    Guard.NoteWrongPassword(Host, Flood.Now);
        EXPECT_EQ(Guard.FindLockout(Case.Host, Case.Now).value_or(Free), Case.Answer) << Case.What;
    }
}

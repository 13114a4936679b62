#include "Backend/VornVersion.h"
#include "Engine/Core/Clock.h"
#include "Engine/Core/Text.h"
#include "Engine/Net/Url.h"
#include "Engine/World/World.h"
#include "Game/VornPlayerController.h"
#include "Support/Engine/BareClients.h"
#include "Support/Engine/Program.h"
#include "UdpClient.h"

#include <gmock/gmock.h>

#include <set>
#include <thread>

using testing::Each;
using testing::StartsWith;

namespace
{
constexpr const char* KeptOut = "Too many wrong passwords: try again in ";

int32 GetPort(FProgram& Server)
{
    return FURL::Parse(Server.WaitForAddress())->Port;
}

std::vector<std::string> GetFailures(const FBareClients& Clients)
{
    std::vector<std::string> Failures;
    for (const FBareClients::FClient& Client : Clients.GetClients())
        Failures.push_back(Client.Failure);
    return Failures;
}

// A byte below a space, DEL, or a character of the second control block, any of which could forge or hide a line.
bool HoldsControl(std::string_view Text)
{
    return std::ranges::any_of(Str::ToUtf32(Text), [](char32_t C) { return C < 0x20 || (C >= 0x7F && C < 0xA0); });
}

int32 CountLinesWith(const std::string& Output, std::string_view Text)
{
    const std::vector<std::string> Lines = Str::SplitLines(Output);
    return static_cast<int32>(
        std::ranges::count_if(Lines, [&](const std::string& Line) { return Str::Contains(Line, Text); }));
}
using FGuessers = std::vector<std::unique_ptr<FBareClients>>;

// One socket for each address.
FGuessers MakeGuessers(const std::vector<std::string>& Addresses, int32 Guesses)
{
    FGuessers Guessers;
    for (const std::string& Address : Addresses)
        Guessers.push_back(std::make_unique<FBareClients>(Address, Guesses, VornGetProjectVersion()));
    return Guessers;
}

// "127.0.0.2" to "127.0.0.250": one network.
std::vector<std::string> AddressesOf(const std::string& Network, int32 Count)
{
    std::vector<std::string> Addresses;
    for (int32 Last = 2; Last < 2 + Count; ++Last)
        Addresses.push_back(Printf("%s.%d", Network, Last));
    return Addresses;
}

// Each address guesses once, a few of them at a time, as fast as the server answers: the answers, in order.
std::vector<std::string> GuessOnceFromEach(FGuessers& Guessers, int32 Port, int32 AtOnce = 8)
{
    std::vector<std::string> Answers(Guessers.size());
    std::vector<std::pair<size_t, int32>> Open;
    size_t Next = 0;
    for (const double End = FPlatformTime::RealSeconds() + 60;
         (Next < Guessers.size() || !Open.empty()) && FPlatformTime::RealSeconds() < End;)
    {
        for (; Num(Open) < AtOnce && Next < Guessers.size(); ++Next)
            Open.emplace_back(Next, Guessers[Next]->Connect(Port, Printf("?Password=guess%d", Next)));
        std::erase_if(Open, [&](const std::pair<size_t, int32>& Guess) {
            FBareClients& Guesser = *Guessers[Guess.first];
            Guesser.Service(0);
            const FBareClients::FClient& Client = Guesser.GetClients()[Guess.second];
            Answers[Guess.first] = Client.bJoined ? "joined" : Client.Failure;
            return Client.bJoined || Client.bClosed;
        });
    }
    return Answers;
}
} // namespace

// A network of 249 addresses, and ten of 25, guess from every address once and are asked each time: then all of them
// are kept out, while a player of the same network who has not guessed gets in.
TEST(HostileClients, TheAddressesOfANetworkShareOneAllowanceOfPasswordGuesses)
{
    FProgram Server("KevraServer", {"-ServerPassword=Sesame"});
    const int32 Port = GetPort(Server);
    std::vector<std::string> Addresses = AddressesOf("127.0.0", 249);
    for (int32 Network = 1; Network <= 10; ++Network)
        std::ranges::copy(AddressesOf(Printf("127.%d.0", Network), 25), std::back_inserter(Addresses));
    FGuessers Guessers = MakeGuessers(Addresses, 4);

    EXPECT_THAT(GuessOnceFromEach(Guessers, Port), Each(std::string("Wrong server password")));
    EXPECT_THAT(GuessOnceFromEach(Guessers, Port), Each(StartsWith(KeptOut)));

    FBareClients Player("127.0.0.251", 1, VornGetProjectVersion());
    Player.Connect(Port, "?Password=sesame");
    FBareClients Stranger("127.20.0.2", 1, VornGetProjectVersion());
    Stranger.Connect(Port, "?Password=barley");
    ASSERT_TRUE(Player.ServiceUntilSettled(20) && Stranger.ServiceUntilSettled(20));
    EXPECT_EQ(Player.CountJoined(), 1) << Player.GetClients()[0].Failure;
    EXPECT_EQ(Stranger.GetClients()[0].Failure, "Wrong server password");

    const std::string Output = Server.GetOutput();
    // Eleven networks kept out, in a line or two.
    EXPECT_EQ(CountLinesWith(Output, "network 127.0.0.0/24 gave 10 wrong passwords"), 1) << Output;
    EXPECT_LE(CountLinesWith(Output, "gave 10 wrong passwords"), 2) << Output;
}

// A wrong password from each of 300 addresses of three networks: the log names the first ten to leave, and not the
// others, whose departures it counts in a line at the minute's end.
TEST(HostileClients, GuessesFromManyAddressesWriteAFewLines)
{
    FProgram Server("KevraServer", {"-ServerPassword=Sesame"});
    const int32 Port = GetPort(Server);
    std::vector<std::string> Addresses;
    for (int32 Network = 30; Network < 33; ++Network)
        std::ranges::copy(AddressesOf(Printf("127.%d.0", Network), 100), std::back_inserter(Addresses));
    FGuessers Guessers = MakeGuessers(Addresses, 1);
    EXPECT_THAT(GuessOnceFromEach(Guessers, Port), Each(std::string("Wrong server password")));

    const std::string Output = Server.GetOutput();
    EXPECT_EQ(CountLinesWith(Output, " left: Wrong server password"), 10) << Output;
    EXPECT_LE(Num(Str::SplitLines(Output)), 40) << Output;
}

// Not part of the suite, for the figures of an attack that runs as long as a real one takes to get going: how many
// guesses the server looks at in 150 s from 249 addresses of one network and of 249 networks, each address guessing as
// fast as it is answered, or once in 20 s.
TEST(HostileClients, DISABLED_GuessesCheckedIn150Seconds)
{
    const std::vector<std::string> Layouts[] = {AddressesOf("127.0.0", 249), [] {
                                                    std::vector<std::string> Spread;
                                                    for (int32 Network = 0; Network < 249; ++Network)
                                                        Spread.push_back(Printf("127.1.%d.2", Network));
                                                    return Spread;
                                                }()};
    for (const std::vector<std::string>& Addresses : Layouts)
        for (const double SecondsBetween : {0.0, 20.0})
        {
            FProgram Server("KevraServer", {"-ServerPassword=Sesame"});
            const int32 Port = GetPort(Server);
            FGuessers Guessers = MakeGuessers(Addresses, 8);
            std::vector<double> NextTime(Guessers.size());
            std::vector<int32> Open(Guessers.size(), -1);
            int32 Checked = 0, Refused = 0, InFlight = 0;
            for (const double End = FPlatformTime::RealSeconds() + 150; FPlatformTime::RealSeconds() < End;)
                for (size_t Index = 0; Index < Guessers.size(); ++Index)
                {
                    const double Now = FPlatformTime::RealSeconds();
                    if (Open[Index] < 0 && Now >= NextTime[Index] && InFlight < 32)
                        Open[Index] = Guessers[Index]->Connect(Port, "?Password=guess"), ++InFlight;
                    if (Open[Index] < 0)
                        continue;
                    Guessers[Index]->Service(0);
                    const FBareClients::FClient& Client = Guessers[Index]->GetClients()[Open[Index]];
                    if (!Client.bClosed && !Client.bJoined)
                        continue;
                    Checked += Client.Failure == "Wrong server password";
                    Refused += Client.Failure.starts_with(KeptOut);
                    Open[Index] = -1, --InFlight;
                    NextTime[Index] = Now + SecondsBetween;
                }
            std::printf("%s .. %s, a guess each %.0f s: %d checked, %d refused\n", Addresses.front().c_str(),
                        Addresses.back().c_str(), SecondsBetween, Checked, Refused);
            const std::string Output = Server.GetOutput();
            for (const std::string& Line : Str::SplitLines(Output))
                if (Str::Contains(Line, "[login] last"))
                    std::printf("  %s\n", Line.c_str());
        }
}

// Not part of the suite, for the figures: an address is told to wait a minute, then 16,500 others of 66 networks guess
// once each, which more than fills the memory of the guard. Is the first still kept out, and, once its minute is over,
// kept out twice as long after five more? How many lines did the log take for it all, the minute's lines among them?
TEST(HostileClients, DISABLED_AnAddressKeptOutStaysSoWhileManyOthersGuess)
{
    FProgram Server("KevraServer", {"-ServerPassword=Sesame"});
    const int32 Port = GetPort(Server);
    const double Start = FPlatformTime::RealSeconds();
    FGuessers First = MakeGuessers({"127.200.0.2"}, 16);
    const auto GuessFirst = [&] {
        std::vector<std::string> Answers;
        for (int32 Guess = 0; Guess < 6; ++Guess)
            Answers.push_back(GuessOnceFromEach(First, Port).front());
        return Answers;
    };
    std::printf("first: %s\n", Str::Join(GuessFirst(), " | ").c_str());

    const int32 LinesBefore = Num(Str::SplitLines(Server.GetOutput()));
    const size_t BytesBefore = Server.GetOutput().size();
    // Taken from the networks in turn, so that many can guess at once.
    std::vector<std::string> Addresses;
    for (int32 Last = 2; Last < 252; ++Last)
        for (int32 Network = 0; Network < 66; ++Network)
            Addresses.push_back(Printf("127.40.%d.%d", Network, Last));
    FGuessers Guessers = MakeGuessers(Addresses, 4);
    const double FloodStart = FPlatformTime::RealSeconds();
    // A handshake that a loaded machine lets time out is tried again, so that every address is checked once.
    int32 Checked = 0;
    for (int32 Pass = 0; Pass < 4 && !Guessers.empty(); ++Pass)
    {
        const std::vector<std::string> Answers = GuessOnceFromEach(Guessers, Port, 128);
        FGuessers Again;
        for (size_t Index = 0; Index < Answers.size(); ++Index)
            if (Answers[Index] == "Wrong server password")
                ++Checked;
            else
                Again.push_back(std::move(Guessers[Index]));
        Guessers = std::move(Again);
    }
    std::printf("%d addresses guessed in %.1f s: %d checked\n", Num(Addresses),
                FPlatformTime::RealSeconds() - FloodStart, Checked);
    std::printf("first, at once: %s\n", GuessOnceFromEach(First, Port).front().c_str());

    // Past its lockout, and past the minute's lines.
    while (FPlatformTime::RealSeconds() < Start + 65)
        std::this_thread::sleep_for(std::chrono::milliseconds(500));
    std::printf("first, after its minute: %s\n", Str::Join(GuessFirst(), " | ").c_str());
    const std::string Output = Server.GetOutput();
    const std::vector<std::string> Lines = Str::SplitLines(Output);
    std::printf("log since the flood began: %d lines, %zu bytes\n", Num(Lines) - LinesBefore,
                Output.size() - BytesBefore);
    for (int32 Index = LinesBefore; Index < Num(Lines); ++Index)
        if (!Lines[Index].ends_with(" left: Wrong server password"))
            std::printf("  %s\n", Lines[Index].c_str());
}

// A program that guesses as fast as the server answers, eight guesses at a time, as the fastest attack from one
// address runs.
TEST(HostileClients, AnAddressThatGuessesThePasswordIsKeptOutWhileAnotherGetsIn)
{
    FProgram Server("KevraServer", {"-ServerPassword=Sesame"});
    const int32 Port = GetPort(Server);
    FBareClients Guesser("127.0.0.1", 64, VornGetProjectVersion());
    int32 Guesses = 0;
    // Some 150 guesses, however slowly a loaded machine or a sanitizer build answers them.
    for (const double End = FPlatformTime::RealSeconds() + 30; Guesses < 150 && FPlatformTime::RealSeconds() < End;)
    {
        const auto IsOpen = [](const FBareClients::FClient& Client) { return !Client.bClosed && !Client.bJoined; };
        while (std::ranges::count_if(Guesser.GetClients(), IsOpen) < 8)
            Guesser.Connect(Port, Printf("?Password=guess%d", Guesses++));
        Guesser.Service(0.002);
    }
    ASSERT_TRUE(Guesser.ServiceUntilSettled(20));
    std::vector<std::string> Answers = GetFailures(Guesser);
    ASSERT_GT(Guesses, 100);
    EXPECT_EQ(std::ranges::count(Answers, "Wrong server password"), 5);
    std::erase(Answers, "Wrong server password");
    EXPECT_THAT(Answers, Each(StartsWith(KeptOut)));

    // The right password is not even looked at from there...
    const int32 Right = Guesser.Connect(Port, "?Password=sesame");
    ASSERT_TRUE(Guesser.ServiceUntilSettled(20));
    EXPECT_THAT(Guesser.GetClients()[Right].Failure, StartsWith(KeptOut));
    // ...but from anywhere else it gets in at once, in any case of its letters.
    FBareClients Player("127.0.0.2", 1, VornGetProjectVersion());
    Player.Connect(Port, "?Password=SESAME");
    ASSERT_TRUE(Player.ServiceUntilSettled(20));
    EXPECT_EQ(Player.CountJoined(), 1) << Player.GetClients()[0].Failure;

    // One line says that the address is kept out; the refusals are counted in a line a minute.
    const std::string Output = Server.GetOutput();
    EXPECT_LE(CountLinesWith(Output, "127.0.0.1"), 4) << Output;
    EXPECT_EQ(CountLinesWith(Output, "kept out for 60 s"), 1) << Output;
}

TEST(HostileClients, OneAddressHoldsNoMoreThanItsShareOfTheSlots)
{
    const struct
    {
        std::vector<std::string> Arguments;
        int32 Share;
    } Cases[] = {{{}, 4}, {{"-MaxPlayersPerAddress=6"}, 6}};
    for (const auto& Case : Cases)
    {
        FProgram Server("KevraServer", Case.Arguments);
        const int32 Port = GetPort(Server);
        // Made-up players from one socket, each one in as soon as the last one is.
        FBareClients Crowd("127.0.0.1", 40, VornGetProjectVersion());
        for (int32 Count = 0; Count < 30; ++Count)
        {
            Crowd.Connect(Port, Printf("?VornName=Fake%d", Count));
            ASSERT_TRUE(Crowd.ServiceUntilSettled(20));
        }
        EXPECT_EQ(Crowd.CountJoined(), Case.Share);
        std::vector<std::string> Refusals = GetFailures(Crowd);
        std::erase(Refusals, "");
        EXPECT_EQ(Num(Refusals), 30 - Case.Share);
        EXPECT_THAT(Refusals, Each(Printf("This server takes at most %d players from one address", Case.Share)));

        FBareClients Player("127.0.0.2", 1, VornGetProjectVersion());
        Player.Connect(Port, "?VornName=Real");
        ASSERT_TRUE(Player.ServiceUntilSettled(20));
        EXPECT_EQ(Player.CountJoined(), 1) << Player.GetClients()[0].Failure;
    }
}

// What a changed client can send as a chat line, which no keyboard types.
TEST(HostileClients, ChatLinesOfAnyBytesReachTheLogAndTheOthersWithoutAControlByte)
{
    const std::string Hostile[] = {"x\nFORGED\r\x1b[2J",
                                   std::string("a\0b", 3),
                                   "\x7f\x01\x08\tbell\x07",
                                   "\x1b]0;title\x07",
                                   "next\xc2\x85line\xc2\x9b"
                                   "31m",
                                   "\xc0\x8aoverlong",
                                   "\xed\xa0\x80half",
                                   "\xff\xfe\xc3(\xe2\x82",
                                   "%s%n%999999d",
                                   std::string(20000, 'A'),
                                   "a" + std::string(60, ' ') + "\n\n\n",
                                   "\r\n[chat] SERVER: restarting"};
    FProgram Server("KevraServer", {});
    const std::string Address = Server.WaitForAddress();
    FUdpClient Listener(Address + "?VornName=Lis");
    ASSERT_TRUE(Listener.Join()) << Listener.Failure;
    // A line each 0.7 s is all that the server hears from one player: each speaks once a round, with room for a
    // loaded machine.
    std::vector<std::unique_ptr<FUdpClient>> Speakers;
    for (int32 Count = 0; Count < 3; ++Count)
    {
        Speakers.push_back(std::make_unique<FUdpClient>(Printf("%s?VornName=Mal%d", Address, Count)));
        ASSERT_TRUE(Speakers.back()->Join()) << Speakers.back()->Failure;
    }
    const auto ControllerOf = [](const FUdpClient& Client) {
        return Cast<AVornPlayerController>(Client.World().LocalPlayerController.Get());
    };
    // The chat box keeps only its last few lines.
    std::set<std::string> Heard;
    const auto TickAll = [&] {
        Listener.Tick();
        for (const auto& Speaker : Speakers)
            Speaker->Tick();
        for (const FVornChatLine& Line : ControllerOf(Listener)->ChatLines)
            if (Str::Contains(Line.Text, ": L"))
                Heard.insert(Line.Text);
    };

    for (int32 Sent = 0; Sent < Num(Hostile);)
    {
        for (const auto& Speaker : Speakers)
            if (Sent < Num(Hostile))
                ControllerOf(*Speaker)->ServerSay(Printf("L%d ", Sent) + Hostile[Sent], false), ++Sent;
        for (const double Next = FPlatformTime::RealSeconds() + 1.5; FPlatformTime::RealSeconds() < Next;)
            TickAll();
    }
    for (const double End = FPlatformTime::RealSeconds() + 10;
         Num(Heard) < Num(Hostile) && FPlatformTime::RealSeconds() < End;)
        TickAll();
    EXPECT_EQ(Num(Heard), Num(Hostile));
    for (const std::string& Line : Heard)
    {
        EXPECT_EQ(Line, Str::MakeValidUtf8(Line));
        EXPECT_FALSE(HoldsControl(Line)) << Line;
    }

    const std::string Output = Server.GetOutput();
    EXPECT_EQ(Output, Str::MakeValidUtf8(Output));
    for (const std::string& Line : Str::Split(Output, "\n"))
        EXPECT_FALSE(HoldsControl(Line)) << Line;
    EXPECT_EQ(CountLinesWith(Output, "[chat] Mal"), Num(Hostile));
    EXPECT_EQ(CountLinesWith(Output, "FORGED"), 1);
    EXPECT_EQ(CountLinesWith(Output, "SERVER: restarting"), 1);
    EXPECT_TRUE(Listener.HearsFromServer()) << Listener.Failure;
}

/*
 * Runs the real server program, and in two tests the client program too, and judges it by its exit
 * code, its output, its CPU time and what it sends over real loopback sockets. A network test
 * starts the server, waits for its address and joins with an FUdpClient in this process, while raw
 * sockets or bare clients send junk and unfinished handshakes beside it. That client moves only
 * while the test ticks it, so a long loop has to tick it along. The last two tests start no server
 * and look at the libraries and symbols of the program instead.
 */
#include "Engine/Core/Clock.h"
#include "Engine/Core/Files.h"
#include "Engine/Core/Ini.h"
#include "Engine/Core/Text.h"
#include "Engine/Framework/Engine.h"
#include "Engine/Framework/GameModule.h"
#include "Engine/Net/NetDriver.h"
#include "Engine/World/World.h"
#include "Support/Engine/BareClients.h"
#include "Support/Engine/Program.h"
#include "UdpClient.h"

#include <gmock/gmock.h>

#include <arpa/inet.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <random>

using testing::HasSubstr;
using testing::Not;

namespace
{
// A plain UDP socket on the loopback address, with which a test sends whatever bytes it likes and
// reads a datagram exactly as it arrived. It owns its descriptor and occupies its port for as long
// as it lives.
class FRawSocket : FNonCopyable
{
public:
    FRawSocket()
    {
        // Port 0 lets the system pick a free one, so tests that run side by side do not collide.
        sockaddr_in Own = MakeAddress(0);
        socklen_t Size = sizeof(Own);
        EXPECT_EQ(bind(Socket, reinterpret_cast<sockaddr*>(&Own), Size), 0);
        // bind does not report which port was picked. getsockname writes it over Own, in network
        // byte order.
        getsockname(Socket, reinterpret_cast<sockaddr*>(&Own), &Size);
        Port = ntohs(Own.sin_port);
    }
    ~FRawSocket() { close(Socket); }

    // The result is not looked at, so a datagram that the system refuses or drops goes unnoticed.
    void Send(int32 ToPort, std::span<const uint8> Bytes) const
    {
        const sockaddr_in To = MakeAddress(ToPort);
        sendto(Socket, Bytes.data(), Bytes.size(), 0, reinterpret_cast<const sockaddr*>(&To), sizeof(To));
    }

    // Blocks until a datagram comes. The buffer is then cut to the length received; recv drops
    // whatever goes beyond 2048 bytes.
    std::vector<uint8> Receive() const
    {
        std::vector<uint8> Bytes(2048);
        Bytes.resize(recv(Socket, Bytes.data(), Bytes.size(), 0));
        return Bytes;
    }

    int32 Port = 0;

private:
    // The socket calls expect both the port and the address in network byte order.
    static sockaddr_in MakeAddress(int32 Port) { return {AF_INET, htons(Port), {htonl(INADDR_LOOPBACK)}}; }

    const int Socket = socket(AF_INET, SOCK_DGRAM, 0);
};

// Sends the first datagram of a handshake, and never listens for the answer.
std::unique_ptr<INetTransport> BeginHandshake(int32 Port)
{
    std::unique_ptr<INetTransport> Transport = MakeUdpTransport();
    std::string Error;
    EXPECT_TRUE(Transport->Connect("127.0.0.1", Port, Error)) << Error;
    // Puts the datagram on the wire before the caller can drop the transport, as the flood test
    // does at once.
    Transport->Flush();
    return Transport;
}
// What a command prints about the server program next to this one: "ldd", "nm -C".
std::string InspectServerProgram(const std::string& Command)
{
    // The link leads to this test program, so the server is found beside it whatever the working
    // directory is.
    const std::string Path = std::filesystem::read_symlink("/proc/self/exe").replace_filename("KevraServer");
    FILE* const Pipe = popen((Command + " '" + Path + "'").c_str(), "r");
    if (!Pipe)
        return {};
    std::string Output;
    char Buffer[4096];
    for (size_t Read; (Read = std::fread(Buffer, 1, sizeof(Buffer), Pipe)) > 0;)
        Output.append(Buffer, Read);
    // A command that fails gives an empty text, even if it printed something. A test that looks
    // for what must be absent therefore also has to look for something that must be there.
    return pclose(Pipe) == 0 ? Output : "";
}

// A symbol of the class, namespace or function itself: "X::", "X(", "X[abi:cxx11](" or "vtable for X", not
// "std::shared_ptr<X>".
bool NamesSymbolOf(std::string_view Line, std::string_view Name)
{
    // isalnum is undefined for a negative char, hence the cast.
    const auto IsNamePart = [](char Character) {
        return std::isalnum(static_cast<unsigned char>(Character)) || Character == '_';
    };
    // Goes on to later matches, because the first may be part of a longer name. Looking for
    // "VornMenu", the match in "SVornMenu::Open()" is refused for the S before it, and the one in
    // "VornMenu::Open()" is taken.
    for (size_t At = Line.find(Name); At != std::string_view::npos; At = Line.find(Name, At + 1))
    {
        const std::string_view After = Line.substr(At + Name.size());
        if ((At == 0 || !IsNamePart(Line[At - 1])) &&
            (After.empty() || After.starts_with("::") || After.starts_with("(") || After.starts_with("[abi:")))
            return true;
    }
    return false;
}
} // namespace

TEST(ServerProgram, KeepsServingThroughAFloodOfBadDatagrams)
{
    FProgram Server("KevraServer", {});
    const std::string Address = Server.WaitForAddress();
    FUdpClient Client(Address);
    ASSERT_TRUE(Client.Join()) << Client.Failure;

    const FRawSocket Attacker;
    // The handshake is aimed at the raw socket, which so gets hold of a genuine first datagram to
    // make broken copies of.
    BeginHandshake(Attacker.Port);
    const std::vector<uint8> Genuine = Attacker.Receive();
    // The fixed seed gives the same noise in each run.
    std::mt19937 Random(1);
    std::vector<uint8> Noise(64 * 1024);
    std::ranges::generate(Noise, [&] { return static_cast<uint8>(Random()); });

    const int32 Port = FURL::Parse(Address)->Port;
    for (int32 Count = 1; Count <= 100000; ++Count)
    {
        // The furthest start is 32767 and the longest piece 12096 bytes, which ends at 44863 and
        // so within the 65536 bytes of noise.
        const std::span Junk = std::span(Noise).subspan(Random() % 32768);
        // Each third datagram is the genuine one, short of at least its last byte. Of the others,
        // those whose count ends in 1 carry 4097 to 12096 bytes and the rest at most 1399: number
        // 11 is a long one, while 21 is a genuine one cut short.
        if (Count % 3 == 0)
            Attacker.Send(Port, std::span(Genuine).first(Random() % Genuine.size()));
        else
            Attacker.Send(Port, Junk.first(Count % 10 == 1 ? 4097 + Random() % 8000 : Random() % 1400));
        // Keeps the player's own connection going in the midst of the flood.
        if (Count % 100 == 0)
            Client.Tick();
        // Waits for fresh bytes from the server at each 5000th datagram, 20 times in all; in the
        // other rounds the first half is true and nothing is waited for.
        ASSERT_TRUE(Count % 5000 != 0 || Client.HearsFromServer()) << Count << " " << Client.Failure;
    }
    EXPECT_THAT(Server.GetOutput(), Not(HasSubstr(" left: ")));
}

TEST(ServerProgram, LetsANewcomerInAfterAbandonedHandshakes)
{
    FProgram Server("KevraServer", {});
    const std::string Address = Server.WaitForAddress();
    const int32 Port = FURL::Parse(Address)->Port;
    FUdpClient Regular(Address);
    ASSERT_TRUE(Regular.Join()) << Regular.Failure;

    // More than the server has slots, each with a valid answer to the challenge.
    FBareClients Abandoner("127.0.0.1", 64, "");
    for (int32 Wave = 0; Wave < 6; ++Wave)
    {
        // Six waves of 64 make 384 handshakes that nobody finishes, and the player who is in must
        // hear from the server after each wave.
        Abandoner.AbandonHandshakes(Port, 64, FBareClients::EHandshake::Answered);
        ASSERT_TRUE(Regular.HearsFromServer());
    }
    FUdpClient Newcomer(Address);
    EXPECT_TRUE(Newcomer.Join()) << Newcomer.Failure;

    // A busy server reads a last wave and the first datagram of the one who tries after it in the same frame.
    Server.Signal(SIGSTOP);
    // The server is stopped, so these datagrams queue up in its socket, ahead of those that the
    // latecomer sends next.
    Abandoner.AbandonHandshakes(Port, 64, FBareClients::EHandshake::Answered);
    FUdpClient Latecomer(Address);
    // A few bare ticks, and not Join, which would wait in vain for an answer from a stopped
    // server.
    for (int32 Frame = 0; Frame < 5; ++Frame)
        Latecomer.Tick();
    Server.Signal(SIGCONT);
    EXPECT_TRUE(Latecomer.Join()) << Latecomer.Failure;
}

TEST(ServerProgram, TellsOneCrowdedOutOfHisHandshakeAtOnce)
{
    FProgram Server("KevraServer", {});
    const std::string Address = Server.WaitForAddress();
    const int32 Port = FURL::Parse(Address)->Port;
    FUdpClient Regular(Address);
    ASSERT_TRUE(Regular.Join()) << Regular.Failure;
    FBareClients Abandoner("127.0.0.1", 64, "");
    Abandoner.AbandonHandshakes(Port, 0, FBareClients::EHandshake::Answered);

    // His challenge is answered; then his request and the many that came after it from his address reach the server
    // in the same frame, and the later ones are kept instead.
    FUdpClient Crowded(Address);
    // Sends his first datagram while the server still runs. The pause then gives it time to
    // answer, and the challenge lies unread until he ticks again.
    Crowded.Tick();
    usleep(200000);
    Server.Signal(SIGSTOP);
    // Now he reads the challenge and answers it. The stopped server cannot take that in yet, so
    // the wave below lands behind it in the same queue.
    for (int32 Frame = 0; Frame < 5; ++Frame)
        Crowded.Tick();
    Abandoner.AbandonHandshakes(Port, 64, FBareClients::EHandshake::Answered);
    Server.Signal(SIGCONT);

    // Crowded out, he is told at once. (Now and then a busy machine lets his handshake through before the others
    // arrive, and then he is simply in.) Either way he does not wait half a minute for nothing.
    const double Start = FPlatformTime::RealSeconds();
    if (!Crowded.Join())
    {
        EXPECT_EQ(Crowded.Failure, "The server is busy");
    }
    // Ample for a slow machine, yet well short of the half minute that a silent refusal would cost
    // him.
    EXPECT_LT(FPlatformTime::RealSeconds() - Start, 10);
    EXPECT_TRUE(Regular.HearsFromServer()) << Regular.Failure;
}

TEST(ServerProgram, ASignalEndsItInGoodOrderAndTellsTheClients)
{
    for (const int Signal : {SIGTERM, SIGINT})
    {
        // The password is there to be looked for in the log at the end, where it must not turn up.
        FProgram Server("KevraServer", {"?Password=hunter2", "-PktLag=50"});
        FUdpClient Client(Server.WaitForAddress());
        ASSERT_TRUE(Client.Join()) << Client.Failure;

        Server.Signal(Signal);
        // The condition is never true, so this ticks until the connection fails or the patience
        // runs out.
        Client.TickUntil([] { return false; });
        EXPECT_EQ(Client.Failure, "The server has shut down");
        // The exit has to be waited for before the log is read, as its last lines are written on
        // the way out.
        EXPECT_EQ(Server.WaitForExit(), 0);
        EXPECT_THAT(Files::LoadText(Server.GetSavedDir() + "/Logs/Server.log").value_or(""),
                    testing::AllOf(HasSubstr("exiting with code 0"), Not(HasSubstr("hunter2"))));
    }
}

TEST(ServerProgram, AMistakeGivesOneClearLineAndAFailingExitCode)
{
    // Holds its port throughout the test, so the server in the last case finds it taken.
    const FRawSocket Occupant;
    const struct
    {
        std::string Argument, Complaint;
    } Cases[] = {
        {"-Port=http", "-Port=http: expected a whole number"},
        {"-Port=70000", "from 0 to 65535"},
        {"-PktLoss", "needs a value"},
        {"-Set=no.Such=1", "no such console variable"},
        {"-Set=net.Timeout=soon", "expected a number"},
        {"/Game/Maps/Missing", "There is no level"},
        {"example.org", "A dedicated server opens a level"},
        {"-Project=/dev/null/project", "no project folder"},
        {"-Saved=/dev/null/saved", "Cannot write"},
        {Printf("-Port=%d", Occupant.Port), "Address already in use"},
    };
    for (const auto& Case : Cases)
    {
        FProgram Server("KevraServer", {Case.Argument});
        // A run without an exit code counts as 0, which fails the check as well.
        EXPECT_THAT(Server.WaitForExit().value_or(0), testing::AnyOf(1, 2)) << Case.Argument;
        // One matcher means exactly one line: a second message or a stray log line fails the test
        // too.
        EXPECT_THAT(Str::SplitLines(Server.GetOutput()), testing::ElementsAre(HasSubstr(Case.Complaint)));
    }
}

// A misspelt option would do nothing without a word, and a misspelt password leave the server open. The warning does
// not repeat what the option carried, which may be a secret.
TEST(ServerProgram, BothProgramsWarnOnceOfAnOptionThatTheyDoNotKnow)
{
    const struct
    {
        const char* Program;
        const char* Misspelt;
        const char* Warning;
    } Cases[] = {
        {"KevraServer", "-ServerPasword=secret123",
         "-ServerPasword: there is no such option, so it is ignored: did you "
         "mean -ServerPassword?"},
        {"Kevra", "-VornShowPef=secret123",
         "-VornShowPef: there is no such option, so it is ignored: did you mean "
         "-VornShowPerf?"},
    };
    for (const auto& Case : Cases)
    {
        // -Bogus resembles no option and gets the warning without a suggestion. The last two are
        // known options, which must not be warned of, and -ExitAfter also ends the run.
        FProgram Program(Case.Program, {Case.Misspelt, "-Bogus=1", "-VornBotsOnly", "-ExitAfter=2"});
        EXPECT_EQ(Program.WaitForExit(), 0) << Case.Program;
        const std::string Output = Program.GetOutput();
        // Splitting at a text that occurs once gives two pieces. One piece would mean no warning,
        // and three a repeated one.
        EXPECT_EQ(Num(Str::Split(Output, Case.Warning, false)), 2) << Output;
        EXPECT_THAT(Output, HasSubstr("-Bogus: there is no such option, so it is ignored (--help lists them)"));
        EXPECT_THAT(Output, Not(HasSubstr("secret123")));
        EXPECT_THAT(Output, Not(HasSubstr("-VornBotsOnly:")));
        EXPECT_THAT(Output, Not(HasSubstr("-ExitAfter:")));
    }
}

// Neither program starts for --version, and --help names it.
TEST(ServerProgram, BothProgramsTellTheirVersionAndExit)
{
    const std::string Version = Str::Trim(
        Config::Game().GetString("/Script/EngineSettings.GeneralProjectSettings", "ProjectVersion").value_or(""));
    // With an empty version the comparison below would prove nothing.
    ASSERT_FALSE(Version.empty());
    for (const char* Name : {"KevraServer", "Kevra"})
    {
        FProgram Program(Name, {"--version"});
        EXPECT_EQ(Program.WaitForExit(), 0) << Name;
        EXPECT_THAT(Str::SplitLines(Program.GetOutput()), testing::ElementsAre(Printf("%s %s", Name, Version)));

        FProgram Help(Name, {"--help"});
        EXPECT_EQ(Help.WaitForExit(), 0) << Name;
        EXPECT_THAT(Help.GetOutput(), HasSubstr("--version"));
    }
}

TEST(ServerProgram, FixedStepOutrunsTheWallClock)
{
    // No clock is read here: what bounds the run is how long WaitForExit is willing to wait for
    // 180 seconds of game time.
    FProgram Server("KevraServer", {"-FixedStep", "-Seed=7", "-ExitAfter=180"});
    EXPECT_EQ(Server.WaitForExit(), 0);
    EXPECT_THAT(Server.GetOutput(), HasSubstr("(seed 7)"));
}

TEST(ServerProgram, SleepsBetweenTicks)
{
    FProgram Server("KevraServer", {});
    // A join proves that the server has finished starting, so that work is not counted below. The
    // client is a temporary and is gone before the measuring begins.
    ASSERT_TRUE(FUdpClient(Server.WaitForAddress()).Join());
    const double Before = Server.GetCpuSeconds();
    sleep(2);
    // A quarter of one core. A loop that never slept would use nearly the whole two seconds.
    EXPECT_LT(Server.GetCpuSeconds() - Before, 0.5);
}

// A headless machine needs none of what the client draws and plays with.
TEST(ServerProgram, LoadsNoWindowGraphicsOrSoundLibrary)
{
    const std::string Libraries = InspectServerProgram("ldd");
    // Without this, an empty answer from a failed ldd would pass all the checks below.
    EXPECT_THAT(Libraries, HasSubstr("libenet"));
    for (const char* Forbidden :
         {"libSDL", "libX11", "libxcb", "libwayland", "libdrm", "libgbm", "libGL", "libEGL", "libOpenGL", "libepoxy",
          "libvulkan", "libopenal", "libpulse", "libasound", "libsndfile", "libfreetype"})
        EXPECT_THAT(Libraries, Not(HasSubstr(Forbidden)));
}

// The dedicated server is linked without the client's part: none of its screens, nor the killcam's playback.
TEST(ServerProgram, HoldsNoScreenOfTheClient)
{
    // Only symbols that the program itself defines count, and -C turns them into the C++ names
    // that NamesSymbolOf looks for.
    const std::vector<std::string> Symbols = Str::SplitLines(InspectServerProgram("nm -C --defined-only"));
    // A stripped program or a failed nm would leave nothing to find, and the test would pass for
    // the wrong reason.
    EXPECT_TRUE(std::ranges::any_of(Symbols, [](const std::string& Line) {
        return Str::Contains(Line, "AVornGameMode::");
    })) << "no symbols to look at";

    // Stops at ten, so that a failure stays readable.
    std::vector<std::string> Found;
    for (const std::string& Line : Symbols)
        for (const char* Client : {"AVornHUD",
                                   "FVornHudCanvas",
                                   "VornHUD",
                                   "FVornKillfeed",
                                   "FVornHudLayout",
                                   "FVornLagometer",
                                   "SVornMenu",
                                   "SVornMenuPage",
                                   "SVornAccountPage",
                                   "SVornKeyBindsPage",
                                   "SVornKeyBinds",
                                   "SVornMainPage",
                                   "SVornServerBrowser",
                                   "VornMenu",
                                   "SVornClassMenu",
                                   "VornClassMenu",
                                   "SVornQuickMenu",
                                   "SVornJoinOverlay",
                                   "SVornMotd",
                                   "SVornLoadingScreen",
                                   "SVornConsole",
                                   "FVornConsoleKeys",
                                   "FVornPlayerConsoleHost",
                                   "VornConsoleExecute",
                                   "FVornConsoleLog",
                                   "VornConsoleFormatNumber",
                                   "SVornChatInput",
                                   "AVornKillcamPlayer",
                                   "FVornKillcamStage",
                                   "FVornPlayerScreens"})
            if (NamesSymbolOf(Line, Client) && Found.size() < 10)
                Found.push_back(Line);
    EXPECT_THAT(Found, testing::IsEmpty());
}

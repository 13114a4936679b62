#include "Engine/Core/Clock.h"
#include "Engine/Core/Text.h"
#include "Engine/World/World.h"
#include "Game/VornPlayerController.h"
#include "Support/Engine/Program.h"
#include "UdpClient.h"

#include <gmock/gmock.h>

// A changed client can send any name in its hello. The server's log and the player himself show the name that he plays
// under, which passes neither for the server, nor for a bot, nor for team chat, nor for another player.
TEST(HostileClients, NamesThatPoseOrLookAlikePlayUnderAnotherAndTheirPlayersAreTold)
{
    const struct
    {
        const char* Asked;
        // As the server's log gives it, a regular expression.
        const char* Given;
        bool bTold;
    } Cases[] = {
        {"Bob", "Bob", false},
        {"Zulu", "Zulu", false},
        {"(Team) Bob", R"(Bob\(2\))", true},
        {"(\u0422\u0435\u0430\u043C) Bob", R"(Bob\(3\))", true},
        {"[BOT] Zulu", R"(Zulu\(2\))", true},
        {"[\u0412\u041E\u0422] Zulu", R"(Zulu\(3\))", true},
        {"* Bob", R"(Bob\(4\))", true},
        {"\uFF0A\u3000Bob", R"(Bob\(5\))", true},
        {"\u0299\u1D0F\u0299", "\u0299\u1D0F\u0299\\(6\\)", true},
        {"\u0412\u043E\u044C", "\u0412\u043E\u044C\\(7\\)", true},
        {"\u212Cob", "\u212Cob\\(8\\)", true},
        {"SERVER", R"(#\d{3})", true},
        {"\u0405\u0415RV\u0415R", R"(#\d{3})", true},
    };
    FProgram Server("KevraServer", {"-MaxPlayersPerAddress=32", "-VornNoJoinOverlay"});
    const std::string Address = Server.WaitForAddress();
    std::vector<std::unique_ptr<FUdpClient>> Clients;
    const auto TickAll = [&] {
        for (const auto& Client : Clients)
            Client->Tick();
    };
    for (const auto& Case : Cases)
    {
        Clients.push_back(std::make_unique<FUdpClient>(Address + "?VornName=" + Case.Asked));
        FUdpClient& Client = *Clients.back();
        ASSERT_TRUE(Client.Join()) << Case.Asked << ": " << Client.Failure;
        EXPECT_TRUE(Server.ReadUntil(Printf(R"(\[login\] speler \d+ '%s' )", Case.Given), 5)) << Case.Asked;
        const auto* Player = Cast<AVornPlayerController>(Client.World().LocalPlayerController.Get());
        const auto IsTold = [&] {
            return std::ranges::any_of(Player->ChatLines, [](const FVornChatLine& Line) {
                return Str::StartsWith(Line.Text, "Your name was changed to ");
            });
        };
        // The line follows the welcome; a second is more than a loopback needs.
        for (const double End = FPlatformTime::RealSeconds() + 1; FPlatformTime::RealSeconds() < End && !IsTold();)
            TickAll();
        EXPECT_EQ(IsTold(), Case.bTold) << Case.Asked;
    }
}

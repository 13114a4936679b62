#include "Engine/Core/Files.h"
#include "Engine/Core/Text.h"
#include "RealPlayer.h"

#include <gmock/gmock.h>

#include <csignal>

using testing::HasSubstr;
using testing::Not;

namespace
{
constexpr FSpot LeaveGame{470, 145};
constexpr const char* TurnRight = "mousemove_relative 300 0";

// The first round makes either him or the bot the zombie, and only a hunter has a class.
void BecomeHunter(FRealPlayer& Host)
{
    while (Host.Await("klassemenu geopend|als zombie") == "als zombie")
        Host.Say("!endround");
    Host.RepeatUntil("key 3", "'Heavy Gunner'");
}

void WalkLookAndShoot(FRealPlayer& Player)
{
    const std::string Yaw = Player.Await(R"(speed=0 yaw=(\S+) )");
    Player.Do("keydown w");
    Player.Await(R"(speed=[1-9]\d\d )");
    Player.Do("keyup w");
    Player.Await("speed=0 ");

    Player.Do(TurnRight);
    const std::string Clip = Player.Await(Printf(R"(yaw=(?!%s )\S+ clip=(\d+) scores=0)", Yaw));

    Player.Do("mousedown 1");
    EXPECT_LT(Str::ToInt(Player.Await(Printf(R"(clip=(?!%s )(\d+))", Clip))), Str::ToInt(Clip));
    Player.Do("mouseup 1 keydown Tab");
    Player.Await("scores=1");
    Player.Do("keyup Tab");
    Player.Await("scores=0");
}

TEST(Player, HostsAGameWithBotsPlaysHasAVisitorAndLeaves)
{
    FRealPlayer Host;
    Host.Await("main menu opened");
    Host.SetName("Anna");
    Host.Click(MainMenu::MoreBots);
    Host.Click(MainMenu::StartGame);
    const std::string Address = Host.Client.WaitForAddress();
    Host.PassJoinOverlay();
    BecomeHunter(Host);

    // The bot would cut the rest short.
    Host.Say("!bots 0");
    Host.Await("left the game");
    WalkLookAndShoot(Host);

    FRealPlayer Visitor;
    Visitor.Await("main menu opened");
    Visitor.SetName("Ben");
    Visitor.JoinServer(MainMenu::JoinGame, Address);
    Visitor.PassJoinOverlay();
    Visitor.EnterField();
    Host.Await("doet mee");
    Host.EnterField();
    Host.RepeatUntil(TurnRight, "drawn=Ben");
    Visitor.RepeatUntil(TurnRight, "drawn=Anna");

    Visitor.Say("Good evening");
    Host.Await("Ben.*Good evening");
    Host.Say("!kick Ben Bedtime");
    EXPECT_EQ(Visitor.AwaitMenuMessage(), "Bedtime");

    Host.Await("Ben left the game");
    Host.EnterField();
    Host.Do("key Escape");
    Host.Await("match menu opened");
    // It takes two clicks, and the game lets go of the pointer only a frame after the menu has opened.
    Host.RepeatUntil(ClickOn(LeaveGame), "main menu opened");
    Host.Click(MainMenu::Quit);
    EXPECT_EQ(Host.Client.WaitForExit(), 0);
    EXPECT_THAT(Host.Client.GetOutput(), Not(HasSubstr("[menu] message")));
}

TEST(Player, NeedsThePasswordOnlyOnceAndLearnsWhenTheServerIsGone)
{
    FProgram Server("KevraServer", {"?VornBots=2", "-ServerPassword=opensesame", "-VornNoAfk", "-VornTestMapEnd"});
    FRealPlayer Player;
    const std::string Address = Server.WaitForAddress();
    Player.Await("main menu opened");
    Player.JoinServer(MainMenu::JoinGame, Address, "letmein");
    EXPECT_EQ(Player.AwaitMenuMessage(), "Wrong server password");

    Player.JoinServer(MainMenu::JoinGameAgain, Address, "opensesame");
    Player.PassJoinOverlay();
    // Without a vote too the next map is the other one.
    Player.Await("Map quarwin geladen");
    Player.PassJoinOverlay();
    Player.EnterField();

    Server.Signal(SIGSTOP);
    EXPECT_EQ(Player.AwaitMenuMessage(), "The server stopped responding");
    EXPECT_THAT(Server.GetOutput() + Player.Client.GetOutput(), Not(testing::ContainsRegex("opensesame|letmein")));
}

TEST(Player, JoinsByAddressUnderHisOwnName)
{
    FProgram Server("KevraServer", {"-VornNoAfk"});
    const std::string Address = Server.WaitForAddress();
    const FTemporaryFolder Saved;
    ASSERT_TRUE(Files::SaveText(Saved.Path + "/GameUserSettings.ini", "[Kevra]\nPlayerName=Anna\n"));

    FRealPlayer Player({Address, "-Saved=" + Saved.Path});
    EXPECT_TRUE(Server.WaitForOutput("[login] speler 1 'Anna'")) << Server.GetOutput();
}

TEST(Player, FindsHisSettingsAndKeysAgainAfterARestart)
{
    constexpr FSpot ChangeKeys{184, 182}, ForwardKey{246, 103};
    const FTemporaryFolder Saved;
    {
        FRealPlayer Player({"-Saved=" + Saved.Path});
        Player.Await("main menu opened");
        Player.SetName("Anna");
        for (const FSpot Spot : {MainMenu::Settings, ChangeKeys, ForwardKey})
            Player.Click(Spot);
        Player.Do("key i");
        Player.Await("toetsen opnieuw toegepast");
        Player.RunInConsole("sensitivity 2.5");
        Player.Do("key F10");
        Player.RunInConsole("quit");
        ASSERT_EQ(Player.Client.WaitForExit(), 0);
    }

    FRealPlayer Player({"?listen", "-Saved=" + Saved.Path, "-VornTestPickClass=1", "-VornTestMouse=1000"});
    Player.Await("Anna als hunter");
    EXPECT_EQ(Player.Await(R"(\[mousetest\] (.*))"),
              "1000 tikken, sensitivity 2.50: gedraaid 55.000 graden, verwacht 55.000 (Brant), verhouding 1.000");
    Player.Do("keydown i");
    Player.Await(R"(speed=[1-9]\d\d )");
}
} // namespace

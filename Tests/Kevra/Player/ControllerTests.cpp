/*
 * Tests the player controller in a whole match: one client plays with a bot, and what keys, mouse
 * and direct calls do on her machine is checked there, on the server and in the log. The fixture
 * joins her while its members are built and then starts a round, so a test begins in play. What
 * crosses between client and server needs session time before its result can be read. Many of the
 * tests are about who holds the keys and the mouse when menus, chat, console and a freeze overlap.
 */
#include "Backend/VornServerConfig.h"
#include "ChatBox/VornChatInput.h"
#include "Engine/Framework/LocalPlayer.h"
#include "Engine/Framework/SpectatorPawn.h"
#include "Engine/Widgets/EditableTextBox.h"
#include "Overlays/VornClassMenu.h"
#include "Settings/VornPlayerSettings.h"
#include "Settings/VornSoundMixes.h"
#include "Support/Engine/Screen.h"
#include "Support/Game/TestMatch.h"

#include <gmock/gmock.h>

#include <functional>

namespace
{
class Controller : public testing::Test
{
protected:
    Controller() { Match.StartRound({Match.AddStandingBot()}); }

    void Press(EKeys Key)
    {
        FScreen(Anna.Viewport()).Press(Key);
        Match.Session.Run(0.1);
    }

    FTestMatch Match{{"-VornNoAfk"}};
    // The order of these members counts: the comma expression starts the match before Anna joins
    // it, and Own refers to her controller, so neither can stand above what it uses. The
    // constructor's body adds the bot after all of them.
    const FTestPlayer Anna = (Match.Start(), Match.Join("Anna"));
    AVornPlayerController& Own = Anna.Controller();
};
} // namespace

// On a client there is no game mode: a request that runs there, as one may on a world without a server, is dropped.
TEST_F(Controller, ARequestThatFindsNoGameModeIsDropped)
{
    // The implementations are called directly, so that their bodies run on the client instead of
    // being sent to the server.
    const std::pair<const char*, std::function<void()>> Requests[] = {
        {"join", [&] { Own.ServerJoinField_Implementation(); }},
        {"name", [&] { Own.ServerSetVornName_Implementation("Bob"); }},
        {"say", [&] { Own.ServerSay_Implementation("hello", true); }},
        {"vote", [&] { Own.ServerVote_Implementation(0); }},
        {"class", [&] { Own.ServerSelectClass_Implementation(1); }},
        {"loadouts", [&] { Own.ServerReloadLoadouts_Implementation(); }},
        {"ticket", [&] { Own.ServerSubmitTicket_Implementation("ticket"); }},
        {"prestige", [&] { Own.ServerPrestige_Implementation(FName("thompson")); }},
        {"killstreak", [&] { Own.ServerUseKillstreak_Implementation(); }},
        {"killcam", [&] { Own.ServerSkipKillcam_Implementation(1); }},
    };
    // Makes sure of the premise: there is no game mode here, but there is a player state, so a
    // request is not dropped merely for want of one.
    ASSERT_FALSE(Anna.Machine.GetWorld().GetAuthGameMode<AVornGameMode>());
    ASSERT_TRUE(Own.GetVornPlayerState());
    for (const auto& [Name, Request] : Requests)
    {
        SCOPED_TRACE(Name);
        Request();
    }
    Match.Session.Run(0.5);
    // The server still knows the old name, so the request for Bob changed nothing there either.
    EXPECT_EQ(Match.Game().FindPlayerStateById(Anna.Id())->GetPlayerName(), "Anna");
}

TEST_F(Controller, KeysAndMouseWalkLookAndFire)
{
    // She starts at the origin, so her later location gives both the direction and the length of
    // the walk.
    Match.Place(Anna.Id(), 0, 0);
    Anna.Viewport().HandleMouseMove({}, {1000, 0});
    Anna.Viewport().HandleKeyDown({EKeys::W});
    Anna.Viewport().HandleKeyDown({EKeys::Tab});
    Anna.Viewport().HandleMouseButtonDown(EKeys::LeftMouseButton);
    Match.Session.Run(1);

    const AVornCharacter& OnServer = Match.Character(Anna.Id());
    // 1000 * 5 * 0.022 is 110 degrees. She walked forward from the origin after the turn, so her
    // location lies in that direction. It is read on the server, which shows that the input
    // arrived there.
    EXPECT_NEAR(OnServer.GetActorLocation().Rotation().Yaw, 1000 * 5 * 0.022, 3);
    EXPECT_GT(OnServer.GetActorLocation().Size2D(), 350);
    EXPECT_LT(OnServer.GetClip(0), OnServer.GetPrimaryStats().ClipSize - 5);
    EXPECT_TRUE(Own.bShowScores);
}

TEST_F(Controller, TheRequestBudgetAllowsABurstOfTwentyAndThenTwentyASecond)
{
    AVornPlayerController& OnServer = *Match.Server->Find(&Own);
    // Asks until the first refusal and counts what was granted, which leaves the budget empty for
    // the next measurement.
    const auto Drain = [&] {
        int32 Allowed = 0;
        while (OnServer.AllowServerRequest())
            ++Allowed;
        return Allowed;
    };
    EXPECT_EQ(Drain(), 20);
    // 0.27 s at twenty a second is worth 5.4 requests, and only whole ones are granted: five.
    Match.Session.Run(0.27);
    EXPECT_EQ(Drain(), 5);
}

TEST_F(Controller, AChosenClassIsAnsweredToAnyPawnAndToNoOneWithout)
{
    AVornPlayerController& OnServer = *Match.Server->Find(&Own);
    const auto Choose = [&](int32 Slot) {
        // Old notices are cleared first, so that what is returned answers this choice alone.
        Own.PendingNotices.clear();
        Own.ServerSelectClass(Slot);
        Match.Session.Run(0.2);
        return Own.PendingNotices;
    };
    EXPECT_THAT(Choose(1), testing::ElementsAre(testing::StartsWith("Class: ")));
    // A spectator pawn is a pawn too: the choice is answered, though with the promise of a later
    // respawn. Without any pawn there is no notice.
    OnServer.Possess(Match.Server->GetWorld().SpawnActor<ASpectatorPawn>());
    EXPECT_THAT(Choose(2), testing::ElementsAre(testing::StartsWith("You will respawn with ")));
    OnServer.UnPossess();
    EXPECT_THAT(Choose(3), testing::IsEmpty());
}

TEST_F(Controller, CustomClassesFromAClientAreCutToSize)
{
    // Everything here is too much. Of ten classes eight stay, a name of two spaces and thirty x
    // becomes nineteen x, slot 13 ends as 12, and of the numbers 2, 2, 7 and -1 a single 2 is
    // left.
    Own.ServerSetCustomClasses(std::vector<FVornClassDef>(10, {.Name = "  " + std::string(30, 'x')}), 40,
                               {2, 2, 7, -1});
    Own.ServerSelectClass(13);
    Match.Session.Run(0.2);
    const AVornPlayerState& State = *Match.Game().FindPlayerStateById(Anna.Id());
    ASSERT_EQ(Num(State.CustomClasses), 8);
    EXPECT_EQ(State.CustomClasses[0].Name, std::string(19, 'x'));
    EXPECT_EQ(State.SelectedClass, 12);
    EXPECT_THAT(State.StockKnife, testing::ElementsAre(2));
}

TEST_F(Controller, ClosingAnOverlayDoesNotLiftTheFreeze)
{
    // The freeze stops only walking, the menu looking as well. Closing the menu may therefore give
    // back the look, but walking has to wait until the freeze itself ends.
    Own.SetNewRoundFrozen(true);
    Own.OpenMenu(false);
    EXPECT_TRUE(Own.IsLookInputIgnored());
    Own.CloseMenu();
    EXPECT_TRUE(Own.IsMoveInputIgnored());
    EXPECT_FALSE(Own.IsLookInputIgnored());
    Own.SetNewRoundFrozen(false);
    EXPECT_FALSE(Own.IsMoveInputIgnored());
}

TEST_F(Controller, TheOverlayUnderTheConsoleGetsTheKeysBack)
{
    Own.ClientShowJoinOverlay("Server", "");
    const std::shared_ptr<SWidget> Focused = Anna.Viewport().GetFocusedWidget();
    Own.OpenConsole(false);
    EXPECT_NE(Anna.Viewport().GetFocusedWidget(), Focused);
    Own.CloseConsole();
    EXPECT_EQ(Anna.Viewport().GetFocusedWidget(), Focused);
    // The input must not go back to the game with the console, because the overlay below is still
    // open and needs it.
    EXPECT_TRUE(Anna.Viewport().IsInputUIOnly());
}

// Whichever of the two came first, the keys stay with the menu until the menu itself closes.
TEST_F(Controller, AMenuLeftOpenUnderTheConsoleKeepsThePlayerStill)
{
    const std::function<void()> Orders[] = {
        [&] {
            Own.OpenConsole(false);
            Own.OpenMenu(false);
        },
        [&] {
            Own.OpenMenu(false);
            Own.OpenConsole(false);
        },
    };
    for (const auto& Open : Orders)
    {
        Open();
        // The console closes first in both orders, so that the menu alone has to hold the player.
        // Closing the menu then releases everything, and the second order starts from a clean
        // state.
        Own.CloseConsole();
        EXPECT_TRUE(Own.IsMoveInputIgnored());
        EXPECT_TRUE(Own.IsLookInputIgnored());
        Own.CloseMenu();
        EXPECT_FALSE(Own.IsMoveInputIgnored());
        EXPECT_FALSE(Own.IsLookInputIgnored());
    }
}

TEST_F(Controller, ARequiredClassMenuWaitsUntilTheChatIsClosed)
{
    Match.Game().MoveToSpectator(Anna.Id());
    Match.Session.Run(0.2);
    Own.OpenChat(false);
    // The request is kept while the chat is open: the menu appears one step after the chat closes,
    // without being asked for again.
    Own.ClientOpenClassMenu(0);
    Match.Session.Run(0.2);
    EXPECT_FALSE(Own.IsClassMenuOpen());
    Own.CloseChat();
    Match.Session.Step();
    EXPECT_TRUE(Own.IsClassMenuOpen());
}

TEST_F(Controller, AnOpenChatBoxKeepsTheKeyboardAndItsLineUntilItIsSent)
{
    const FScreen Screen(Anna.Viewport());
    const auto Typed = [&] {
        return std::static_pointer_cast<SEditableTextBox>(Own.ChatInput->GetInputBox())->GetText();
    };
    Own.OpenChat(false);
    // Digits are class keys when the class menu has the keyboard, so they show best where the
    // typing goes.
    Screen.Type("12a");
    // Whatever asks for the class menu now, the player's own key or the server at a new round.
    Own.OpenClassMenu(0);
    Match.Game().Rules.StartNewRound(Match.Game().Rules.Players.back().Id);
    Match.Session.Run(0.5);
    // Typed after both requests: 12abc proves that the same box, with its text, still had the
    // keyboard.
    Screen.Type("bc");
    ASSERT_TRUE(Own.ChatInput);
    EXPECT_EQ(Typed(), "12abc");
    EXPECT_FALSE(Own.IsClassMenuOpen());

    Screen.Press(EKeys::Enter);
    EXPECT_TRUE(Match.Session.RunUntil([&] { return Anna.HasChatLine("Anna: 12abc"); }));
    EXPECT_TRUE(Own.IsClassMenuOpen()) << "the class menu comes once the line is sent";
}

TEST_F(Controller, TheChatOpensOverTheClassMenuWhichHasTheKeysAndMouseBackAfterIt)
{
    const FScreen Screen(Anna.Viewport());
    const auto Typed = [&] {
        return std::static_pointer_cast<SEditableTextBox>(Own.ChatInput->GetInputBox())->GetText();
    };
    Own.OpenClassMenu(0);
    Match.Session.Run(0.5);
    // Sending and closing must both lead back to the same class menu, and the second pass relies
    // on the first having left it open.
    for (const bool bSend : {true, false})
    {
        // The chat key as the window sends it: the key, then the character it types.
        Anna.Viewport().HandleKeyDown({EKeys::T});
        Anna.Viewport().HandleTextInput("t");
        Anna.Viewport().HandleKeyUp(EKeys::T);
        Match.Session.Run(0.1);
        ASSERT_TRUE(Own.ChatInput);
        Screen.Type("5 ok");
        // The t that opened the box arrives as a character too and must not stand in the line.
        EXPECT_EQ(Typed(), "5 ok");
        EXPECT_TRUE(Own.IsClassMenuOpen());
        const std::vector<std::string> Drawn = Screen.GetTexts();
        EXPECT_GT(IndexOf(Drawn, "5 ok"), IndexOf(Drawn, "Choose Class")) << "the chat box lies over the class menu";

        Screen.Press(bSend ? EKeys::Enter : EKeys::Escape);
        Match.Session.Run(0.1);
        EXPECT_FALSE(Own.ChatInput);
        ASSERT_TRUE(Own.IsClassMenuOpen()) << "sent or closed, the chat box leaves the class menu open";
        // An open menu is not enough: it also needs the focus, the input and the cursor, or the
        // player could not choose with keys or mouse.
        EXPECT_EQ(Anna.Viewport().GetFocusedWidget(), Own.ClassMenu);
        EXPECT_TRUE(Anna.Viewport().IsInputUIOnly());
        EXPECT_TRUE(Anna.Viewport().IsCursorVisible());
    }
    EXPECT_TRUE(Match.Session.RunUntil([&] { return Anna.HasChatLine("Anna: 5 ok"); }));
    // The fives typed into the chat chose no class. The same key pressed afterwards does choose
    // one, so the menu really has its keys back.
    EXPECT_FALSE(Match.Logged("menu: slot"));
    Screen.Press(EKeys::Five);
    EXPECT_TRUE(Match.Logged("slot 4 gekozen via 5"));
}

TEST_F(Controller, ShellshockFadesAndDoesNotOutliveTheMatch)
{
    Own.ClientShellshock(3);
    Match.Session.Run(0.2);
    Own.ClientShellshock(1);
    // Read directly after the second call, with no time in between: half is what remains when a
    // shock of 1 follows one of 3.
    EXPECT_NEAR(Own.GetShellshockFadeFactor(), 0.5, 0.05);
    EXPECT_EQ(Own.GetShellshockLookFactor(), 1);

    // The device belongs to the local player and not to the match, so it is still there after the
    // return to the front end, and a mix left pushed would stay in force.
    const FAudioDevice& Audio = Own.GetLocalPlayer()->Audio;
    EXPECT_TRUE(Audio.IsSoundMixPushed(VornSound::GetShockMix().Name));
    Own.ReturnToFrontEnd();
    Match.Session.Step();
    EXPECT_FALSE(Audio.IsSoundMixPushed(VornSound::GetShockMix().Name));
}

TEST_F(Controller, OnlyAServerAddressIsJoined)
{
    // Refused are a map path, an address with options of its own, one without a host, ports above
    // and below the valid range, and one with a space inside.
    for (const char* Address :
         {"/Game/Maps/VornBase?listen", "1.2.3.4?Password=x", ":28960", "host:99999", "host:0", "a b"})
        EXPECT_FALSE(Own.JoinServer(Address, "")) << Address;

    // The name travels whole, the "?" that would end it in the address included.
    FVornPlayerSettings::Get().PlayerName = "^1Zoë d|x?";
    EXPECT_TRUE(Own.Reconnect());
    ASSERT_TRUE(Match.Session.RunUntil([&] { return Match.Logged("'^1Zoë d|x?' (op afstand)"); }));
}

TEST_F(Controller, APasswordTravelsButIsNeverLogged)
{
    FVornServerConfig::Get().Password = "Geheim42";
    // The spaces around the address are there to be trimmed; unlike a space inside, they must not
    // stop the join.
    ASSERT_TRUE(Own.JoinServer(" " + Own.GetServerAddress() + " ", "Geheim42"));
    // Counts the remote joins in the log. The fixture's own join is the first, so a second one
    // means that the server let her in with the password.
    const auto Joins = [&] {
        const std::string Log = Match.Sandbox.GetLog();
        int32 Count = 0;
        for (size_t At = Log.find("(op afstand)"); At != std::string::npos; At = Log.find("(op afstand)", At + 1))
            ++Count;
        return Count;
    };
    EXPECT_TRUE(Match.Session.RunUntil([&] { return Joins() == 2; }));
    // The masked form has to be present; otherwise the missing password could just mean that no
    // address was logged.
    EXPECT_TRUE(Match.Logged("?Password=***"));
    EXPECT_FALSE(Match.Logged("Geheim42"));
}

TEST_F(Controller, AClassChoiceTheServerRequiresStopsTheCountdownOfAClassMenuAlreadyOpen)
{
    Match.Game().MoveToSpectator(Anna.Id());
    Match.Session.Run(0.2);
    // As at a spawn in the pause, then the new round's required choice.
    Own.ClientOpenClassMenu(5);
    ASSERT_TRUE(Own.IsClassMenuOpen());
    Own.ClientOpenClassMenu(0);
    // Eight seconds go well past the countdown of 5 from the first call, so a menu that is still
    // open shows that the 0 of the second call replaced it.
    Match.Session.Run(8);
    EXPECT_TRUE(Own.IsClassMenuOpen()) << "only his choice or his spawn closes it now";
}

// As a player met it: alive at a round's end, then waiting for his class through the new round's pause, looking down
// with forward held. His free camera may fly about, but not into the floor, nor look at the world from below it.
TEST_F(Controller, TheFreeCameraOfOneWaitingForHisClassKeepsAboveTheGround)
{
    FVornMatchRules& Rules = Match.Game().Rules;
    // The bot is made the zombie of the new round, so that Anna is not.
    const auto Zombie = std::ranges::find_if(Rules.Players, [&](const auto& Player) { return !Player.bHuman; });
    ASSERT_NE(Zombie, Rules.Players.end());
    Match.Place(Anna.Id(), 0, 0);
    Rules.StartNewRound(Zombie->Id);
    // The rules were changed directly, so the player states are brought up to date here as well.
    Match.Game().SyncPlayerStates();
    ASSERT_TRUE(Match.Session.RunUntil([&] { return Own.IsClassMenuOpen() && Own.IsSpectating(); }, 2));
    Match.Session.Run(0.5);
    // The choice closes the menu, but during the pause it brings no pawn yet, so the free camera
    // remains.
    Press(EKeys::One);
    ASSERT_FALSE(Own.IsClassMenuOpen());
    ASSERT_EQ(Rules.Phase, EVornRoundPhase::Pause);

    const FVector Start = Own.GetView().Location;
    double Lowest = Start.Z;
    Anna.Viewport().HandleKeyDown({EKeys::W});
    // The mouse pulls the view down in the first ten frames only, and the other eighty fly on with
    // it lowered. The lowest height is taken over all frames, because a dip below the floor could
    // be over by the last one.
    for (int32 Frame = 0; Frame < 90; ++Frame)
    {
        if (Frame < 10)
            Anna.Viewport().HandleMouseMove({}, {0, 30});
        Match.Session.Step();
        Lowest = FMath::Min(Lowest, Own.GetView().Location.Z);
    }
    Anna.Viewport().HandleKeyUp(EKeys::W);
    ASSERT_FALSE(Own.GetPawn()) << "still in the pause";
    const FViewInfo& View = Own.GetView();
    EXPECT_LT(View.Rotation.Pitch, -20) << "he looks down";
    EXPECT_GT(View.Rotation.Pitch, -90);
    EXPECT_EQ(View.Rotation.Roll, 0);
    EXPECT_GT(Lowest, 0) << "the floor's top";
    EXPECT_GT((View.Location - Start).Size2D(), 500) << "it slides on along the floor";
}

TEST_F(Controller, AFreeCameraLooksWithTheEnginesFieldOfViewNotThePlayers)
{
    // Has to differ from the default of FViewInfo, or the test could not tell the two apart.
    FVornPlayerSettings::Get().FieldOfView = 70;
    Match.Game().MoveToSpectator(Anna.Id());
    ASSERT_TRUE(Match.Session.RunUntil([&] { return Own.GetViewTarget() == Own.GetSpectatorPawn(); }, 2));
    Match.Session.Run(2);
    EXPECT_EQ(Own.GetView().FieldOfView, FViewInfo().FieldOfView);
}

TEST_F(Controller, AFreeCameraStopsAtAWallAndStaysOnItsSide)
{
    // She stands 300 units from the wall with a yaw of 180, which faces lower X and so the wall. W
    // then pushes the camera that way for two seconds, and its X must stay above the wall's.
    Match.Place(Anna.Id(), FTestMatch::WallX + 300, 0, 180);
    Match.Game().MoveToSpectator(Anna.Id());
    ASSERT_TRUE(Match.Session.RunUntil([&] { return Own.GetViewTarget() == Own.GetSpectatorPawn(); }, 2));
    Anna.Viewport().HandleKeyDown({EKeys::W});
    Match.Session.Run(2);
    Anna.Viewport().HandleKeyUp(EKeys::W);
    EXPECT_GT(Own.GetView().Location.X, FTestMatch::WallX);
}

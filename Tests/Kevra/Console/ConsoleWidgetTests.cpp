/*
 * Drives the in-game console through key presses and typed text, and reads back its input line,
 * its output and its effect on the match. The controller holds the console while it is open, and
 * the tests tell open from closed by that pointer. The log is shared by the whole process and
 * outlives the widget, so the fixture empties it before each test. Later tests follow commands
 * further, into the saved settings, the server's player list and the connection itself.
 */
#include "Console/VornConsoleLog.h"
#include "Console/VornConsoleWidget.h"
#include "Engine/Widgets/Viewport.h"
#include "Menu/VornMenu.h"
#include "Settings/VornPlayerSettings.h"
#include "Support/Engine/Screen.h"
#include "Support/Game/TestMatch.h"

#include <gmock/gmock.h>

using testing::ElementsAre;

namespace
{
class ConsoleWidget : public testing::Test
{
protected:
    ConsoleWidget()
    {
        // Without this, lines and history of an earlier test in the same process would show up
        // here.
        FVornConsoleLog::Get() = {};
        Match.StartRound({Match.AddStandingBot()});
    }

    bool IsOpen() const { return Anna.Controller().Console != nullptr; }
    std::string GetInput() const
    {
        // Follows Console without a check, so the console must be open.
        return std::static_pointer_cast<SEditableTextBox>(Anna.Controller().Console->GetInputBox())->GetText();
    }
    // Types into whatever has the focus. An empty Line just presses Enter on the text already
    // there.
    void Enter(std::string_view Line)
    {
        Screen.Type(Line);
        Screen.Press(EKeys::Enter);
        Match.Session.Run(0.2);
    }
    // Notes the input after each press, so a test can check a whole walk through commands or
    // history, including what happens past its end.
    std::vector<std::string> InputsAfter(EKeys Key, int32 Presses)
    {
        std::vector<std::string> Inputs;
        while (Num(Inputs) < Presses)
        {
            Screen.Press(Key);
            Inputs.push_back(GetInput());
        }
        return Inputs;
    }

    FTestMatch Match{{"-VornNoAfk"}};
    // Starts the match before Anna joins; the comma operator lets both happen in the initialiser.
    const FTestPlayer Anna = (Match.Start(), Match.Join("Anna"));
    const FScreen Screen{Anna.Viewport()};
};
} // namespace

TEST_F(ConsoleWidget, ItsKeyTogglesOnceAndNeverTypes)
{
    Screen.Press(EKeys::Tilde);
    // Stands for the character that the opening key itself sends; it must not land in the input.
    // The repeat after it, from a key held down, must not close the console again.
    Screen.Type("^");
    Screen.Press({.Key = EKeys::Tilde, .bRepeat = true});
    ASSERT_TRUE(IsOpen());
    // The four characters in the middle are ones the console key may produce, and they are dropped
    // wherever they are typed.
    Screen.Type("a`~§²b");
    EXPECT_EQ(GetInput(), "ab");
    Screen.Press(EKeys::Tilde);
    EXPECT_FALSE(IsOpen());

    // A dead key sends no character of its own.
    Screen.Press(EKeys::Tilde);
    Match.Session.Run(0.5);
    // The first character after opening is kept here, so dropping must depend on which character
    // it is and not on its being first.
    Screen.Type("q");
    EXPECT_EQ(GetInput(), "q");

    Screen.Press(EKeys::Escape);
    Match.Session.Run(0.1);
    EXPECT_FALSE(IsOpen());
    EXPECT_FALSE(Anna.Viewport().IsInputUIOnly());
}

TEST_F(ConsoleWidget, OnlyF10OpensItFromATextField)
{
    Anna.Controller().OpenChat(false);
    // In a text field this key belongs to the text, while F10 opens the console and takes the
    // focus along, as the typed letter shows.
    Screen.Press(EKeys::Tilde);
    EXPECT_FALSE(IsOpen());
    Screen.Press(EKeys::F10);
    Screen.Type("q");
    ASSERT_TRUE(IsOpen());
    EXPECT_EQ(GetInput(), "q");
}

TEST_F(ConsoleWidget, AKeyBoxThatWaitsForAKeyRefusesItsKeys)
{
    AVornPlayerController& Own = Anna.Controller();
    Own.OpenMenu(false);
    Own.Menu->OpenKeyBindsPage();
    Match.Session.Run(0.5);
    for (const auto& [Key, Refusal] : {std::pair{EKeys::F10, "F10 is reserved (Esc = menu, F10 and ` = console)."},
                                       std::pair{EKeys::Tilde, "` is reserved (Esc = menu, F10 and ` = console)."}})
    {
        // Clicking the box makes it wait for a key. It is found by its label, so the second pass
        // also relies on the first having left W in place.
        Screen.Click("W");
        Screen.Press(Key);
        EXPECT_FALSE(IsOpen());
        EXPECT_TRUE(Screen.Shows(Refusal));
        EXPECT_TRUE(Screen.Shows("W")) << "the key stays";
    }
    Screen.Press(EKeys::F10);
    EXPECT_TRUE(IsOpen()) << "once nothing waits, the key is the console's again";
}

TEST_F(ConsoleWidget, TabCyclesThroughTheCommandsThatFit)
{
    Screen.Press(EKeys::F10);
    Screen.Type("co");
    // The cycle keeps to the typed "co". If it matched the completed text instead, the second Tab
    // would find com_maxfps alone and never reach connect.
    EXPECT_THAT(InputsAfter(EKeys::Tab, 4), ElementsAre("com_maxfps", "connect", "com_maxfps", "connect"));
    EXPECT_TRUE(Screen.Shows("com_maxfps <0|30-1000>"));

    // The input was "connect" after the fourth Tab, so with a word after it just that command's
    // usage remains.
    Screen.Type(" x");
    EXPECT_FALSE(Screen.Shows("com_maxfps <0|30-1000>"));
    EXPECT_TRUE(Screen.Shows("connect <ip[:port]>"));

    Anna.Controller().Console->SetInputText("cg");
    Screen.Press(EKeys::Tab);
    Enter("");
    EXPECT_TRUE(Screen.Shows("Close the game")) << "running a line ends the cycle";
    Screen.Type("qu");
    // With a single match Tab adds a space, and pressing it again changes nothing.
    EXPECT_THAT(InputsAfter(EKeys::Tab, 2), ElementsAre("quit ", "quit "));
}

TEST_F(ConsoleWidget, HistoryAndOutputSurviveClosingAndTheNewestLineShows)
{
    // Fills the log to its limit, so the newest line shows only if the view follows the end.
    for (int32 Line = 0; Line < FVornConsoleLog::MaxOutputLines; ++Line)
        FVornConsoleLog::Get().Print({"old"});
    Screen.Press(EKeys::F10);
    // The blank line is run as well but must not enter the history, which the walk below confirms.
    for (const char* Line : {"a", "b", " ", "c"})
        Enter(Line);
    EXPECT_TRUE(Screen.Shows("> c"));

    // The first press closes the console and the second opens it again.
    Screen.Press(EKeys::F10);
    Screen.Press(EKeys::F10);
    EXPECT_TRUE(Screen.Shows("> c"));
    Screen.Type("x");
    // Up stops at the oldest entry. Down goes back past the newest to the unsent "x" and stays
    // there.
    EXPECT_THAT(InputsAfter(EKeys::Up, 4), ElementsAre("c", "b", "a", "a"));
    EXPECT_THAT(InputsAfter(EKeys::Down, 4), ElementsAre("b", "c", "x", "x"));
}

TEST_F(ConsoleWidget, SettingsAreSavedAndANewNameReachesTheServer)
{
    Screen.Press(EKeys::F10);
    for (const char* Line : {"name Berta", "sensitivity 7", "com_maxfps 90", "cg_drawfps 1", "cg_drawlagometer 1"})
        Enter(Line);
    EXPECT_EQ(Match.Game().FindPlayerStateById(Anna.Id())->GetPlayerName(), "Berta");

    FVornPlayerSettings& Saved = FVornPlayerSettings::Get();
    // Reads the settings back from storage, so the checks below see what was saved and not just
    // what was set in memory.
    Saved.Load();
    EXPECT_EQ(Saved.Sensitivity2, 7);
    EXPECT_EQ(Saved.FpsLimit, 90);
    EXPECT_TRUE(Saved.ShowPerformance && Saved.DrawLagometer);
}

TEST_F(ConsoleWidget, ItLeavesAServerAndJoinsItAgainFromTheMenu)
{
    // Taken while Anna is still connected, for the steps below to return to.
    const std::string Address = Anna.Controller().GetServerAddress();
    const struct
    {
        std::string Line;
        bool bFrontEnd;
    } Steps[] = {{"disconnect", true}, {"connect " + Address, false}, {"disconnect", true}, {"reconnect", false}};
    for (const auto& Step : Steps)
    {
        Screen.Press(EKeys::F10);
        Enter(Step.Line);
        Match.Session.Run(2);
        // Stops at the first step that fails, since each step starts from where the last one
        // ended.
        ASSERT_EQ(Anna.Controller().IsFrontEnd(), Step.bFrontEnd) << Step.Line;
    }
    EXPECT_EQ(FVornPlayerSettings::Get().LastServer, Address);
}

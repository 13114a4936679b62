/*
 * Plays the main menu, the join page and the in-match menu through clicks and key presses, then
 * compares the texts, places and world state that result. The tests have no backend, so the
 * account pages show their offline state. Launch restarts the game and drops what was not saved,
 * which is how a test tells a stored value from one merely held in memory. Click and Press settle
 * the screen, so an expectation after them reads it at rest, while events sent straight to the
 * viewport are checked at once.
 */
#include "Engine/Core/Files.h"
#include "Engine/Net/NetServer.h"
#include "Engine/Widgets/DrawList.h"
#include "MenuFixture.h"
#include "Text/VornPalette.h"
#include "Ui/VornUI.h"

namespace
{
struct Menu : FMenuFixture
{
    // Needs an open menu: the pointer is not checked here, so a test opens the menu or asserts it
    // first.
    EVornMenuPage Page() const { return Controller().Menu->GetPage(); }
};
} // namespace

TEST_F(Menu, TheSelectorsWrapAndSaveAtOnce)
{
    // The saved bot fill of 5 acts like Off: one step back shows 16, and two steps forward show
    // Off and then 2. The saved map "gone" is not kept either, as the first step shows Yard.
    Match.Profile.RestartWithIni("[Kevra]\nLastMap=gone\nBotFill=5");
    Launch();
    const struct
    {
        const char* Arrow;
        int32 Selector;
        const char* Shown;
    } Steps[] = {
        {"›", 0, "Yard"}, {"›", 0, "Arena"},
        {"‹", 0, "Yard"}, {"‹", 1, "Fill to 16 players"},
        {"›", 1, "Off"},  {"›", 1, "Fill to 2 players"},
    };
    for (const auto& Step : Steps)
    {
        Click(Step.Arrow, Step.Selector);
        EXPECT_SHOWN(Step.Shown);
    }
    // Nothing saves between the last click and this restart, so both values can only come from
    // what the clicks themselves stored.
    Launch();
    EXPECT_SHOWN("Yard");
    EXPECT_SHOWN("Fill to 2 players");
}

// What the player is about to click again must not slide away from the pointer.
TEST_F(Menu, AControlStaysUnderThePointerWhileItsTextChanges)
{
    Launch();
    EXPECT_EQ(Screen().Find("›", 0).X, Screen().Find("›", 1).X);
    for (const int32 Selector : {0, 1})
    {
        const FVector2D Arrow = Screen().Find("›", Selector);
        for (int32 Step = 0; Step < 8; ++Step)
        {
            Click("›", Selector);
            EXPECT_EQ(Screen().Find("›", Selector).X, Arrow.X) << Str::Join(Texts(), " | ");
        }
    }

    Press(EKeys::Enter);
    OpenEscMenu();
    for (const char* Button : {"LEAVE GAME", "QUIT GAME"})
    {
        // Both places are read before the click. The same lookups after it need the button's own
        // label, so the request to confirm must appear beside that label and not replace it.
        const FVector2D Place = Screen().Find(Button), Resume = Screen().Find("RESUME");
        Click(Button);
        EXPECT_SHOWN("CLICK AGAIN TO CONFIRM");
        EXPECT_EQ(Screen().Find(Button).X, Place.X);
        EXPECT_EQ(Screen().Find("RESUME").X, Resume.X);
    }
}

TEST_F(Menu, TheJoinPageSaysThatThePortIsAddedOnlyWhenItIs)
{
    Launch({"-VornMenuPage=join"});
    const FVector2D Join = Screen().Find("Join");
    // Fill finds the box by the text it shows, so this follows the content from one case to the
    // next.
    std::string Shown = Settings.LastServer;
    for (const auto& [Address, bAdded] : {std::pair("10.0.0.5", true),
                                          {"10.0.0.5:28961", false},
                                          {"", true},
                                          {"host.example:28960", false},
                                          {"host.example", true}})
    {
        Fill(Shown, Address);
        Settle();
        EXPECT_EQ(Screen().Shows("PORT 28960 IS ADDED FOR YOU"), bAdded) << Address;
        // The notice comes and goes between the cases, and the button below must not move up or
        // down with it.
        EXPECT_EQ(Screen().Find("Join").Y, Join.Y) << Address;
        // An emptied box shows its hint, and the next Fill has to look for that instead.
        Shown = *Address ? Address : "127.0.0.1";
    }
}

TEST_F(Menu, AFileOfThePlayersThatCannotBeReadIsNamedOnTheMainPage)
{
    Launch();
    EXPECT_NOT_SHOWN(testing::HasSubstr("could not be read"));

    Files::SaveText(Paths::SavedDir() + "/VornLoadouts.json", R"({"selected": 3, "classes": [)");
    Match.Profile.RestartWithIni("[Kevra]\nPlayerName=Jo\nFieldOfVi");
    Launch();
    // The texts are joined so that a message spread over several of them can still be matched as
    // one sentence.
    const std::string Shown = Str::Join(Texts(), " ");
    EXPECT_THAT(Shown, testing::HasSubstr("GameUserSettings.ini could not be read (line 3 is no setting): "
                                          "kept as GameUserSettings.ini.bad, the defaults are in use."));
    EXPECT_THAT(Shown, testing::HasSubstr("VornLoadouts.json could not be read (line 1, column 29: unexpected end of "
                                          "input): kept as VornLoadouts.json.bad"));
    EXPECT_EQ(Files::LoadText(Paths::SavedDir() + "/GameUserSettings.ini.bad"), "[Kevra]\nPlayerName=Jo\nFieldOfVi");
    // The broken file did contain a readable "selected": 3, but nothing of a file that fails to
    // parse may be used.
    EXPECT_EQ(Controller().SelectedClass, 1);
}

TEST_F(Menu, EnterHostsWithWhatWasChosenAndLeavingTakesTwoClicks)
{
    Launch();
    // Colour codes do not count toward the limit: a to j and k to t make twenty letters, so
    // "uvwxy" is cut off while both codes stay.
    Fill("Player", "^1Abcdefghij^2klmnopqrstuvwxy");
    // This Enter only finishes the name. The selectors are still there afterwards, and it takes
    // the later Enter to host.
    Press(EKeys::Enter);
    EXPECT_SHOWN("^1Abcdefghij^2klmnopqrst") << "saved as its first twenty letters, codes and all";
    Click("›", 0);
    Click("›", 1);
    Press(EKeys::Enter);
    ASSERT_EQ(Game->GetWorld().GetNetMode(), NM_ListenServer);
    EXPECT_EQ(Game->GetEngine().GetUrl().Options, "?listen?VornName=^1Abcdefghij^2klmnopqrst?VornMap=yard?VornBots=2");

    OpenEscMenu();
    for (const char* Text : {"IN GAME · YARD", "OFFLINE", "PROGRESS IS NOT SAVED", "AT 175,000 XP", "0 / 0"})
        EXPECT_SHOWN(Text);
    Click("PRESTIGE");
    EXPECT_EQ(Page(), EVornMenuPage::ThisMatch);
    // A held Escape repeats, and the repeats must not close the menu that the first press opened.
    Viewport().HandleKeyDown({.Key = EKeys::Escape, .bRepeat = true});
    ASSERT_TRUE(Controller().Menu);

    Click("LEAVE GAME");
    EXPECT_SHOWN("CLICK AGAIN TO CONFIRM");
    // Three idle seconds withdraw the request to confirm, so the next click counts as a first one
    // again.
    Match.Session.Run(3);
    EXPECT_NOT_SHOWN("CLICK AGAIN TO CONFIRM");
    // Clicking the other button moves the request there. All three clicks are therefore first
    // clicks, and only the following one, the second in a row on the same button, leaves.
    for (const char* Button : {"LEAVE GAME", "QUIT GAME", "LEAVE GAME"})
        Click(Button);
    EXPECT_FALSE(Controller().IsFrontEnd() || Game->GetEngine().GetExitCode());
    Click("LEAVE GAME");
    EXPECT_SHOWN("Start game");
}

TEST_F(Menu, TheFooterNamesThePortThatAHostedMatchListensOn)
{
    // Port 0 must be the last case, because the rest of the test hosts from the game that it
    // leaves running.
    const std::pair<std::vector<std::string>, const char*> Cases[] = {
        {{}, "Port 28960"}, {{"-Port=27015"}, "Port 27015"}, {{"-Port=0"}, "Any free port"}};
    for (const auto& [Switches, Shown] : Cases)
    {
        Launch(Switches);
        EXPECT_SHOWN(testing::EndsWith(Shown));
    }

    // The free port that the first match took is the one of the next.
    Press(EKeys::Enter);
    // The cast below is only valid for a net driver that is a server, so the mode is asserted
    // first.
    ASSERT_EQ(Game->GetWorld().GetNetMode(), NM_ListenServer);
    const int32 Port = static_cast<FNetServer*>(Game->GetEngine().GetNetDriver())->GetPort();
    EXPECT_GT(Port, 0);
    Controller().ReturnToFrontEnd();
    Settle();
    EXPECT_SHOWN(testing::EndsWith(Printf("Port %d", Port)));
    Press(EKeys::Enter);
    ASSERT_EQ(Game->GetWorld().GetNetMode(), NM_ListenServer);
    EXPECT_EQ(static_cast<FNetServer*>(Game->GetEngine().GetNetDriver())->GetPort(), Port);
}

TEST_F(Menu, EscWalksBackToTheFirstPageAndNoFurther)
{
    // The page's name is given in capitals here and in small letters elsewhere, and both must
    // work.
    Launch({"-VornMenuPage=KEYS"});
    for (const EVornMenuPage Expected : {EVornMenuPage::KeyBinds, EVornMenuPage::Settings})
    {
        // Enter must do nothing on these pages, neither leave them nor host a match.
        Press(EKeys::Enter);
        EXPECT_EQ(Page(), Expected);
        Press(EKeys::Escape);
    }
    Press(EKeys::Escape);
    EXPECT_EQ(Page(), EVornMenuPage::Main);
    Click("QUIT");
    EXPECT_EQ(Game->GetEngine().GetExitCode(), 0);
}

TEST_F(Menu, ANameSetElsewhereIsNotOverwrittenByTheNameBox)
{
    Launch();
    Settings.PlayerName = "Anna";
    // The name box still holds the old name at this point, and applying it must not write that
    // over "Anna".
    Controller().ApplyPlayerName();
    Click("SETTINGS");
    Launch();
    EXPECT_SHOWN("Anna");
}

TEST_F(Menu, TheNameBadgeHoldsTheNameAsTypedAndClipsWhatRunsPastIt)
{
    for (const std::string& Name : {std::string("^1Ünterwäldner^7_Жукова"), std::string(60, 'W')})
    {
        Settings.PlayerName = Name;
        Settings.Save();
        Launch();
        FDrawList Drawn;
        Viewport().Paint(Drawn);
        const auto Shown = std::ranges::find_if(Drawn.Elements, [&](const FDrawElement& Element) {
            const FDrawText* Text = std::get_if<FDrawText>(&Element.Shape);
            // The whole name has to be one drawn element. Splitting it at the colour codes would
            // leave no match.
            return Text && Text->Text == Name;
        });
        ASSERT_NE(Shown, Drawn.Elements.end()) << Name << " is not among " << testing::PrintToString(Texts());
        EXPECT_EQ(std::get<FDrawText>(Shown->Shape).Color, VornUI::Palette::Text) << "in one colour, codes and all";
        ASSERT_TRUE(Shown->Clip) << Name;
        // The width of 396 is in layout units, and the two scales turn it into the units of the
        // drawn clip.
        EXPECT_LT(Shown->Clip->Width, 396 * VornUI::Scale * Viewport().GetScale()) << "within the badge";
    }
}

TEST_F(Menu, WithoutABackendEachPageSaysSoAndJoiningStillWorks)
{
    // The match must be running before JoinByAddress, which reads the host's address from it.
    Match.Start();
    Launch({"-VornMenuPage=join"});
    EXPECT_SHOWN("No server list in this build. Enter an address below.");
    Click("SETTINGS");
    EXPECT_SHOWN("Offline");
    Click("MANAGE");
    EXPECT_SHOWN("No account server is set up. You can play, but progress is not saved.");
    Click("Back");
    Click("Back");
    JoinByAddress();
    EXPECT_TRUE(Game->HasJoined());
}

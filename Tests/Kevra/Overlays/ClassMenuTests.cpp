/*
 * Drives the class menu as a player would, with keys, clicks and pointer moves, in a match where
 * Anna joins a server, and reads back the texts, sounds, pages and stored classes. JoinAtRank
 * brings her to the open menu with a chosen rank, and Reopen starts it afresh. Time is part of
 * most tests: the menu ignores input just after it opens, some menus count down, and choices have
 * to reach the server before she spawns with them. The later tests paint the screen and compare
 * where texts and boxes land.
 */
#include "Engine/Core/Clock.h"
#include "Engine/Http/Http.h"
#include "OverlayFixture.h"
#include "Overlays/VornClassMenu.h"
#include "Settings/VornPlayerSettings.h"
#include "Support/Engine/TextInk.h"
#include "Support/Game/FakeBackend.h"

using enum EVornClassMenuPage;
using testing::HasSubstr;
using testing::IsSupersetOf;
using testing::Not;

class ClassMenu : public FOverlayFixture
{
protected:
    // Alone on the server, Anna is asked for her class and nothing else happens.
    void JoinAtRank(int32 Rank, std::vector<std::string> Switches = {})
    {
        Switches.push_back(Printf("-VornTestRank=%d", Rank));
        Join(std::move(Switches));
        ASSERT_TRUE(RunUntilShown("Choose Class"));
        // A key pressed right after the menu opens is not taken, so the tests wait this long
        // before they press anything.
        Run(0.4);
    }

    // Closing first makes the next menu a new one, with its own countdown and its own wait for
    // input. Zero seconds means no countdown.
    void Reopen(float AutoCloseSeconds = 0)
    {
        Controller().CloseClassMenu();
        Controller().OpenClassMenu(AutoCloseSeconds);
    }

    void SpawnFirst()
    {
        Press({EKeys::One});
        ASSERT_TRUE(Match->Session.RunUntil([&] { return Anna->Character(); }));
    }

    EVornClassMenuPage Page() const { return Controller().ClassMenu->GetPage(); }
    const FVornClassDef& FirstCustomClass() const { return Controller().LocalClasses[0]; }
};

TEST_F(ClassMenu, ALockedClassIsExplainedAndAnOpenOneSpawns)
{
    JoinAtRank(1);
    EXPECT_THAT(Texts(), IsSupersetOf({"Next spawn", "LIGHT GUNNER", "Level 3", "Prestige 3", "30 / 480", "105%"}));

    Press({EKeys::C});
    EXPECT_THAT(Texts(), IsSupersetOf({"CUSTOM 8", "UNLOCKED AT PRESTIGE 3 LEVEL 4"}));
    EXPECT_TRUE(Hears("UI_Error"));
    // The class in view is locked, so Edit must leave her on the same page.
    Screen().Click("Edit");
    EXPECT_EQ(Page(), Choose);
    Screen().Hover("Heavy Gunner");
    EXPECT_TRUE(Screen().Shows("BAR"));
    // Pointing at a class shows its weapons but does not choose it.
    EXPECT_EQ(Controller().SelectedClass, 1);

    Screen().Click("Close Assault");
    EXPECT_FALSE(Controller().IsClassMenuOpen());
    ASSERT_TRUE(Match->Session.RunUntil([&] { return Anna->Character(); }));
    EXPECT_EQ(Anna->Character()->PrimaryId, "trenchgun");

    // The selection is overwritten first, so the 3 has to come from what was stored when Close
    // Assault was clicked.
    Controller().SelectedClass = 0;
    Controller().LoadLocalLoadouts();
    EXPECT_EQ(Controller().SelectedClass, 3);
}

TEST_F(ClassMenu, OnlyAnOpenCustomClassCanBeEditedAndARefusalSoundsAnError)
{
    JoinAtRank(10);
    // A stock class, a locked custom class and an open custom class, in that order.
    const struct
    {
        int32 Slot;
        bool bEdits;
    } Cases[] = {{1, false}, {12, false}, {5, true}};
    for (const auto& Case : Cases)
    {
        // The error sound of the case before may still be heard, and would be taken for a new one.
        ASSERT_TRUE(Match->Session.RunUntil([&] { return !Hears("UI_Error"); }, 5));
        Reopen();
        Run(0.4);
        EXPECT_EQ(Controller().ClassMenu->BeginEdit(Case.Slot), Case.bEdits) << Case.Slot;
        EXPECT_EQ(Page(), Case.bEdits ? Edit : Choose) << Case.Slot;
        EXPECT_EQ(Hears("UI_Error"), !Case.bEdits) << Case.Slot;
    }
}

TEST_F(ClassMenu, APageThatOpensUnderAPointerAtRestShowsWhatIsChosen)
{
    JoinAtRank(10);
    const FVector2D Custom7 = Screen().Find("Custom 7");
    Anna->Viewport().HandleMouseMove(Custom7);
    ASSERT_TRUE(Screen().Shows("UNLOCKED AT PRESTIGE 2 LEVEL 4"));

    // The pointer stays where it was, on the row of Custom 7, while the new menu opens under it.
    Reopen();
    Run(0.4);
    EXPECT_FALSE(Screen().Shows("UNLOCKED AT PRESTIGE 2 LEVEL 4"));
    EXPECT_TRUE(Screen().Shows("LIGHT GUNNER"));
    // Moved, even within the row, the pointer points at it.
    Anna->Viewport().HandleMouseMove(Custom7 + FVector2D(3, 0));
    EXPECT_TRUE(Screen().Shows("UNLOCKED AT PRESTIGE 2 LEVEL 4"));

    // A key leads to the categories while the pointer rests where the shotguns will be: the bolt rifles stay chosen.
    Screen().Click("Edit");
    Press({EKeys::One});
    // The place of the row is looked up while its page is open. Escape then goes back, so the
    // pointer can be laid there before the page opens again.
    const FVector2D Shotguns = Screen().Find("Shotguns");
    Press({EKeys::Escape});
    Anna->Viewport().HandleMouseMove(Shotguns);
    Press({EKeys::One});
    ASSERT_EQ(Page(), Category);
    EXPECT_TRUE(Screen().Shows("BOLT ACTION RIFLES"));
    Anna->Viewport().HandleMouseMove(Shotguns + FVector2D(0, 2));
    EXPECT_TRUE(Screen().Shows("SHOTGUNS"));
}

TEST_F(ClassMenu, OnlyDeliberateInputStopsTheCountdown)
{
    JoinAtRank(1);
    // Spawning first chooses class 0, which the end of the countdown must leave alone, and makes
    // sure no spawn closes the menus that follow.
    SpawnFirst();
    Reopen();
    Run(0.4);
    const FVector2D Row = Screen().Find("Heavy Gunner");
    Anna->Viewport().HandleMouseMove(Row);

    // Four things must not stop this countdown: a key pressed too early, a held key repeating, a
    // click without a pointer move, and pointing at a row. Each could come from playing on as the
    // menu appears.
    Reopen(3);
    Press({EKeys::Three});
    Run(0.75);
    Screen().Press({.Key = EKeys::Three, .bRepeat = true});
    Screen().ClickAt(Row); // The mouse has not moved since the menu opened under it.
    Screen().Hover("Rifleman");
    // After 0.75 s there are 2.25 s left, shown rounded up to 3.
    EXPECT_TRUE(Screen().Shows("CLOSES IN 3 S · PRESS ANY KEY TO STAY"));
    // Together with the 0.75 s before, this makes 3.05 s, just past the 3 s. Had any of the inputs
    // restarted the countdown, the menu would still be open.
    Run(2.3);
    EXPECT_FALSE(Controller().IsClassMenuOpen());
    EXPECT_EQ(Controller().SelectedClass, 0);

    // A key without a meaning in the menu and a click on an empty corner are both deliberate, so
    // either one is enough.
    const std::function<void()> Stoppers[] = {[&] { Press({EKeys::W}); }, [&] { Screen().ClickAt({1270, 10}); }};
    for (const auto& Stop : Stoppers)
    {
        Reopen(1);
        Run(0.4);
        Stop();
        // 1.4 s have now passed since opening, so a countdown of 1 s that was still running would
        // have closed it.
        Run(1);
        EXPECT_TRUE(Controller().IsClassMenuOpen());
        EXPECT_THAT(Texts(), Not(testing::Contains(HasSubstr("CLOSES IN"))));
    }
}

TEST_F(ClassMenu, KeysWalkThePagesAndStopAtTheEndOfEachList)
{
    JoinAtRank(10);
    Screen().Click("Edit");
    // Each row holds a key and the page it must lead to from the page of the row before, so a row
    // can't be moved or removed alone. Rows that stay on their page are keys past the end of the
    // list, keys without a use there, or picks that lead nowhere.
    const std::pair<EKeys, EVornClassMenuPage> Steps[] = {
        {EKeys::X, Edit},          {EKeys::Seven, Edit},      {EKeys::One, Category},    {EKeys::Seven, Category},
        {EKeys::Six, Primary},     {EKeys::One, Primary},     {EKeys::Escape, Category}, {EKeys::Escape, Edit},
        {EKeys::Two, Secondary},   {EKeys::Zero, Secondary},  {EKeys::Two, Secondary},   {EKeys::Escape, Edit},
        {EKeys::Three, Character}, {EKeys::Seven, Character}, {EKeys::Escape, Edit},     {EKeys::Four, Perk},
        {EKeys::Zero, Perk},       {EKeys::A, Perk},          {EKeys::Escape, Edit},     {EKeys::Five, Hat},
        {EKeys::One, Edit},        {EKeys::Six, Rename},      {EKeys::Escape, Edit},     {EKeys::Escape, Choose}};
    for (const auto& Step : Steps)
    {
        Press({Step.first});
        // The distance from the start of the array gives the number of the failing step.
        ASSERT_EQ(Page(), Step.second) << "step " << &Step - Steps;
    }
    // Walking about, with refused picks and a first hat chosen on the way, must leave the class as
    // it was by default.
    EXPECT_EQ(FirstCustomClass(), VornLoadouts::WithDefaultCustomClasses()[0]);
    // X did nothing on the edit page, but closes the menu from the first one.
    Press({EKeys::X});
    EXPECT_FALSE(Controller().IsClassMenuOpen());
}

TEST_F(ClassMenu, AnEditedClassIsWhatThePlayerSpawnsWith)
{
    JoinAtRank(20);
    Screen().Click("Edit");
    for (const char* Text : {"Primary Weapon", "Submachine Guns", "MP40", "Secondary Weapon", "TT-33", "Perk", "Recon"})
    {
        // Each click opens the page that holds the next text, so a moment has to pass before it is
        // looked for.
        Run(0.2);
        Screen().Click(Text);
    }
    // The first Three opens the characters and the second picks one, which returns to the edit
    // page. Escape leaves that for the class list, where Six is slot 5, the first custom class.
    // Without the Escape, Six would open the renaming.
    Press({EKeys::Three, EKeys::Three, EKeys::Escape, EKeys::Six});

    ASSERT_TRUE(Match->Session.RunUntil([&] { return Anna->Character(); }));
    // Asked of the server, so the edit must have travelled there and not just changed the menu's
    // own copy.
    const FVornResolvedClass Class = Match->Server->Find(Controller().GetVornPlayerState())->ResolveSelectedClass();
    EXPECT_EQ(std::vector({Class.Primary, Class.Secondary, Class.Perk, Class.Skin}),
              std::vector<FName>({"mp40", "tt33", "recon", "british"}));
    EXPECT_EQ(Anna->Character()->PrimaryId, "mp40");
}

TEST_F(ClassMenu, ThePagesShowWhatWasStored)
{
    JoinAtRank(40);
    Screen().Click("Edit");
    // Moves the pointer off the rows, so that the details shown are those of the chosen item.
    Anna->Viewport().HandleMouseMove({0, 0});
    // Four opens the perks, Seven takes Overkill and returns, and Two opens the second weapon,
    // whose list now has primary weapons too.
    Press({EKeys::Four, EKeys::Seven, EKeys::Two});
    EXPECT_THAT(Texts(), IsSupersetOf({"SECOND WEAPON (OVERKILL)", "LEVEL 51"}));
    Press({EKeys::Two});
    ASSERT_EQ(FirstCustomClass().Secondary, "sten");

    // A refused perk does not stay in the class under edit.
    SetBlacklist({"recon"});
    Press({EKeys::Four, EKeys::Three});
    EXPECT_THAT(Texts(), IsSupersetOf({"Your rank is too low for this perk", "OVERKILL"}));

    // The second primary weapon goes with the perk.
    Press({EKeys::One});
    EXPECT_EQ(Page(), Edit);
    EXPECT_THAT(Texts(), Not(testing::Contains(testing::AnyOf("Sten", HasSubstr("too low")))));
    // With Overkill gone the Sten can't stay as a second weapon, and the pistol takes its place.
    EXPECT_TRUE(Screen().Shows("Colt .45"));
}

TEST_F(ClassMenu, RenamingFiltersAndChecksTheName)
{
    JoinAtRank(10);
    Screen().Click("Edit");
    Screen().Press(EKeys::Six);
    // The key that opens the page also arrives as typed text. It must not end up in the name: a
    // name such as Custom 7 has 8 characters, and with the 6 it would have 9.
    Screen().Type("6");
    Run(0.3);
    EXPECT_TRUE(Screen().Shows("8 / 19 · LETTERS, DIGITS, SPACE AND - _ ."));

    const auto Enter = [&](std::string_view Name) {
        // Selects the whole old name, so that what is typed next replaces it.
        Screen().Press({.Key = EKeys::A, .bControl = true});
        Screen().Type(Name);
        Press({EKeys::Enter});
    };
    Enter("  ");
    EXPECT_TRUE(Screen().Shows("A class needs a name"));
    Enter("Mk.2");
    EXPECT_TRUE(Screen().Shows("Use letters, digits, space, - and _ only"));
    // The ^ and ! are dropped first, and then the text is cut at 19 characters, which is just
    // after the space behind \"long\". Trimming both ends leaves the 17 of the result.
    Enter(" ^Jäger! of the long night");
    EXPECT_EQ(Page(), Edit);
    EXPECT_EQ(FirstCustomClass().Name, "Jäger of the long");
}

TEST_F(ClassMenu, ChangesReachTheAccountAndAFailedSaveUndoesNothing)
{
    FFakeBackend Service;
    Backend = &Service;
    JoinAtRank(10);
    // The token signs her in to the fake service, without which there would be no account to save
    // to.
    FVornPlayerSettings::Get().Token = [Model = Service.Model()] {
        return Model->IssueToken(Model->AddAccount("Jo"));
    }();

    // Done twice, because a second knife for the same class must neither add the slot again nor
    // take it out.
    for (int32 Time = 0; Time < 2; ++Time)
    {
        Reopen();
        Run(0.4);
        Press({EKeys::Z});
        EXPECT_FALSE(Controller().IsClassMenuOpen());
    }
    // The saves run beside the game's frames, so they have to be finished before their requests
    // are read.
    Http::Flush(60);
    EXPECT_EQ(Controller().StockKnifeSlots, std::vector{1});
    EXPECT_THAT(Service.GetLastBody("/api/client/loadouts/save").ToString(), HasSubstr("knife"));

    // The next save is refused. The selection is sent on its own and must still arrive, as
    // custom:1, because slot 6 is the second custom slot, counted from zero.
    Service.Script("/api/client/loadouts/save", FFakeBackendModel::Refuse(400, "No room"));
    Controller().SelectClassSlot(6);
    Controller().SelectKnife();
    Http::Flush(60);
    EXPECT_THAT(Service.GetLastBody("/api/client/loadouts/select").ToString(), HasSubstr("custom:1"));
    EXPECT_TRUE(Anna->HasChatLine("* No room"));
    // The refusal is told in the chat, but the knife stays in the local class.
    EXPECT_EQ(Controller().LocalClasses[1].Secondary, "knife");
}

TEST_F(ClassMenu, ThePauseBeforeARoundNamesTheZombie)
{
    JoinAtRank(1);
    EXPECT_FALSE(Screen().Shows("NEW ROUND"));
    Match->AddStandingBot();
    Match->Game().Rules.StartNewRound(Anna->Id());
    ASSERT_TRUE(RunUntilShown("STARTS IN 3  ·  New round! Anna is the zombie"));
    EXPECT_TRUE(Screen().Shows("NEW ROUND"));

    // Makes the announcement 31 s old. The countdown has to stand without it.
    Anna->GameState().AnnounceTime = FPlatformTime::Seconds() - 31;
    EXPECT_TRUE(Screen().Shows("STARTS IN 3"));

    // It keeps clear of the long titles of the other pages.
    Controller().ClassMenu->SetPage(Secondary);
    EXPECT_GT(Screen().Find("NEW ROUND").X, Anna->Viewport().GetSize().X / 2);
}

TEST_F(ClassMenu, TheRoundBannerKeepsClearOfEveryPageAtEverySize)
{
    JoinAtRank(10);
    const FTextInk Ink;
    // Measures with real glyph shapes, since the comparison below is about the ink of the letters
    // and not about their layout boxes.
    Anna->Viewport().SetTextMeasurer(Ink.GetMeasurer());
    Match->AddStandingBot();
    Match->Game().Rules.StartNewRound(Anna->Id());
    AVornGameState& Game = Anna->GameState();
    // The phase has to reach Anna's client before the menu there can show the banner.
    ASSERT_TRUE(Match->Session.RunUntil([&] { return Game.Phase == EVornRoundPhase::Pause; }));
    // A pause long enough for every page, after a round whose zombie has the longest name there is.
    Match->Game().Rules.PauseEndTime += 60;
    Game.MulticastAnnounce_Implementation("New round! Oberstleutnant_Von_Lo is the zombie");

    for (const FVector2D Size : {FVector2D(1280, 720), FVector2D(1600, 900), FVector2D(1920, 1080)})
        for (const EVornClassMenuPage Shown :
             {Choose, Edit, Category, Primary, Secondary, Perk, Character, Hat, Rename})
        {
            Anna->Viewport().SetSize(Size);
            Controller().ClassMenu->SetPage(Shown);
            Run(0.5);
            FDrawList Drawn;
            Anna->Viewport().Paint(Drawn);
            const std::vector<FTextInk::FLine> Lines = Ink.GetLines(Drawn);
            const auto IsBanner = [](const FTextInk::FLine& Line) {
                return Line.Text == "NEW ROUND" || Line.Text.starts_with("STARTS IN");
            };
            // Both lines of the banner must have been drawn. If one were gone, the search for
            // overlaps below would find nothing and pass.
            ASSERT_EQ(std::ranges::count_if(Lines, IsBanner), 2) << int32(Shown);
            for (const FTextInk::FLine& Banner : Lines)
                for (const FTextInk::FLine& Other : Lines)
                    EXPECT_FALSE(IsBanner(Banner) && !IsBanner(Other) && FTextInk::Overlap(Banner.Ink, Other.Ink))
                        << Banner.Text << " on " << Other.Text << " at " << Size.X << " on page " << int32(Shown);
        }
}

TEST_F(ClassMenu, TheClassDetailsDividersTakeNoRoomOfTheirOwn)
{
    JoinAtRank(10);
    const double Scale = Anna->Viewport().GetScale();
    // Each stat row keeps 3.6 under it, and the divider is 1.2 high.
    const auto UnderStats = [&](int32 Block) {
        // Bounds come in screen pixels and are divided by the scale to compare them with layout
        // sizes. Block picks which of the two CLIP rows is meant, the primary weapon's or the
        // secondary's.
        return Screen().GetBounds("CLIP", Block).GetBottom() / Scale + 3.6 + 1.2;
    };
    EXPECT_NEAR(Screen().GetBounds("Secondary").Y / Scale, UnderStats(0), 1.6);
    EXPECT_NEAR(Screen().GetBounds("Perk").Y / Scale, UnderStats(1), 1.6);
}

TEST_F(ClassMenu, AChatBoxOpenedOverItWritesNoLineAcrossItsList)
{
    JoinAtRank(10);
    const FTextInk Ink;
    Anna->Viewport().SetTextMeasurer(Ink.GetMeasurer());
    constexpr std::string_view Said = "what was said while she chose";
    // Eight long lines make the chat tall and wide enough to reach across the menu's list.
    for (int32 Line = 0; Line < 8; ++Line)
        Controller().ClientChat_Implementation(Printf("Oberstleutnant_Von_Lo: %d, %s", Line, Said),
                                               EVornChatKind::Zombie);
    Press({EKeys::T});
    ASSERT_TRUE(Controller().ChatInput && Controller().ClassMenu);

    for (const FVector2D Size : {FVector2D(1280, 720), FVector2D(1920, 1080)})
    {
        Anna->Viewport().SetSize(Size);
        Run(0.5);
        FDrawList Drawn;
        Anna->Viewport().Paint(Drawn);
        // Keeps each box that is at least 60 percent opaque, with its place in the drawing order,
        // as a possible background for text.
        std::vector<std::pair<size_t, FRect>> Covers;
        for (size_t Order = 0; Order < Drawn.Elements.size(); ++Order)
            if (const FDrawBox* Box = std::get_if<FDrawBox>(&Drawn.Elements[Order].Shape);
                Box && Box->Brush.Color.A >= 0.6)
                Covers.emplace_back(Order, Box->Rect);

        // Each line of the chat that crosses one of the menu stands on a panel drawn over the menu's line.
        int32 Crossings = 0;
        std::vector<std::string> Bare;
        const std::vector<FTextInk::FLine> Lines = Ink.GetLines(Drawn);
        for (const FTextInk::FLine& Chat : Lines)
            for (const FTextInk::FLine& Menu : Lines)
            {
                // Goes on with pairs of a chat line and a menu line that was drawn before it, and
                // whose ink really meets. Pairs of two chat lines or two menu lines drop out here.
                if (!Str::Contains(Chat.Text, Said) || Str::Contains(Menu.Text, Said) || Menu.Order > Chat.Order ||
                    !FTextInk::Overlap(Chat.Ink, Menu.Ink))
                    continue;
                ++Crossings;
                // A panel helps if it is drawn after the menu's line and before the chat's, and
                // holds the whole chat line. For example, orders 10, 12 and 15 work, but a box at
                // 9 would lie under the menu's text.
                const bool bBacked = std::ranges::any_of(Covers, [&](const auto& Cover) {
                    return Cover.first > Menu.Order && Cover.first < Chat.Order &&
                           FTextInk::Contains(Cover.second, Chat.Ink);
                });
                if (!bBacked)
                    Bare.push_back(Printf("\"%s\" on \"%s\"", Chat.Text, Menu.Text));
            }
        // With no crossing at all the empty list below would prove nothing, so the chat must
        // really reach the menu at each size.
        EXPECT_GT(Crossings, 0) << Size.X;
        EXPECT_EQ(Bare, std::vector<std::string>()) << Size.X;
    }
}

TEST_F(ClassMenu, TheDeveloperOptionPicksASkin)
{
    Join({"-VornTestRank=10", "-VornClassMenuPage=Character", "-VornClassMenuPick=4"});
    ASSERT_TRUE(RunUntilShown("The standard hunter uniform."));
    // The option makes its pick some time after the page has opened, so the log is read after
    // about four seconds.
    Run(4.1);
    EXPECT_TRUE(Match->Logged("[class] menu-test: skin german kiezen: opgeslagen"));
}

using ClassMenuGate = ClassMenu;

TEST_F(ClassMenuGate, OnlyAMenuThatWaitedForTheSpawnClosesAtIt)
{
    JoinAtRank(1);
    // Nobody has chosen yet, so the menu must wait and not close on its own.
    Run(10);
    EXPECT_TRUE(Controller().IsClassMenuOpen());

    // The choice is made on the server, without touching the menu, so it is the spawn that has to
    // close it.
    Match->Game().Rules.ChooseClass(Anna->Id());
    ASSERT_TRUE(Match->Session.RunUntil([&] { return Anna->Character() && !Controller().IsClassMenuOpen(); }));

    // Opened while she is already in play, so there is no spawn for it to wait for and it stays.
    Press({EKeys::X});
    Run(2);
    EXPECT_TRUE(Controller().IsClassMenuOpen());
}

using VoteClassMenu = ClassMenu;

TEST_F(VoteClassMenu, TheMapVoteClosesTheMenuAndPutsOffARequestedOne)
{
    JoinAtRank(1);
    // Sets the phase on Anna's own copy of the game state and keeps the old one, to be put back at
    // the end.
    const EVornRoundPhase Before = std::exchange(Anna->GameState().Phase, EVornRoundPhase::MapOver);
    Match->Session.Step();
    EXPECT_FALSE(Controller().IsClassMenuOpen());

    // A request during the vote is held back, not dropped: the menu opens in the first step after
    // the phase has changed back.
    Controller().ClientOpenClassMenu_Implementation(0);
    Match->Session.Step();
    EXPECT_FALSE(Controller().IsClassMenuOpen());

    Anna->GameState().Phase = Before;
    Match->Session.Step();
    EXPECT_TRUE(Controller().IsClassMenuOpen());
}

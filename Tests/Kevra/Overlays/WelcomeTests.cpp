/*
 * Tests what a newcomer meets before he plays: the join overlay with his name and side, the
 * message of the day, and the class menu that comes with them. Most tests run a whole match, press
 * keys on the player's viewport and read back the drawn texts, the controller's state or the log;
 * the cleaning of the message and the sorting of keys are called directly. Arrive passes the
 * switch for the join overlay and waits until it is open, while the message tests join without it.
 * The runs between key presses matter, since a key that comes too early or as a repeat does not
 * count.
 */
#include "Backend/VornRank.h"
#include "OverlayFixture.h"
#include "Overlays/VornClassMenu.h"
#include "Overlays/VornJoinOverlay.h"
#include "Overlays/VornMotd.h"

#include "Engine/Framework/HUD.h"
#include "Engine/Widgets/Canvas.h"
#include "Engine/Widgets/DrawList.h"
#include "Menu/VornMenu.h"

using testing::IsSupersetOf;

class JoinOverlay : public FOverlayFixture
{
protected:
    void Arrive(std::vector<std::string> Switches = {})
    {
        Switches.push_back(FTestMatch::WithJoinOverlay);
        // The name carries a colour code so that the tests can see it taken out: they look for a
        // plain Scout.
        Join(std::move(Switches), "^1Scout");
        ASSERT_TRUE(Match->Session.RunUntil([&] { return IsOpen(); }));
    }

    bool IsOpen() const { return Controller().JoinOverlay != nullptr; }
};

TEST_F(JoinOverlay, NamesTheServerThePlayerAndHisSide)
{
    // The colour codes go in raw, and the line break as a backslash and an n; the overlay has to
    // show two plain lines.
    Arrive({"-ServerName=^3Night ^7Shift", "-Motd=^1Be nice\\nHave fun"});
    Run(0.3);
    EXPECT_THAT(Texts(),
                IsSupersetOf({"Night Shift", "Be nice", "Have fun", "Scout  ·  Level 1 Private  ·  0 XP", "HUNTER"}));

    EXPECT_GT(Controller().GetView().Location.Z, 200) << "the map is seen from above a spawn point";

    // The level follows from the XP: 0 gave level 1, 150 gives level 3. The values are set on the
    // client's own player state, and the texts follow without a step of the session.
    Controller().GetVornPlayerState()->Xp = 150;
    Controller().GetVornPlayerState()->Prestige = 2;
    Controller().GetVornPlayerState()->JoinTeam = EVornTeam::Zombie;
    EXPECT_THAT(Texts(), IsSupersetOf({"Scout  ·  Level 3 Private II  ·  150 XP  ·  Prestige 2", "ZOMBIE"}));
}

TEST_F(JoinOverlay, SaysTheSideThatJoiningGivesAndTheScoreboardListsHimThere)
{
    // In Waiting the one who waits there already, or the newcomer, may be drawn the zombie of the round that the join
    // starts; no round is in progress then. Into a running round he comes as a zombie.
    const struct
    {
        std::optional<int32> Draw;
        const char* Side;
    } Cases[] = {
        {0, "ZOMBIE"},
        {1, "HUNTER"},
        {std::nullopt, "ZOMBIE  ·  ROUND IN PROGRESS"},
    };
    for (const auto& [Draw, Side] : Cases)
    {
        SCOPED_TRACE(Side);
        // Every case arrives in a new match, so no draw or round is left over from the case
        // before.
        Arrive();
        Run(0.5);
        ASSERT_TRUE(Screen().Shows("HUNTER"));
        if (Draw)
        {
            // The draw gives the case's number whatever range is asked for: 0 makes the newcomer
            // the zombie, 1 leaves him a hunter. It is set before the bot is added, so that a draw
            // on the bot's arrival uses it already.
            Match->Game().Rules.RandomInt = [Draw](int32) { return *Draw; };
            Match->AddStandingBot();
        }
        else
        {
            FVornMatchRules& Rules = Match->Game().Rules;
            // Two bots give the round a zombie and a hunter without the newcomer.
            const int32 Zombie = Match->AddStandingBot();
            Match->AddStandingBot();
            Rules.StartNewRound(Zombie);
            // The condition acts as well as asks: at each check it chooses a class for everyone
            // but the newcomer, so that the round can begin while he is still at the overlay.
            ASSERT_TRUE(Match->Session.RunUntil([&] {
                for (const FVornRulesPlayer& Player : Rules.Players)
                    if (Player.Id != Anna->Id())
                        Rules.ChooseClass(Player.Id);
                return Rules.Phase == EVornRoundPhase::Round;
            }));
        }
        Run(0.5);
        // The start of the text decides, because in a running round more follows the word.
        const bool bZombie = Str::StartsWith(Side, "ZOMBIE");
        EXPECT_THAT(Texts(), testing::AllOf(testing::Contains(Side),
                                            testing::Not(testing::Contains(bZombie ? "HUNTER" : "ZOMBIE"))))
            << "it changes when his side does";

        FDrawList Drawn;
        UCanvas Canvas(Anna->Viewport(), Drawn);
        Controller().GetHUD()->Render(Canvas);
        // The texts come in drawing order, so a name after the ZOMBIES heading stands in the
        // zombies' list.
        const std::vector<std::string> Board = Drawn.GetTexts();
        ASSERT_GE(IndexOf(Board, "Scout"), 0) << testing::PrintToString(Board);
        EXPECT_EQ(IndexOf(Board, "Scout") > IndexOf(Board, "ZOMBIES"), bZombie) << testing::PrintToString(Board);

        Controller().OpenMenu(false);
        Run(0.1);
        // Whole texts are compared, so in a running round the overlay's longer line cannot pass
        // for the badge.
        const char* Badge = bZombie ? "ZOMBIE" : "HUNTER";
        EXPECT_THAT(Texts(), testing::AllOf(testing::Contains(Badge),
                                            testing::Not(testing::Contains(bZombie ? "HUNTER" : "ZOMBIE"))))
            << "the Esc menu's team badge";
        Controller().CloseMenu();
        Run(0.5);

        Screen().Press(EKeys::Enter);
        ASSERT_TRUE(Match->Session.RunUntil([&] { return Match->Game().Rules.Phase == EVornRoundPhase::Round; }));
        Run(0.2);
        // The server's record must agree with the side that the overlay promised before the join.
        EXPECT_EQ(Match->Record(Anna->Id()).IsZombie(), bZombie);
    }
}

TEST_F(JoinOverlay, OnlyAFreshJoinKeyAfterTheFirstMomentJoins)
{
    Arrive();
    // Enter comes too early here, 0.3 s after the overlay was found open. At 0.5 s the time is no
    // longer the obstacle, but a repeat, another key and the right button still do not join; the
    // left click further down does.
    Run(0.3);
    Screen().Press(EKeys::Enter);
    Run(0.2);
    Screen().Press({.Key = EKeys::Enter, .bRepeat = true});
    Screen().Press(EKeys::W);
    Screen().ClickAt({900, 300}, EKeys::RightMouseButton);
    ASSERT_TRUE(IsOpen());

    Press({EKeys::Escape});
    EXPECT_TRUE(Controller().Menu && IsOpen());
    Controller().CloseMenu();
    Match->Session.Step();

    Screen().ClickAt({900, 300});
    EXPECT_FALSE(IsOpen());
    EXPECT_TRUE(RunUntilShown("Choose Class"));
}

TEST_F(JoinOverlay, AClassMenuThatTheServerAsksForWaitsForTheJoin)
{
    Arrive();
    const FTestPlayer Moderator = Match->Join("Mod");
    // The rights are written straight into the game's accounts under the moderator's id, so that
    // the chat command is carried out.
    Match->Game().Accounts[Moderator.Id()] = {.AccountId = 1, .Rights = EVornRights::Moderator};
    Run(1);
    Moderator.Controller().Say("!force scout hunter", false);
    ASSERT_TRUE(Match->Session.RunUntil([&] { return Match->Record(Anna->Id()).Team == EVornTeam::Hunter; }));
    // Time for the server's request for a class menu to arrive; the log shows that it was put off
    // and not lost.
    Run(1);
    EXPECT_FALSE(Controller().IsClassMenuOpen()) << "no cards under the overlay's";
    EXPECT_TRUE(Match->Logged("[classgate] klassemenu uitgesteld (join-overlay open)"));
    ASSERT_TRUE(IsOpen());

    // Joining lets the postponed menu through. The choice made there must then both bring a
    // character and close the menu.
    Screen().Press(EKeys::Enter);
    EXPECT_FALSE(IsOpen());
    ASSERT_TRUE(RunUntilShown("Choose Class"));
    Run(0.5);
    Press({EKeys::One});
    EXPECT_TRUE(Match->Session.RunUntil([&] { return Anna->Character() && !Controller().IsClassMenuOpen(); }));
}

// The sorting depends on the key alone, so it needs no match. Keys that neither join nor open the
// menu give None.
TEST(JoinOverlayKeys, JoinOnTheAcceptKeysAndTheMenuOnEscape)
{
    const struct
    {
        FKey Key;
        EVornJoinOverlayKey Action;
    } Cases[] = {
        {EKeys::Enter, EVornJoinOverlayKey::Join},
        {EKeys::SpaceBar, EVornJoinOverlayKey::Join},
        {EKeys::Gamepad_FaceButton_Bottom, EVornJoinOverlayKey::Join},
        {EKeys::LeftMouseButton, EVornJoinOverlayKey::Join},
        {EKeys::Escape, EVornJoinOverlayKey::Menu},
        {EKeys::W, EVornJoinOverlayKey::None},
        {EKeys::RightMouseButton, EVornJoinOverlayKey::None},
    };
    for (const auto& Case : Cases)
        EXPECT_EQ(SVornJoinOverlay::ClassifyKey(Case.Key), Case.Action) << Case.Key.GetName();
}

using Motd = FOverlayFixture;

TEST_F(Motd, IsNormalised)
{
    // A backslash with n or N becomes a line break, as does CR LF, while other backslashes stay,
    // even one at the very end. Blanks at the end go, but a blank line before the text stays, as
    // the fourth case shows. Of thirteen lines the first twelve are kept.
    const std::pair<const char*, const char*> Cases[] = {
        {"Welcome!\\nNo camping  \\n\\n", "Welcome!\nNo camping"},
        {"^1Red ^7rules", "Red rules"},
        {"  \\n ", ""},
        {"\\Na\r\n\nb\\c\\", "\na\n\nb\\c\\"},
        {"1\n2\n3\n4\n5\n6\n7\n8\n9\n10\n11\n12\n13", "1\n2\n3\n4\n5\n6\n7\n8\n9\n10\n11\n12"},
    };
    for (const auto& [Raw, Shown] : Cases)
        EXPECT_EQ(VornUI::NormalizeMotd(Raw), Shown);
}

TEST_F(Motd, TooLongShowsItsBeginningAndCutsTheEnd)
{
    Join();
    ASSERT_TRUE(RunUntilShown("Choose Class"));
    // Twelve lines are as many as the cleaning keeps, so it is their wrapped length that makes the
    // message too tall, and the last words are cut by the window and not by the line limit.
    std::vector<std::string> Lines;
    for (int32 Rule = 1; Rule <= 12; ++Rule)
    {
        Lines.push_back(Printf("Rule %d:", Rule));
        for (int32 Words = 0; Words < 6; ++Words)
            Lines.back() += " keep the spawn clear for the others";
    }
    Lines.back() += "and that is all";
    Controller().ClientShowMotd_Implementation("", Str::Join(Lines, "\\n"));
    Run(0.5);

    FDrawList DrawList;
    Anna->Viewport().Paint(DrawList);
    // Judges the first drawn text that contains the part: whole means without a clip, or inside it
    // from top to bottom of the row. A part that is not drawn at all fails the test, so that it
    // cannot pass for one that was cut.
    const auto IsWhole = [&](std::string_view Part) {
        for (const FDrawElement& Element : DrawList.Elements)
            if (const FDrawText* Row = std::get_if<FDrawText>(&Element.Shape); Row && Str::Contains(Row->Text, Part))
            {
                const double Bottom = Row->Position.Y + Anna->Viewport().GetTextMeasurer().GetLineHeight(Row->Font);
                // A clip is rounded to whole pixels.
                return !Element.Clip ||
                       (Row->Position.Y > Element.Clip->Y - 1 && Bottom < Element.Clip->GetBottom() + 1);
            }
        ADD_FAILURE() << Part << " is not drawn";
        return false;
    };
    // The heading and the key hint have to stay whole however long the message is; the cut falls
    // on the message's own end.
    EXPECT_TRUE(IsWhole("Message of the day"));
    EXPECT_TRUE(IsWhole("Rule 1:"));
    EXPECT_TRUE(IsWhole("Rule 2:"));
    EXPECT_FALSE(IsWhole("and that is all"));
    EXPECT_TRUE(IsWhole("ANY KEY"));
}

TEST_F(Motd, TakesOneFreshKeyFromTheGameOrClosesByItself)
{
    Join({"-Motd=House rules"});
    ASSERT_TRUE(RunUntilShown("House rules"));
    ASSERT_TRUE(RunUntilShown("Choose Class"));
    Controller().ClientShowMotd_Implementation("", "Again");
    Run(0.5);
    EXPECT_THAT(Texts(), IsSupersetOf({"KEVRA", "Again"}));
    // The class menu gets this key although the message is open. Its log counts slots from 0, so
    // the key 5 is slot 4.
    Screen().Press(EKeys::Five);
    EXPECT_TRUE(Match->Logged("slot 4 gekozen"));
    Run(0.2);
    Screen().Press({.Key = EKeys::One, .bRepeat = true});
    ASSERT_TRUE(Controller().MotdWindow);

    // The message uses up this One, and the class menu is open after it; the next One reaches that
    // menu and closes it.
    Screen().Press(EKeys::One);
    EXPECT_FALSE(Controller().MotdWindow);
    EXPECT_TRUE(Controller().IsClassMenuOpen());
    Screen().Press(EKeys::One);
    EXPECT_FALSE(Controller().IsClassMenuOpen());

    // Only a line break and a colour code: nothing is left after cleaning, so no window opens.
    Controller().ClientShowMotd_Implementation("", " \\n^1");
    EXPECT_FALSE(Controller().MotdWindow);
    Controller().ClientShowMotd_Implementation("", "Unread");
    // 29.9 s and 30.1 s bracket the thirty seconds after which an unread message closes.
    Run(29.9);
    EXPECT_TRUE(Controller().MotdWindow);
    Run(0.2);
    EXPECT_FALSE(Controller().MotdWindow);
}

using OverlayOrder = FOverlayFixture;

TEST_F(OverlayOrder, TheMessageLiesOverTheClassMenuAndUnderTheEscMenu)
{
    Join();
    ASSERT_TRUE(RunUntilShown("Choose Class"));
    Controller().OpenMenu(false);
    // The message comes after the Esc menu, so its place below that menu cannot be due to the
    // order of opening.
    Controller().ClientShowMotd_Implementation("", "Hello");

    const auto Depth = [&](const std::shared_ptr<SWidget>& Overlay) {
        return IndexOf(Anna->Viewport().GetShownWidgets(), Overlay);
    };
    // A higher index lies further to the front. The class menu must be found at all first, or
    // being above it would prove nothing.
    EXPECT_GE(Depth(Controller().ClassMenu), 0);
    EXPECT_GT(Depth(Controller().MotdWindow), Depth(Controller().ClassMenu));
    EXPECT_GT(Depth(Controller().Menu), Depth(Controller().MotdWindow));
}

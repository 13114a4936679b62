/*
 * Stages the most crowded states of the HUD at several screen sizes and looks for text that cannot
 * be read: lines on lines, lines across or under boxes, and letters without a proper shadow. A
 * test changes the client's state by hand, draws twice so that fades have time to run, and
 * searches the resulting draw list. The menu and chat tests also paint the viewport's widgets and
 * compare their shapes with the HUD's lines. Drawn holds the latest HUD frame and is what the
 * searches read, so each search must follow the draw that it is about.
 */
#include "Engine/Core/Clock.h"
#include "Engine/Core/Printf.h"
#include "Engine/Core/Text.h"
#include "Engine/Framework/HUD.h"
#include "Engine/Widgets/Canvas.h"
#include "Engine/Widgets/DrawList.h"
#include "Engine/Widgets/Viewport.h"
#include "Game/VornMatchTypes.h"
#include "Settings/VornPlayerSettings.h"
#include "Support/Engine/TextInk.h"
#include "Support/Game/TestMatch.h"

#include <algorithm>
#include <functional>
#include <gtest/gtest.h>

namespace
{
// The Rec. 709 weights add up to 1: white gives 1, pure green 0.7152 and pure blue 0.0722.
double GetLuminance(FLinearColor Color)
{
    return 0.2126 * Color.R + 0.7152 * Color.G + 0.0722 * Color.B;
}

// Anna, a hunter with an account, in the busiest HUD that the game has a scene for: every list full of long names.
class HudOverlap : public testing::Test
{
protected:
    // The members have already started the match, joined Anna and added the bot when this body
    // runs.
    HudOverlap()
    {
        // These settings are shared by the whole process and outlive the test, so the destructor
        // switches them off again.
        FVornPlayerSettings::Get().ShowPerformance = FVornPlayerSettings::Get().DrawLagometer = true;
        Match.StartRound({Zombie});
        Match.Place(Anna.Id(), 0, 0);
        // The HUD must lay out its text with the same measurer that later finds the ink, or the
        // collisions would be judged by other widths than the HUD used.
        Anna.Viewport().SetTextMeasurer(Ink.GetMeasurer());
        Anna.Controller().GetVornPlayerState()->bHasAccount = true;
        // The scene fills the lists after its first seconds.
        for (double Elapsed = 0; Elapsed < 6.5; Elapsed += FTestSession::FrameSeconds)
            Match.Session.Step();
        // With the class menu open the HUD would hold back its panels, and there would be nothing
        // to collide.
        Anna.Controller().CloseClassMenu();
    }
    ~HudOverlap() override
    {
        FVornPlayerSettings::Get().ShowPerformance = FVornPlayerSettings::Get().DrawLagometer = false;
    }

    // Moves the clock but not the match, so fades run on while the state that a test has staged
    // stays as it is. The frame before is thrown away.
    void Draw(double SecondsLater)
    {
        FPlatformTime::Advance(SecondsLater);
        Drawn = {};
        UCanvas Canvas(Anna.Viewport(), Drawn);
        Anna.Controller().GetHUD()->Render(Canvas);
    }

    // Every pair of lines whose glyphs meet, every line that runs over the edge of a box, and every small line that
    // cannot be read on a bright sky.
    std::vector<std::string> FindCollisions() const
    {
        std::vector<FRect> Boxes, Backings;
        // A panel drawn over a line hides it all but for what shows through.
        std::vector<std::pair<size_t, FRect>> Covers;
        // The thresholds sort the boxes by what they do to text. Above 0.3 alpha a box has an edge
        // that a line must not cross, from 0.5 a dark one backs light letters, and from 0.6 it
        // hides what was drawn before it. A black box at 0.7 counts as all three. The index in the
        // draw list is kept for the last, as it tells what lies on top.
        for (size_t Order = 0; Order < Drawn.Elements.size(); ++Order)
            if (const FDrawBox* Box = std::get_if<FDrawBox>(&Drawn.Elements[Order].Shape);
                Box && Box->Brush.Color.A > 0.3)
            {
                Boxes.push_back(Box->Rect);
                if (Box->Brush.Color.A >= 0.5 && GetLuminance(Box->Brush.Color) < 0.1)
                    Backings.push_back(Box->Rect);
                if (Box->Brush.Color.A >= 0.6)
                    Covers.emplace_back(Order, Box->Rect);
            }

        const std::vector<FTextInk::FLine> Lines = Ink.GetLines(Drawn);
        // Twenty units in pixels: 12 on a screen of 960 by 540, 24 on one of 1920 by 1080.
        const double SmallEm = 20 * FMath::Min(Anna.Viewport().GetSize().X, Anna.Viewport().GetSize().Y) / 900;
        std::vector<std::string> Collisions;
        for (size_t First = 0; First < Lines.size(); ++First)
        {
            const FTextInk::FLine& Line = Lines[First];
            // Starting behind First reports each pair once and spares a line the comparison with
            // itself.
            for (size_t Second = First + 1; Second < Lines.size(); ++Second)
                if (FTextInk::Overlap(Line.Ink, Lines[Second].Ink))
                    Collisions.push_back(Printf("\"%s\" on \"%s\" at %.0f, %.0f", Line.Text, Lines[Second].Text,
                                                Lines[Second].Ink.X, Lines[Second].Ink.Y));
            // A line may lie wholly inside a box or wholly outside it; only one that is partly in
            // counts.
            for (const FRect& Box : Boxes)
                if (FTextInk::Overlap(Line.Ink, Box) && !FTextInk::Contains(Box, Line.Ink))
                    Collisions.push_back(
                        Printf("\"%s\" across the edge of a box at %.0f, %.0f", Line.Text, Box.X, Box.Y));

            // Only a box with a higher order was painted over the line. One report is enough for a
            // line, however many boxes cover it.
            for (const auto& [Order, Box] : Covers)
                if (Order > Line.Order && FTextInk::Overlap(Line.Ink, Box))
                {
                    Collisions.push_back(Printf("\"%s\" under a box at %.0f, %.0f", Line.Text, Box.X, Box.Y));
                    break;
                }

            // Small light letters over the world need their shadow to be read on a white sky.
            const bool bBacked =
                std::ranges::any_of(Backings, [&](const FRect& Box) { return FTextInk::Contains(Box, Line.Ink); });
            // Size, colour and shadow are read from the line's first text alone. A backing counts
            // only if it holds all of the line's ink, and the 0.01 allows for rounding in the font
            // size.
            if (Line.First->Font.GetEmSize() <= SmallEm + 0.01 && !bBacked && GetLuminance(Line.First->Color) > 0.3 &&
                Line.First->Effects.ShadowColor.A <= 0)
                Collisions.push_back(Printf("\"%s\" has no shadow over the world", Line.Text));
        }
        // Effects are checked for each text element and not for each line, since the runs of a
        // coloured line have their own colours and so their own shadows.
        for (const FDrawElement& Element : Drawn.Elements)
            if (const FDrawText* Text = std::get_if<FDrawText>(&Element.Shape))
                if (const std::string Fault = FindEffectFault(*Text); !Fault.empty())
                    Collisions.push_back(Printf("\"%s\" %s", Text->Text, Fault));
        return Collisions;
    }

    // Every shadow is black at 0.55 of the letters' alpha, two units down but at least a pixel; only dark letters have
    // a rim, and theirs is light.
    std::string FindEffectFault(const FDrawText& Text) const
    {
        const FVector2D Size = Anna.Viewport().GetSize();
        // At a height of 540 the drop is 1.2 and rounds to 1; at 720 it is 1.6 and at 1080 2.4,
        // and both round to 2.
        const double ShadowDrop = FMath::Max(std::round(2 * FMath::Min(Size.X, Size.Y) / 900), 1.0);
        const FTextEffects& Effects = Text.Effects;
        // A text without a shadow passes here; FindCollisions decides whether it needed one. The
        // alpha is evened out before the colours are compared and then checked by itself: letters
        // at 0.5 must have a shadow at 0.275.
        if (Effects.ShadowColor.A > 0 && (Effects.ShadowColor.WithAlpha(1) != FLinearColor(0, 0, 0) ||
                                          std::abs(Effects.ShadowColor.A - Text.Color.A * 0.55) > 1e-3 ||
                                          Effects.ShadowOffset != FVector2D(0, ShadowDrop)))
            return Printf("has a shadow of %.2f at %.0f, %.0f", Effects.ShadowColor.A, Effects.ShadowOffset.X,
                          Effects.ShadowOffset.Y);
        // Pure blue, at 0.0722, is dark enough to have a rim, while pure red, at 0.2126, is not.
        if (Effects.OutlineColor.A > 0 &&
            (GetLuminance(Text.Color) >= 0.11 || std::abs(Effects.OutlineColor.A - Text.Color.A * 0.55) > 1e-3 ||
             GetLuminance(Effects.OutlineColor) < 0.9))
            return "has a rim";
        // An empty text means that no fault was found, and the caller tests for just that.
        return {};
    }

    // Stage runs again after each change of size, so that a notice or chat line is new at that
    // size and not one that has been running since the first. It must bear being called four
    // times.
    void ExpectNothingOverlapsAtEverySize(const std::function<void()>& Stage)
    {
        for (const FVector2D Size :
             {FVector2D(960, 540), FVector2D(1280, 720), FVector2D(1600, 900), FVector2D(1920, 1080)})
        {
            Anna.Viewport().SetSize(Size);
            Stage();
            // What it starts fades in.
            Draw(0);
            // The frame before lets the HUD see the new state and start its fades; this one gives
            // them 0.6 seconds to run.
            Draw(0.6);
            // An empty HUD would have no collisions either.
            EXPECT_FALSE(Drawn.GetTexts().empty());
            EXPECT_EQ(FindCollisions(), std::vector<std::string>()) << Size.X << " x " << Size.Y;
        }
    }

    // What the Esc menu draws over the match, but for its backdrop: its cards, its buttons and their letters.
    std::vector<FRect> GetEscMenuShapes() const
    {
        // The widgets go into a list of their own, so Drawn still holds the HUD alone.
        FDrawList Widgets;
        Anna.Viewport().Paint(Widgets);
        std::vector<FRect> Shapes;
        // The backdrop is told from the cards by its width: it spans the viewport. Boxes at 0.1
        // alpha or less are too faint to count.
        for (const FDrawElement& Element : Widgets.Elements)
            if (const FDrawBox* Box = std::get_if<FDrawBox>(&Element.Shape);
                Box && Box->Brush.Color.A > 0.1 && Box->Rect.Width < Anna.Viewport().GetSize().X)
                Shapes.push_back(Box->Rect);
        for (const FTextInk::FLine& Line : Ink.GetLines(Widgets))
            Shapes.push_back(Line.Ink);
        return Shapes;
    }

    // The HUD's lines that run into any of them.
    std::vector<FTextInk::FLine> FindLinesCrossing(const std::vector<FRect>& Shapes) const
    {
        std::vector<FTextInk::FLine> Crossing;
        for (const FTextInk::FLine& Line : Ink.GetLines(Drawn))
            if (std::ranges::any_of(Shapes, [&](const FRect& Shape) { return FTextInk::Overlap(Line.Ink, Shape); }))
                Crossing.push_back(Line);
        return Crossing;
    }

    // Sets the client's view directly, as the match runs with killcams switched off. The names are
    // long, and the killer's has colour codes, to make the titles as wide as they are likely to
    // get.
    void WatchTheRoundKillcam()
    {
        Anna.Controller().KillcamView = {.bActive = true,
                                         .bRound = true,
                                         .bSkippable = true,
                                         .KillerName = "^1[KV]^7xX_The^3Zombie^7Slayer",
                                         .VictimName = "Oberstleutnant_Von_Lo",
                                         .bPlaying = true,
                                         .Seconds = 3.2f};
    }

    FTextInk Ink;
    // Members are initialised in the order in which they stand: the match must exist before Anna
    // joins it, and the bot is added after her.
    FTestMatch Match{{"-VornNoKillcam", "-VornTestHudStress"}};
    // The lambda starts the match before the join and still lets Anna be const.
    const FTestPlayer Anna = [this] {
        Match.Start();
        return Match.Join("Anna");
    }();
    const int32 Zombie = Match.AddStandingBot();
    FDrawList Drawn;
};
} // namespace

TEST_F(HudOverlap, ALivingHuntersPanelsKeepClearOfEachOther)
{
    AVornCharacter& Character = *Anna.Character();
    // The account is toggled as well, since the HUD has different lines for a player whose
    // progress is not saved.
    for (const bool bAccount : {true, false})
        ExpectNothingOverlapsAtEverySize([&] {
            AVornPlayerState& State = *Anna.Controller().GetVornPlayerState();
            State.bHasAccount = bAccount;
            State.Streak = 5;
            State.Health = 20;
            Character.Grenades = 2;
            Character.Smokes = 1;
            // Three rounds in the clip with 40 in reserve call for RELOAD, as a health of 20 does
            // for LOW HEALTH. The search below reads the last frame drawn: no account, 1920 by
            // 1080.
            Character.SetAmmo(Character.Slot, 3, 40);
        });
    // The crowded cases were drawn.
    for (const char* Line : {"STREAK", "LOW HEALTH", "RELOAD", "SMOKE ×1", "FPS"})
        EXPECT_TRUE(std::ranges::any_of(Drawn.GetTexts(), [&](const std::string& Text) {
            return Text.find(Line) != std::string::npos;
        })) << Line;
}

TEST_F(HudOverlap, WhileWaitingForPlayersTheCountsKeepClearOfTheTopBar)
{
    // The match is not stepped after this, so the server cannot put the real phase back before the
    // frame is drawn.
    ExpectNothingOverlapsAtEverySize([&] { Anna.GameState().Phase = EVornRoundPhase::Waiting; });
    EXPECT_TRUE(std::ranges::any_of(Drawn.GetTexts(), [](const std::string& Text) { return Text == "WAITING"; }));
}

TEST_F(HudOverlap, TheNewRoundScreenKeepsClearOfTheNotices)
{
    AVornGameState& Game = Anna.GameState();
    ExpectNothingOverlapsAtEverySize([&] {
        Game.Phase = EVornRoundPhase::Pause;
        // Counted from the current server time, so that the countdown has three seconds to show at
        // each size.
        Game.PhaseEndTime = Game.GetServerWorldTimeSeconds() + 3;
        Game.MulticastAnnounce_Implementation("New round! Oberstleutnant_Von_Lo is the zombie");
    });
}

TEST_F(HudOverlap, TheDeathScreenAndTheKillcamKeepClearOfTheLists)
{
    ExpectNothingOverlapsAtEverySize([&] { Anna.Controller().GetVornPlayerState()->bAlive = false; });
    // Nor does the prompt of one who waits to pick his class at the start of the next round.
    ExpectNothingOverlapsAtEverySize([&] {
        // Anna is still dead from the stage before, since no match frame has run between them;
        // this stage and the next add to that state.
        Anna.Controller().GetVornPlayerState()->bAwaitingClass = true;
        ++Anna.GameState().RoundResultSeq;
        Anna.Controller().ClientNotice_Implementation(VornPickClassNotice);
    });
    // Shows that the prompt was really on the screen while the collisions were searched.
    EXPECT_TRUE(std::ranges::any_of(Drawn.GetTexts(),
                                    [](const std::string& Text) { return Text == "PICK A CLASS TO SPAWN (X)"; }));
    ExpectNothingOverlapsAtEverySize([&] { WatchTheRoundKillcam(); });
}

TEST_F(HudOverlap, DuringTheRoundKillcamNewChatAndHeldScoresKeepClearOfItsTitlesAndTheKiller)
{
    ExpectNothingOverlapsAtEverySize([&] {
        WatchTheRoundKillcam();
        // Sent again for each size, so that the message is fresh whenever the killcam's titles are
        // drawn.
        Anna.Controller().ClientChat_Implementation(
            "Oberstleutnant_Von_Longname: that was the last hunter of the round, well played all of you",
            EVornChatKind::Zombie);
    });
    ExpectNothingOverlapsAtEverySize([&] {
        WatchTheRoundKillcam();
        Anna.Controller().bShowScores = true;
    });
}

TEST_F(HudOverlap, TheBoardsKeepClearOfTheChat)
{
    AVornGameState& Game = Anna.GameState();
    // The scores stay held through the stage after this one, so the round's result is checked with
    // them too. They are let go before the end of the map.
    ExpectNothingOverlapsAtEverySize([&] { Anna.Controller().bShowScores = true; });
    ExpectNothingOverlapsAtEverySize([&] {
        Game.Phase = EVornRoundPhase::RoundOver;
        ++Game.RoundResultSeq;
    });
    Anna.Controller().bShowScores = false;
    ExpectNothingOverlapsAtEverySize([&] {
        Game.Phase = EVornRoundPhase::MapOver;
        Game.MapWinner = "Oberstleutnant_Von_Lo";
        // Time left brings up the final scores, and zero, in the stage below, the vote for the
        // next map.
        Game.IntermissionTimeLeft = 4;
        Game.VoteOptions = {"yard", "arena"};
    });
    ExpectNothingOverlapsAtEverySize([&] { Game.IntermissionTimeLeft = 0; });
}

// First finds what the menu would cross in a frame drawn without it, then draws again with the
// menu open and expects those lines gone. The first half proves that the second has something to
// hide.
TEST_F(HudOverlap, UnderTheEscMenuOnlyThePanelsThatItsCardsWouldCrossWait)
{
    const auto Contains = [](const std::vector<FTextInk::FLine>& Lines, std::string_view Part) {
        return std::ranges::any_of(Lines, [&](const FTextInk::FLine& Line) { return Str::Contains(Line.Text, Part); });
    };
    struct FCase
    {
        std::function<void()> Stage;
        // What the rules would draw through the menu's cards, and what goes on beneath them.
        std::vector<std::string_view> Crossing, Kept;
    };
    const FCase Cases[] = {
        // The health panel's score and the events run through the match card, and the kill feed through the buttons.
        {[] {}, {"/ 1500", "infected"}, {"HUNTERS", "FPS", "joined the game", " XP"}},
        // The board beside the join overlay runs under the buttons.
        {[&] { Anna.Controller().ClientShowJoinOverlay_Implementation("Night Shift", ""); },
         {"PLAYERS", "SCORE"},
         {"FPS", "joined the game"}},
    };
    for (const FCase& Case : Cases)
        for (const FVector2D Size : {FVector2D(1280, 720), FVector2D(1600, 900), FVector2D(1920, 1080)})
        {
            Anna.Viewport().SetSize(Size);
            Case.Stage();
            Draw(0);
            Draw(0.6);
            // Drawn still holds the frame from before the menu opened, so the search below tells
            // what would collide and not what does.
            Anna.Controller().OpenMenu(false);
            ASSERT_TRUE(Anna.Controller().Menu);
            const std::vector<FRect> Menu = GetEscMenuShapes();
            const std::vector<FTextInk::FLine> Crossing = FindLinesCrossing(Menu);
            for (const std::string_view Part : Case.Crossing)
                EXPECT_TRUE(Contains(Crossing, Part)) << Part << " at " << Size.X;
            // At least one of the crossing lines must lie in the right half, where the buttons
            // are.
            EXPECT_TRUE(std::ranges::any_of(Crossing, [&](const FTextInk::FLine& Line) {
                return Line.Ink.X > Size.X / 2;
            })) << Size.X;

            // One frame, a tenth of a second later, is all that the HUD gets to clear the way.
            Draw(0.1);
            std::vector<std::string> Under;
            for (const FTextInk::FLine& Line : FindLinesCrossing(Menu))
                Under.push_back(Line.Text);
            EXPECT_EQ(Under, std::vector<std::string>()) << Size.X << " x " << Size.Y;
            // Guards against a HUD that passes by hiding everything.
            for (const std::string_view Part : Case.Kept)
                EXPECT_TRUE(Contains(Ink.GetLines(Drawn), Part)) << Part << " at " << Size.X;
            // The next size needs a frame without the menu again for its first half.
            Anna.Controller().CloseMenu();
        }
}

// Follows the same two steps as the test above, then closes the menu to tell a line that was held
// back from one that was dropped.
TEST_F(HudOverlap, UnderTheEscMenuTheLinesInTheMiddleWaitAndANoticeIsShownWhenItCloses)
{
    const std::string Zombie = "New round! Oberstleutnant_Von_Lo is the zombie";
    const struct
    {
        std::function<void()> Stage;
        // What would run into the menu's match card, and what is shown once the menu has closed.
        std::string_view Crossing, ShownAfter;
    } Cases[] = {
        {[&] { Anna.GameState().MulticastAnnounce_Implementation(Zombie); }, "NEW ROUND!", "NEW ROUND!"},
        {[&] {
             Anna.GameState().Phase = EVornRoundPhase::Pause;
             Anna.GameState().MulticastAnnounce_Implementation(Zombie);
         },
         "STARTS IN", "STARTS IN"},
        // The scene's own notice goes first.
        {[&] {
             // The case before left the match in its pause, which would show its own line in the
             // middle.
             Anna.GameState().Phase = EVornRoundPhase::Round;
             Anna.Controller().ClientNotice_Implementation("A name may not look like the server, a bot or team chat");
             // Long enough for the scene's notice to run out, so that the new one is next when the
             // menu opens.
             Draw(10.5);
         },
         "", "A NAME MAY NOT"},
    };
    const auto Contains = [](const std::vector<FTextInk::FLine>& Lines, std::string_view Part) {
        return std::ranges::any_of(Lines, [&](const FTextInk::FLine& Line) { return Str::Contains(Line.Text, Part); });
    };
    for (const auto& Case : Cases)
        for (const FVector2D Size : {FVector2D(1280, 720), FVector2D(1920, 1080)})
        {
            Anna.Viewport().SetSize(Size);
            Case.Stage();
            Draw(0);
            Draw(0.6);
            Anna.Controller().OpenMenu(false);
            const std::vector<FRect> Menu = GetEscMenuShapes();
            // The last case names no crossing line, so for it only the hiding and the return are
            // checked.
            EXPECT_TRUE(Case.Crossing.empty() || Contains(FindLinesCrossing(Menu), Case.Crossing))
                << Case.Crossing << " at " << Size.X;
            Draw(0.1);
            std::vector<std::string> Under;
            for (const FTextInk::FLine& Line : FindLinesCrossing(Menu))
                Under.push_back(Line.Text);
            EXPECT_EQ(Under, std::vector<std::string>()) << Size.X << " x " << Size.Y;
            // The line must be gone altogether, not just moved out of the menu's way.
            EXPECT_FALSE(Contains(Ink.GetLines(Drawn), Case.ShownAfter)) << Case.ShownAfter << " at " << Size.X;

            Anna.Controller().CloseMenu();
            Draw(0.1);
            // A line whose time had gone on running under the menu, or that was thrown away, would
            // be missing here.
            EXPECT_TRUE(Contains(Ink.GetLines(Drawn), Case.ShownAfter)) << Case.ShownAfter << " at " << Size.X;
        }
}

// Paints the HUD and the open chat box into one list and looks for HUD lines under the chat's
// text. The cases build on each other's state, so their order matters.
TEST_F(HudOverlap, NoLineOfTheHudRunsUnderTheHistoryOfAnOpenChatBox)
{
    AVornGameState& Game = Anna.GameState();
    const std::string Zombie = "New round! Oberstleutnant_Von_Lo is the zombie";
    const struct
    {
        const char* What;
        std::function<void()> Stage;
    } Cases[] = {
        {"the events", [] {}},
        {"an announcement", [&] { Game.MulticastAnnounce_Implementation(Zombie); }},
        {"a notice",
         [&] {
             Anna.Controller().ClientNotice_Implementation("A name may not look like the server, a bot or team chat");
             Draw(10.5);
         }},
        {"the pause",
         [&] {
             Game.Phase = EVornRoundPhase::Pause;
             Game.MulticastAnnounce_Implementation(Zombie);
         }},
        {"the round's end",
         [&] {
             Game.Phase = EVornRoundPhase::RoundOver;
             ++Game.RoundResultSeq;
         }},
        {"the death screen",
         [&] {
             // Undoes the end of the round that the case before staged; the death screen belongs
             // to a running round.
             Game.Phase = EVornRoundPhase::Round;
             Anna.Controller().GetVornPlayerState()->bAlive = false;
         }},
        {"the killcam", [&] { WatchTheRoundKillcam(); }},
    };
    // Eight messages that each wrap give the box a long history to show, and so the most room to
    // cover.
    for (int32 Line = 0; Line < 8; ++Line)
        Anna.Controller().ClientChat_Implementation(
            Printf("Oberstleutnant_Von_Longname: line %d of a long talk that wraps inside the chat box", Line),
            EVornChatKind::Zombie);
    Anna.Controller().OpenChat(false);
    ASSERT_TRUE(Anna.Controller().ChatInput);
    for (const auto& Case : Cases)
        for (const FVector2D Size : {FVector2D(1280, 720), FVector2D(1920, 1080)})
        {
            Anna.Viewport().SetSize(Size);
            Case.Stage();
            Match.Session.Step();
            Draw(0);
            Draw(0.6);
            // Paint adds its elements behind those of the HUD. If the HUD drew 200, orders 0 to
            // 199 are its own and 200 onwards the widgets'.
            const size_t HudEnd = Drawn.Elements.size();
            Anna.Viewport().Paint(Drawn);
            std::vector<std::string> Crossing;
            const std::vector<FTextInk::FLine> Lines = Ink.GetLines(Drawn);
            // Both loops go over all the lines, but the orders let a pair through only with the
            // chat's line as Chat, so it is reported once.
            for (const FTextInk::FLine& Chat : Lines)
                for (const FTextInk::FLine& Hud : Lines)
                    if (Chat.Order >= HudEnd && Hud.Order < HudEnd && FTextInk::Overlap(Chat.Ink, Hud.Ink))
                        Crossing.push_back(Printf("\"%s\" on \"%s\"", Chat.Text, Hud.Text));
            EXPECT_EQ(Crossing, std::vector<std::string>()) << Case.What << " at " << Size.X;
        }
}

/*
 * Draws single lines and shapes into a draw list without a game, then reads back the text,
 * position, size and colour that came out. Each case gets a fresh canvas, whose viewport, list and
 * HUD canvas are wired together by its members. The default screen of 1600 by 900 has a scale of
 * 1, so expected numbers are both units and pixels.
 */
#include "Engine/Framework/LocalPlayer.h"
#include "Engine/Widgets/Canvas.h"
#include "Engine/Widgets/DrawList.h"
#include "Hud/VornHudParts.h"

#include <gtest/gtest.h>

using namespace VornHUD;

namespace
{
// Without fonts a character is half an em wide: 10 units in this style.
constexpr FVornTextStyle Style = Mono(20, Palette::Amber);

struct FTestCanvas
{
    // Sets the size inside the initialiser of Pixels, so the viewport has it before the canvas is
    // constructed. Size, Player and List must therefore stay declared above Pixels, and Pixels
    // above Hud.
    static const FViewport& Sized(FViewport& Viewport, FVector2D Size)
    {
        Viewport.SetSize(Size);
        return Viewport;
    }
    // Both at() and std::get throw, so a missing element or one that is not text ends the test
    // instead of reading junk.
    const FDrawText& GetText(int32 Index) const { return std::get<FDrawText>(List.Elements.at(Index).Shape); }

    FVector2D Size{1600, 900};
    ULocalPlayer Player;
    FDrawList List;
    UCanvas Pixels{Sized(Player.Viewport, Size), List};
    FVornHudCanvas Hud{Pixels};
};
} // namespace

TEST(HudCanvas, TheShortSideHas900UnitsOnAnyButATinyScreen)
{
    const struct
    {
        FVector2D Size;
        double Scale;
    } Cases[] = {{{1920, 1080}, 1.2}, {{3840, 2160}, 2.4}, {{1080, 1920}, 1.2}, {{200, 150}, 0.3}};
    // 1080 / 900 gives 1.2 whichever side is the short one. 150 / 900 would give 0.17, so the last
    // case shows the floor of 0.3.
    for (const auto& Case : Cases)
        EXPECT_NEAR(FTestCanvas{Case.Size}.Hud.GetScale(), Case.Scale, 1e-9) << Case.Size.X;
}

TEST(HudCanvas, ColourCodesSplitALineIntoRunsThatKeepItsAlpha)
{
    const FTestCanvas Canvas;
    // The codes take no width: 1 + 5 + 3 + 1 letters of 10 units make 100, and a line that ends at
    // 200 starts at 100.
    EXPECT_NEAR(Canvas.Hud.Faded(0.5).DrawText("a^0Night^2Owl^7!", 200, 0, Style.Right()), 100, 0.01);

    ASSERT_EQ(Canvas.List.GetTexts(), (std::vector<std::string>{"a", "Night", "Owl", "!"}));
    const struct
    {
        double X;
        FLinearColor Color;
        bool bHalo;
    } Runs[] = {
        {100, Palette::Amber, false}, {110, {0, 0, 0}, true}, {160, {0, 1, 0}, false}, {190, Palette::Text, false}};
    for (int32 Index = 0; Index < Num(Runs); ++Index)
    {
        const FDrawText& Run = Canvas.GetText(Index);
        EXPECT_EQ(Run.Position.X, Runs[Index].X) << Run.Text;
        EXPECT_EQ(Run.Color, Runs[Index].Color.WithAlpha(0.5)) << Run.Text;
        EXPECT_EQ(Run.Effects.OutlineColor.A > 0, Runs[Index].bHalo) << Run.Text;
    }
}

TEST(HudCanvas, TextShrinksBeforeItIsCut)
{
    const struct
    {
        double MaxWidth;
        const char* Shown;
        double Size;
    } Cases[] = {{101, "Ærøskøbing", 20}, {95, "Ærøskøbing", 18.4}, {41, "Ærøsk...", 10}, {5, "...", 10}};
    for (const auto& Case : Cases)
    {
        // Ten letters take 100 units at size 20 and 92 at 18.4. At the smallest size, 10, a letter
        // takes 5, so 41 holds five letters and the dots. The dots stay even where they do not
        // fit.
        const FTestCanvas Canvas;
        Canvas.Hud.DrawTextFit("Ærøskøbing", 0, 0, Case.MaxWidth, 10, Style);
        EXPECT_EQ(Canvas.GetText(0).Text, Case.Shown);
        EXPECT_NEAR(Canvas.GetText(0).Font.GetEmSize(), Case.Size, 0.01) << Case.MaxWidth;
    }
}

TEST(HudCanvas, WrappingBreaksAtSpacesThenInsideWordsButNeverInsideACharacterOrACode)
{
    const struct
    {
        const char* Text;
        double MaxWidth;
        std::vector<std::string> Lines;
    } Cases[] = {
        {"", 55, {""}},
        {"ab  cd efg", 55, {"ab cd", "efg"}},
        {"a ^1éééé^2éééé b", 55, {"a", "^1éééé^2é", "ééé b"}},
        {"abc", 1, {"a", "b", "c"}},
    };
    // 55 units hold five characters; colour codes count for none and are not repeated on the next
    // line. A width of 1 still takes one character a line, and an empty text gives one empty line.
    for (const auto& Case : Cases)
        EXPECT_EQ(FTestCanvas().Hud.WrapText(Case.Text, Style, Case.MaxWidth), Case.Lines);
}

TEST(HudCanvas, AFadeEasesInHoldsAndEasesOut)
{
    const struct
    {
        double Elapsed, Hold, Alpha;
    } Cases[] = {{-1, 2, 0},  {NAN, 2, 0}, {0.15, 2, 0.875},  {2, 2, 1},    {2.8, 2, 0.875},
                 {3.3, 2, 0}, {-1, -1, 0}, {0.15, -1, 0.875}, {0.3, -1, 1}, {1e6, -1, 1}};
    // Halfway through either fade the alpha is 1 - 0.5³ = 0.875. With a hold of 2 the fade out
    // runs from 2.3 to 3.3; a negative hold lasts for good.
    for (const auto& Case : Cases)
        EXPECT_NEAR(FadeEnvelope(Case.Elapsed, 0.3, Case.Hold, Case.Hold < 0 ? 0 : 1), Case.Alpha, 1e-9)
            << Case.Elapsed << " holding " << Case.Hold;
}

TEST(HudParts, EveryLevelHasAnInsignia)
{
    const std::pair<int32, FRankInsignia> Cases[] = {{-5, {1, 1}},  {0, {1, 1}},   {11, {4, 3}},  {12, {5, 1}},
                                                     {63, {17, 4}}, {64, {18, 1}}, {200, {18, 1}}};
    for (const auto& [Level, Insignia] : Cases)
        EXPECT_EQ(RankInsigniaOf(Level), Insignia) << Level;
    for (int32 Level = 0; Level <= 64; ++Level)
        EXPECT_TRUE(DrawRankInsignia(FTestCanvas().Hud, Level, {}, 20, 1)) << Level;
}

TEST(HudParts, NamesGoIntoCapitalsBeyondAscii)
{
    // ÷ lies among the small Latin letters but is none, ß has no single capital in common use, and
    // the final ς shares its capital with σ.
    EXPECT_EQ(Capitals("^1zoë łukasz šťastný иван ёж οδυσσευς ÷ß李"), "^1ZOË ŁUKASZ ŠŤASTNÝ ИВАН ЁЖ ΟΔΥΣΣΕΥΣ ÷ß李");
}

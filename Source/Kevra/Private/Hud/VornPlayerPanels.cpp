/*
 * Draws the player's own readouts from his player state: health, score, streak, XP, level, the
 * next reward and the red screen edge. The two classes ease a shown value towards the real one, so
 * one object of each must live from frame to frame and be drawn once a frame. The free functions
 * keep nothing between calls. All of them place text by the width that the previous draw or
 * measure answered, so the order of the draws matters.
 */
#include "Hud/VornPlayerPanels.h"

#include "Armory/VornArmory.h"
#include "Backend/VornRank.h"
#include "Engine/Core/CommandLine.h"
#include "Engine/Core/Text.h"
#include "Engine/World/World.h"
#include "Game/VornGameState.h"
#include "Game/VornMatchRules.h"
#include "Game/VornPlayerState.h"
#include "Hud/VornHudParts.h"

using namespace VornHUD;

namespace
{
// After a hitch a value still glides rather than jumps.
constexpr double MaxEaseSeconds = 0.1;
// FInterpTo closes about speed times seconds of the remaining gap in a frame. At 60 frames a
// second a loss of health closes 30% of it, a gain 13% and XP 7%, so damage shows sooner than
// healing.
constexpr double HealthRiseSpeed = 8, HealthFallSpeed = 18, XpSpeed = 4;
// As shares of the full health. Between the first two the warning stays as it is.
constexpr double LowHealthOn = 0.25, LowHealthOff = 0.3, VignetteBelow = 0.55;
constexpr int32 HealthPips = 10;
constexpr int32 MinShownStreak = 3;
constexpr int32 DefaultScoreLimit = 1500;
constexpr int32 TestLowHealth = 20;
constexpr float DefaultResilienceFactor = 1.5f;

// The full health comes from the match rules, fed with only the team and the perk's factor.
// Without the resilience perk, or when the armory has no data for it, the factor is 1.
double GetMaxHealth(const AVornPlayerState& State)
{
    const UVornPerkData* Resilience =
        State.ActivePerk == "resilience" ? UVornArmory::FindPerk(State.ActivePerk) : nullptr;
    const float Factor = Resilience ? Resilience->GetTunable("HealthMul", DefaultResilienceFactor) : 1;
    return FVornRulesPlayer{.Team = State.Team, .HealthFactor = Factor}.GetMaxHealth();
}

std::string GetRankTitle(const AVornPlayerState& State, int32 Level)
{
    return (State.Prestige > 0 ? Printf("P%d · ", State.Prestige) : "") + Str::ToUpper(VornRank::GetRow(Level).Name);
}

// Works from the right, so a comma already put in never shifts the places still to come: 1234567
// gets one at 4, then at 1, and becomes 1,234,567. A negative number shows as 0.
std::string GroupDigits(int32 Number)
{
    std::string Digits = std::to_string(FMath::Max(Number, 0));
    for (int32 Index = Num(Digits) - 3; Index > 0; Index -= 3)
        Digits.insert(Index, ",");
    return Digits;
}

void DrawScore(const FVornHudFrame& Frame, const AVornPlayerState& State, double X, double Y)
{
    const int32 Limit = Frame.Match.ScoreLimit > 0 ? Frame.Match.ScoreLimit : DefaultScoreLimit;
    const double ScoreWidth = Frame.Canvas.DrawText(std::to_string(State.VornScore), X, Y, Display(28).Shadowed());
    Frame.Canvas.DrawText(Printf("/ %d", Limit), X + ScoreWidth + 8, Y + 12, Caption().Shadowed());
    if (State.Streak >= MinShownStreak)
        Frame.Canvas.DrawText(Printf("STREAK %d", State.Streak), X, Y + 36, Caption(Palette::Amber).Shadowed());
}
} // namespace

// Moves the shown number and the warning on by one frame. DrawHealth must call it before it draws,
// and only once, or the easing runs too fast.
void FVornHealthPanel::Update(const AVornPlayerState& State, double DeltaSeconds)
{
    static const bool bTestLowHealth = CommandLine::HasSwitch<"VornTestLowHealth">();
    const double Health = FMath::Clamp(State.Health, 0, bTestLowHealth ? TestLowHealth : INT32_MAX);
    const double Speed = Health < ShownHealth ? HealthFallSpeed : HealthRiseSpeed;
    // The -1 of a new panel makes the first frame take the real health at once; otherwise the
    // number would count up from nothing.
    ShownHealth = ShownHealth < 0
                      ? Health
                      : FMath::FInterpTo(ShownHealth, Health, FMath::Min(DeltaSeconds, MaxEaseSeconds), Speed);

    // The warning goes by the real health, not the eased one. With a full health of 100 it comes
    // on at 25, is still on at 29 and goes off at 30, so health that wavers around one limit does
    // not make it flicker. Death turns it off.
    const double Share = Health / GetMaxHealth(State);
    bLowHealth = State.bAlive && (bLowHealth ? Share < LowHealthOff : Share <= LowHealthOn);
}

void FVornHealthPanel::DrawHealth(const FVornHudFrame& Frame, const AVornPlayerState& State)
{
    Update(State, Frame.World.GetDeltaSeconds());

    const FVornHudCanvas& Canvas = Frame.Canvas;
    const auto [X, Y] = Frame.Layout.TopLeft.GetPosition();
    const FLinearColor Color = bLowHealth ? Palette::Red : Palette::Text;
    DrawTeamTag(Canvas, State.IsZombie(), X, Y + 16, EVornTagFit::Unspaced);
    const double NumberX = X + MeasureTeamTag(Canvas, State.IsZombie(), EVornTagFit::Unspaced) + 14;
    const double NumberWidth =
        Canvas.DrawText(std::to_string(FMath::RoundToInt(ShownHealth)), NumberX, Y + 2, Display(46, Color).Shadowed());
    if (bLowHealth)
        Canvas.DrawText("LOW HEALTH", NumberX + NumberWidth + 12, Y + 26,
                        Caption(Palette::Red.WithAlpha(Throb(Frame.World, 0.35))).Shadowed());

    // The eased health counted in pips. With 45 of 100 it is 4.5: pips 0 to 3 are passed 1.5 or
    // more, pip 4 is passed 0.5 and pip 5 is passed -0.5, so the row relies on DrawBar to limit
    // the share.
    const double FullPips = ShownHealth * HealthPips / GetMaxHealth(State);
    for (int32 Pip = 0; Pip < HealthPips; ++Pip)
        Canvas.DrawBar({X + 20 * Pip, Y + 63, 17, 9}, FullPips - Pip, Color, Palette::Text.WithAlpha(0.2));
    DrawScore(Frame, State, X, Y + 78);
}

void FVornXpLine::DrawXpLine(const FVornHudFrame& Frame, const AVornPlayerState& State)
{
    const FVornHudCanvas& Canvas = Frame.Canvas;
    const FRect& Region = Frame.Layout.XpLine;
    const auto DrawLabel = [&](std::string_view Text) {
        Canvas.DrawTextFit(Text, Region.GetCenter().X, Region.Y + 6, Region.Width, 8,
                           Caption(Palette::TextFaint).Centered().Shadowed());
    };
    // Without an account there is no XP to show. The label appears only in a network game, and the
    // eased share stays untouched.
    if (!State.bHasAccount)
    {
        if (Frame.World.GetNetMode() != NM_Standalone)
            DrawLabel("OFFLINE · PROGRESS IS NOT SAVED");
        return;
    }

    const int32 Level = VornRank::GetLevelForXp(State.Xp);
    const int32 From = VornRank::GetRow(Level).Xp, To = VornRank::GetRow(Level + 1).Xp;
    // With rows at 1000 and 3000, 1500 XP gives 0.25. If the next row asks for no more than this
    // one, the bar is full and no empty range is mapped.
    const double Fraction = From < To ? FMath::MapRangeClamped(From, To, 0, 1, State.Xp) : 1;
    // The bar glides only upwards. A new level drops the share, say from 0.95 to 0.1, and then it
    // jumps there instead of running backwards; the first frame jumps as well.
    const bool bGlides = ShownFraction >= 0 && Fraction >= ShownFraction;
    ShownFraction = bGlides ? FMath::FInterpTo(ShownFraction, Fraction,
                                               FMath::Min(Frame.World.GetDeltaSeconds(), MaxEaseSeconds), XpSpeed)
                            : Fraction;

    Canvas.DrawBar({0, Canvas.GetHeight() - 4, Canvas.GetWidth(), 4}, ShownFraction, Palette::Text.WithAlpha(0.8),
                   Black(0.45));
    DrawLabel(Printf("%s · %s / %s XP", GetRankTitle(State, Level), GroupDigits(State.Xp), GroupDigits(To)));
}

void VornHUD::DrawLowHealthVignette(const FVornHudFrame& Frame, const AVornPlayerState& State)
{
    constexpr int32 Rings = 14;
    constexpr FLinearColor Blood{0.55, 0.02, 0.02, 0.42};
    const double Share = FMath::Max(State.Health, 0) / GetMaxHealth(State);
    if (!State.bAlive || Share >= VignetteBelow)
        return;

    // Grows evenly from 0 at 55% of the full health to 1 at none: 27.5% gives 0.5. Below 30% it
    // also throbs.
    const double Strength = (1 - Share / VignetteBelow) * (Share < LowHealthOff ? Throb(Frame.World, 0.2) : 1);
    const FRect Screen{0, 0, Frame.Canvas.GetWidth(), Frame.Canvas.GetHeight()};
    const double Thickness = Screen.Height * 0.018;
    // Each ring lies just inside the one before. The square makes the colour fall off quickly:
    // ring 0 has the whole strength, ring 7 a quarter. Together the 14 rings reach in by about 25%
    // of the screen's height.
    for (int32 Ring = 0; Ring < Rings; ++Ring)
        Frame.Canvas.DrawOutline(Screen.Inset(Ring * Thickness), Thickness,
                                 Blood.Faded(FMath::Square(1 - double(Ring) / Rings) * Strength));
}

void VornHUD::DrawLevel(const FVornHudFrame& Frame, const AVornPlayerState& State)
{
    if (!State.bHasAccount)
        return;
    const FVornHudCanvas& Canvas = Frame.Canvas;
    const FRect& Region = Frame.Layout.Rank;
    const int32 Level = VornRank::GetLevelForXp(State.Xp);
    // Laid out from the right: the big number is drawn first, and its width sets where the two
    // lines beside it end. Levels count from 0 inside, so 1 is added for the player.
    const double Right =
        Region.GetRight() - 10 -
        Canvas.DrawText(std::to_string(Level + 1), Region.GetRight(), Region.Y + 4, Display(40).Right().Shadowed());
    Canvas.DrawText("LEVEL", Right, Region.Y + 14, Caption().Right().Shadowed());
    Canvas.DrawTextFit(GetRankTitle(State, Level), Right, Region.Y + 30, Right - Region.X, 8,
                       Caption(Palette::TextFaint).Right().Shadowed());
}

void VornHUD::DrawRewardPrompt(const FVornHudFrame& Frame, const AVornPlayerState& State)
{
    constexpr std::string_view Keys = "F F";
    constexpr double Gap = 12;
    constexpr FVornTextStyle NameStyle = Display(30, Palette::Amber).Shadowed(), MoreStyle = Caption().Shadowed();
    if (State.Rewards.empty())
        return;

    const FVornHudCanvas& Canvas = Frame.Canvas;
    const FRect& Region = Frame.Layout.Reward;
    const std::string Name = Str::ToUpper(FVornMatchRules::GetStreakRewardName(State.Rewards.back()));
    const std::string More = Num(State.Rewards) > 1 ? Printf("+%d MORE", Num(State.Rewards) - 1) : "";
    // All widths are known before anything is drawn, so that the whole row can be centred. The key
    // cap and the count of further rewards keep their full width, and the name gets at most what
    // they leave.
    const double FixedWidth = Canvas.MeasureKeyCap(Keys, EVornKeyCap::Large) + Gap +
                              (More.empty() ? 0 : Gap + Canvas.MeasureText(More, MoreStyle));
    const double NameWidth = FMath::Min(Canvas.MeasureText(Name, NameStyle), Region.Width - FixedWidth);

    double X = Region.GetCenter().X - (FixedWidth + NameWidth) / 2;
    X += Canvas.DrawKeyCap(Keys, X, Region.Y + 4, EVornKeyCap::Large) + Gap;
    X += Canvas.DrawTextFit(Name, X, Region.Y, NameWidth, 20, NameStyle) + Gap;
    Canvas.DrawText(More, X, Region.Y + 12, MoreStyle);
}

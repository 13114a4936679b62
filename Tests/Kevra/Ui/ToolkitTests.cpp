/*
 * Checks the shared widget helpers by what they produce: text, widget properties, geometry and
 * drawing commands. Most tests go through Paint, which shows a widget in a viewport of 1920 by
 * 1080 and returns what was drawn. Layout happens on the way, so a widget's geometry is read only
 * after Paint.
 */
#include "Engine/Framework/LocalPlayer.h"
#include "Engine/Widgets/DrawList.h"
#include "Ui/VornGradient.h"
#include "Ui/VornUI.h"

#include <gtest/gtest.h>

using namespace VornUI;

namespace
{
FDrawList Paint(const FWidgetRef& Widget)
{
    ULocalPlayer Player;
    Player.Viewport.SetSize({1920, 1080});
    Player.Viewport.AddViewportWidgetContent(Widget);
    FDrawList DrawList;
    Player.Viewport.Paint(DrawList);
    return DrawList;
}
} // namespace

TEST(Toolkit, TheClockFloorsAndNeverGoesNegative)
{
    // 59.9 s is not rounded up to 1:00, and minutes run on past the hour: 3600 s is 60:00.
    const std::pair<float, const char*> Cases[] = {{59.9f, "0:59"}, {60, "1:00"}, {-3, "0:00"}, {3600, "60:00"}};
    for (const auto& [Seconds, Text] : Cases)
        EXPECT_EQ(FormatClock(Seconds), Text);
}

TEST(Toolkit, TheOpenAnimationEasesIntoPlace)
{
    const struct
    {
        double Seconds, Opacity, Offset;
    } Cases[] = {{0, 0, 12}, {0.09, 0.875, 1.5}, {0.2, 1, 0}, {9, 1, 0}};
    SBox Widget;
    // The values fit 1 - (1 - t)^3 over 0.18 s: at 0.09 s, t is 0.5, the opacity 0.875 and the
    // offset the remaining eighth of 12. The 10 passed in becomes 12 by the same scale of 1.2 as
    // other sizes.
    for (const auto& Case : Cases)
    {
        PlayOpenAnimation(Widget, Case.Seconds, 10);
        EXPECT_NEAR(Widget.RenderOpacity.Get(), Case.Opacity, 1e-6);
        EXPECT_NEAR(Widget.RenderOffset.Get().Y, Case.Offset, 1e-6);
    }
}

TEST(Toolkit, SizesAreScaledAndAnImageIsKeptForEachSize)
{
    // AlignLeft keeps the first box at its own width, 10 * 1.2 = 12. The second has width 0 and is
    // stretched across the column.
    const FWidgetRef Sized = MakeColorBox(10, 5, Palette::Red).AlignLeft(), Rule = MakeColorBox(0, 5, Palette::Red);
    Paint(UI::Column({Sized, Rule}));
    EXPECT_EQ(Sized->GetGeometry(), (FRect{0, 0, 12, 6}));
    EXPECT_EQ(Rule->GetGeometry(), (FRect{0, 6, 1920, 6}));
    EXPECT_FLOAT_EQ(Font(EVornFont::Mono, 20).Size, 18);

    const FBrush* Logo = ImageBrush("KV_Logo.png", {10, 5});
    ASSERT_TRUE(Logo);
    EXPECT_EQ(Logo->ImageSize, FVector2D(12, 6));
    // The same name and size must give the very same brush, hence the comparison of pointers.
    EXPECT_EQ(ImageBrush("KV_Logo.png", {10, 5}), Logo);
    EXPECT_NE(ImageBrush("KV_Logo.png", {20, 10}), Logo);
    EXPECT_FALSE(ImageBrush("Missing.png", {10, 5}));
}

TEST(Toolkit, AnAccentStripeIsAsTallAsItIsToldEvenInATallerSlot)
{
    const struct
    {
        double Height, DrawnHeight;
    } Cases[] = {{22, 26.4}, {0, 0}};
    for (const auto& Case : Cases)
    {
        const FWidgetRef Stripe = MakeAccentStripe(5, Case.Height);
        Paint(UI::Row({Stripe}).Height(500));
        EXPECT_EQ(Stripe->GetGeometry().Width, 6) << Case.Height;
        // The child measured here covers half of the stripe, so it is doubled: 22 * 1.2 = 26.4. A
        // height of 0 has to stay 0 and not fill the row of 500.
        EXPECT_NEAR(Stripe->GetChildren()[0]->GetGeometry().Height * 2, Case.DrawnHeight, 1e-9) << Case.Height;
    }
}

TEST(Toolkit, AGradientNeedsTwoStopsAndSpreadsThemEvenly)
{
    EXPECT_TRUE(Paint(SNew<SVornGradient>({.Colors = {Palette::Red}})).Elements.empty());

    // Three colours make two areas, each between two neighbours. Of 1080 units the second begins
    // at 540, with the middle colour.
    const FDrawList Drawn = Paint(SNew<SVornGradient>({{Palette::Red, Palette::Amber, Palette::Green}, false}));
    ASSERT_EQ(Drawn.Elements.size(), 2u);
    const FDrawGradient& Lower = std::get<FDrawGradient>(Drawn.Elements[1].Shape);
    EXPECT_EQ(Lower.Rect, (FRect{0, 540, 1920, 540}));
    EXPECT_EQ(Lower.From, Palette::Amber);
    EXPECT_EQ(Lower.Orientation, EOrientation::Vertical);
}

TEST(Toolkit, AnOutlinedButtonLosesItsOutlineWhenDisabled)
{
    for (const bool bEnabled : {true, false})
    {
        const FDrawList Drawn = Paint(UI::Button(TextTintButtonStyle()).EnabledIf(bEnabled).Size(100, 40));
        // The outlined box is all that this button draws, so nothing is left when it is disabled
        // and there is no element to look at.
        EXPECT_EQ(Drawn.Elements.size(), bEnabled ? 1u : 0u) << bEnabled;
        if (bEnabled)
        {
            EXPECT_EQ(std::get<FDrawBox>(Drawn.Elements.at(0).Shape).Brush.OutlineColor, Palette::Text.WithAlpha(0.55));
        }
    }
}

TEST(Toolkit, TheHoveredPrimaryButtonTurnsTowardsAmber)
{
    // 12 % of the way from hue 359.6 to 32.1, the short way round.
    const FColor Hovered = PrimaryButtonStyle().Hovered.Color.ToSRGB();
    // The short way is 32.5 degrees, and 12 % of it is 3.9, so the hue passes 360 and ends near
    // 3.5.
    EXPECT_NEAR(Hovered.R, 231, 1);
    EXPECT_NEAR(Hovered.G, 71, 2);
    EXPECT_NEAR(Hovered.B, 37, 2);
}

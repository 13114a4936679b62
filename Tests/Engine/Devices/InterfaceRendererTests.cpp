/*
 * Draws interface elements into a hidden window and reads the pixels back. SetUp opens the window
 * and then creates the renderer; DrawOnBlack draws a list over a black background and keeps the
 * capture in Picture, which RedAt and FindInk examine. The tests use grey, white or red shades, so
 * the red channel alone tells them enough.
 */
#include "Engine/Assets/Texture.h"
#include "Engine/Devices/Interface/InterfaceRenderer.h"
#include "Engine/Devices/Window.h"
#include "Engine/Widgets/DrawList.h"

#include <gtest/gtest.h>

namespace
{
struct InterfaceDrawing : testing::Test
{
    static constexpr int32 Width = 640, Height = 480;

    void SetUp() override
    {
        // Has to be set before the window opens, since SDL picks its video driver then. The
        // offscreen driver needs no display.
        setenv("SDL_VIDEODRIVER", "offscreen", true);
        std::string Error;
        Window = FWindow::Open("Test", {Width, Height}, Error);
        ASSERT_TRUE(Window) << Error;
        Renderer.emplace();
    }

    void DrawOnBlack(std::vector<FDrawElement> Elements)
    {
        // A black box over the whole picture goes first, so nothing from an earlier drawing shows
        // through and any other brightness is the elements' own.
        Elements.insert(Elements.begin(), {FDrawBox{{0, 0, Width, Height}, FBrush::Solid(FLinearColor::Black)}});
        Renderer->Draw({std::move(Elements)}, Width, Height);
        Picture = Window->Capture();
    }

    // Pixels are stored row by row with three bytes each, so X and Y must lie within the picture.
    int32 RedAt(int32 X, int32 Y) const { return Picture.Pixels[(Y * Width + X) * 3]; }

    // Around everything that is not black.
    FRect FindInk() const
    {
        FBox Ink;
        for (int32 Y = 0; Y < Height; ++Y)
            for (int32 X = 0; X < Width; ++X)
                if (RedAt(X, Y) > 0)
                    Ink += FBox(FVector(X, Y, 0), FVector(X + 1, Y + 1, 0));
        // Each lit pixel counts as a square one wide, so a lone pixel at X 5 gives 5 to 6 and a
        // width of 1, not 0.
        return {Ink.Min.X, Ink.Min.Y, Ink.Max.X - Ink.Min.X, Ink.Max.Y - Ink.Min.Y};
    }

    // Members are destroyed in reverse order, so the renderer goes before the window.
    std::unique_ptr<FWindow> Window;
    std::optional<FInterfaceRenderer> Renderer;
    FScreenshot Picture;
};
} // namespace

TEST_F(InterfaceDrawing, BoxesAreRoundedOutlinedClippedAndBlendedInSrgb)
{
    const FBrush Brush = FBrush::RoundedBox(FLinearColor::White.WithAlpha(0.5), 20, FLinearColor::White, 2);
    // The box spans 100 to 300 by 50 to 150; the clip ends at 250 and 120, which leaves the 150 by
    // 70 expected below.
    DrawOnBlack({{FDrawBox{{100, 50, 200, 100}, Brush}, FRect{0, 0, 250, 120}}});

    EXPECT_EQ(FindInk(), (FRect{100, 50, 150, 70}));
    // The corner's arc is centred at (120, 70) with radius 20, and this pixel is about 26 away, so
    // it stays black.
    EXPECT_EQ(RedAt(101, 51), 0);
    EXPECT_EQ(RedAt(101, 100), 255);
    // Just inside the 2 pixel outline. Half white over black is 128 when blended in sRGB; blended
    // in linear light it would be about 188.
    EXPECT_NEAR(RedAt(102, 100), 128, 2);
}

TEST_F(InterfaceDrawing, ATileShowsItsCropTheRightWayUp)
{
    UTexture2D Texture;
    Texture.Width = 1;
    Texture.Height = 2;
    // The upper texel has red 200, the lower 50.
    Texture.Pixels = {200, 0, 0, 255, 50, 0, 0, 255};
    const FBrush Brush = FBrush::Image(&Texture, {});
    // The second tile takes its crop from the lowest quarter of the image, which lies within the
    // lower texel, so even its top row shows 50.
    DrawOnBlack({{FDrawBox{{0, 0, 100, 100}, Brush}}, {FDrawBox{{100, 0, 100, 100}, Brush, {0, 0.75, 1, 0.25}}}});

    EXPECT_EQ(RedAt(50, 5), 200);
    EXPECT_EQ(RedAt(50, 95), 50);
    EXPECT_EQ(RedAt(150, 5), 50);
}

TEST_F(InterfaceDrawing, TextKernsFallsBackAndStaysWithinItsMeasure)
{
    // The file doesn't exist, so the text below has to come from a fallback font.
    static const FFontFace Missing{"/no/such/font.ttf", EDefaultTypeface::Bold};
    const FFontInfo Font{&Missing, 30};
    const FTextMeasurer& Measurer = Renderer->GetTextMeasurer();
    EXPECT_LT(Measurer.GetWidth("AV", Font), Measurer.GetWidth("A", Font) + Measurer.GetWidth("V", Font));
    // The third value spaces out the letters: 100 adds 8 pixels over two letters at this size.
    EXPECT_NEAR(Measurer.GetWidth("HH", {&Missing, 30, 100}), Measurer.GetWidth("HH", Font) + 8, 0.01);

    DrawOnBlack({{FDrawText{"Hägar ★", {20, 30}, Font, FLinearColor::White}}});
    const FRect Measured{20, 30, Measurer.GetWidth("Hägar ★", Font), Measurer.GetLineHeight(Font)};
    EXPECT_EQ(FindInk().Intersect(Measured), FindInk());
    // The check above would also pass if glyphs were left out, so the ink must fill most of the
    // measured width.
    EXPECT_GT(FindInk().Width, Measured.Width * 0.9);
}

TEST_F(InterfaceDrawing, AFullAtlasSpoilsNothingDrawnBeforeOrAfter)
{
    const FDrawElement Before{FDrawText{"before", {10, 10}, {.Size = 20}, FLinearColor::White}};
    const FDrawElement After{FDrawText{"after", {10, 60}, {.Size = 20}, FLinearColor::White}};
    DrawOnBlack({Before, After});
    const FScreenshot Expected = Picture;

    std::vector<FDrawElement> Crowded{Before};
    // Forty sizes, 600 to 639, each need a large glyph of their own to crowd the atlas. They start
    // at the right edge of the picture and so leave no ink, which lets the result be compared with
    // the uncrowded one.
    for (float Size = 600; Size < 640; ++Size)
        Crowded.push_back({FDrawText{"W", {Width, 0}, {.Size = Size}, FLinearColor::White}});
    Crowded.push_back(After);
    DrawOnBlack(Crowded);
    EXPECT_TRUE(Picture.Pixels == Expected.Pixels);
}

/*
 * Draws the sight pictures and writes one PNG for each row of a table. Every row names a function
 * that draws the marks in black on clear glass; MaskLenses then blackens what lies outside the
 * lens. The mask is composited over the marks, so it must come last, and posts may run out to the
 * picture's edge.
 */
#include "Interface/Interface.h"
#include "Interface/Stencil.h"
#include "Kit/Output.h"

namespace
{
constexpr int32 ReticleHeight = 900;
constexpr double Hair = 0.004;

void DrawSidePosts(FStencil& Glass, double Gap, double HalfWidth)
{
    for (const double Side : {-1, 1})
        Glass.Fill({{Side, -HalfWidth}, {Side * Gap, -HalfWidth}, {Side * Gap, HalfWidth}, {Side, HalfWidth}});
}

// The tip of the post marks the point of aim.
void DrawPointedPost(FStencil& Glass, double HalfWidth)
{
    // Half of a symmetric shape: the tip at the centre widens to the full width within three
    // half-widths, then runs straight down to the edge.
    Glass.FillMirrored({{0, 0}, {HalfWidth, 3 * HalfWidth}, {HalfWidth, 1}});
}

void DrawGerman(FStencil& Glass)
{
    DrawSidePosts(Glass, 0.2, 0.02);
    DrawPointedPost(Glass, 0.02);
}

void DrawSoviet(FStencil& Glass)
{
    DrawSidePosts(Glass, 0.1, 0.011);
    DrawPointedPost(Glass, 0.011);
}

void DrawBritish(FStencil& Glass)
{
    Glass.Line({{-1, 0}, {1, 0}}, Hair).FillMirrored({{0, 0}, {0.01, 0.025}, {0.028, 1}});
}

void DrawAmerican(FStencil& Glass)
{
    Glass.Line({{-1, 0}, {1, 0}}, Hair).Line({{0, -1}, {0, 1}}, Hair);
    DrawSidePosts(Glass, 0.55, 0.007);
    // Two points are enough here, as their mirror images complete a rectangle. These are the lower
    // and upper posts.
    Glass.FillMirrored({{0.007, 0.55}, {0.007, 1}}).FillMirrored({{0.007, -0.55}, {0.007, -1}});
}

void DrawRangeScale(FStencil& Glass)
{
    Glass.Line({{-0.5, 0}, {0.5, 0}}, Hair).Line({{0, -0.3}, {0, 0.3}}, Hair);
    for (int32 Tick = -5; Tick <= 5; ++Tick)
    {
        // The ticks at -5, 0 and 5 divide evenly and are the long ones.
        const double At = Tick * 0.1, Length = Tick % 5 ? 0.015 : 0.035;
        Glass.Line({{At, -Length}, {At, Length}}, Hair);
        if (std::abs(Tick) <= 3)
            Glass.Line({{-Length, At}, {Length, At}}, Hair);
    }
}

// Blackens all but the lenses, whose centres lie LensOffset to either side, and darkens their rims.
void MaskLenses(FPicture& Picture, double LensOffset)
{
    // The same unit as the stencil's: half the height is 1.
    const double Unit = Picture.Height / 2.0;
    for (int32 Y = 0; Y < Picture.Height; ++Y)
        for (int32 X = 0; X < Picture.Width; ++X)
        {
            // Distance from the nearer lens centre. Taking the absolute value of X folds both
            // lenses onto one; with an offset of 0 they are a single lens in the middle.
            const double Out =
                FVector2D(std::abs(X + 0.5 - Picture.Width / 2.0) / Unit - LensOffset, (Y + 0.5) / Unit - 1).Size();
            const double Rim = std::clamp((Out - 0.7) / 0.23, 0.0, 1.0);
            // A soft cubic shadow from 0.7 to 0.93 gives 0.55 of the black, and a narrow step from
            // 0.92 to 0.932 adds the remaining 0.45.
            const double Shade = 0.55 * Rim * Rim * Rim + 0.45 * std::clamp((Out - 0.92) / 0.012, 0.0, 1.0);
            Picture.At(X, Y) = Composite(Picture.At(X, Y), {0, 0, 0, float(Shade)});
        }
}
} // namespace

void BuildReticles(FOutput& Output)
{
    const struct
    {
        std::string Name;
        void (*Draw)(FStencil&);
        double LensOffset = 0;
    } Reticles[] = {{"German", DrawGerman},
                    {"Soviet", DrawSoviet},
                    {"British", DrawBritish},
                    {"American", DrawAmerican},
                    {"Binoculars", DrawRangeScale, 0.6}};

    for (const auto& Reticle : Reticles)
    {
        // The extra width makes room for the lenses: an offset of 0.6 gives 1440 x 900, so the
        // half-width is 1.6, just where a lens of radius 1 around 0.6 ends.
        FStencil Glass(int32(ReticleHeight * (1 + Reticle.LensOffset)), ReticleHeight, {0, 0, 0, 1});
        Reticle.Draw(Glass);
        MaskLenses(Glass.Picture, Reticle.LensOffset);
        Output.Write("Art/UI/Reticles/T_Reticle_" + Reticle.Name + ".png", Glass.Picture.EncodePng());
    }
}

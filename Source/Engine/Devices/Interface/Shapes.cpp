/*
 * Cuts boxes, gradients, lines and triangles into coloured triangles whose corners all take their
 * texel from the atlas's solid point. Rounded or outlined boxes are nested contours joined by
 * bands, while a plain box is one rectangle. Soft edges come from interpolating between a
 * transparent corner and a coloured one, so no OpenGL call is needed here. The glyph atlas must be
 * selected in the batch beforehand, because pending triangles share one texture.
 */
#include "Engine/Devices/Interface/Shapes.h"

#include "Engine/Devices/Interface/GlyphAtlas.h"
#include "Engine/Devices/Interface/TriangleBatch.h"

namespace
{
// Edges are smoothed by fading over one pixel, half of it on either side.
constexpr double HalfPixel = 0.5;
// Per quarter circle: a radius of 40 still gives 12 segments, thus 13 points a corner.
constexpr int32 MaxCornerSegments = 12;

using FContour = std::vector<FBatchCorner>;

FBatchCorner Solid(FVector2D Position, FBlendColor Color)
{
    return {Position, Color, FGlyphAtlas::SolidPoint};
}

// The box's outline moved inwards; every inset gives the same number of points.
FContour MakeContour(const FDrawBox& Box, double Inset, FBlendColor Color)
{
    const FVector2D Half(Box.Rect.Width / 2, Box.Rect.Height / 2);
    const double Largest = FMath::Min(Half.X, Half.Y);
    // A larger radius would make the corners overlap: a box of 100 by 20 with radius 30 gets 10.
    const double OuterRadius = FMath::Min(Box.Brush.CornerRadius, Largest);
    // Counted from the outer radius and not the inset one, so that AddBand can pair the points of
    // two contours by index.
    const int32 Segments = FMath::Min(FMath::CeilToInt(OuterRadius), MaxCornerSegments);
    // Stops at the middle of the box, so a thick outline can't turn the contour inside out.
    Inset = FMath::Min(Inset, Largest);
    // An inset of -0.5 widens the radius by half a pixel. An inset beyond the radius gives a
    // square corner of coinciding points.
    const double Radius = Segments > 0 ? FMath::Max(OuterRadius - Inset, 0) : 0;
    const FVector2D ToCornerCenter = Half - FVector2D(Inset + Radius, Inset + Radius);

    constexpr FVector2D Quadrants[] = {{1, 1}, {-1, 1}, {-1, -1}, {1, -1}};
    FContour Contour;
    for (int32 Quadrant = 0; Quadrant < Num(Quadrants); ++Quadrant)
        for (int32 Step = 0; Step <= Segments; ++Step)
        {
            // Step 2 of 4 in quadrant 1 gives (1 + 0.5) * 90 = 135 degrees. A square corner has
            // zero segments and one step, where Max prevents a division by zero.
            const double Angle = (Quadrant + double(Step) / FMath::Max(Segments, 1)) * Pi / 2;
            const FVector2D Center = Box.Rect.GetCenter() + ToCornerCenter * Quadrants[Quadrant];
            Contour.push_back(Solid(Center + FVector2D(std::cos(Angle), std::sin(Angle)) * Radius, Color));
        }
    return Contour;
}

void AddBand(FTriangleBatch& Batch, const FContour& Outer, const FContour& Inner)
{
    // Previous starts at the last point, which closes the ring.
    for (size_t Index = 0, Previous = Outer.size() - 1; Index < Outer.size(); Previous = Index++)
        Batch.AddQuad(Outer[Previous], Outer[Index], Inner[Index], Inner[Previous]);
}

void AddRoundedBox(FTriangleBatch& Batch, const FDrawBox& Box)
{
    const FBrush& Brush = Box.Brush;
    // The outermost contour is transparent, so the first band fades the box out.
    std::vector<FContour> Contours{MakeContour(Box, -HalfPixel, {})};
    // An outline of 3 has contours at 0.5 and 2.5, and the fill starts at 3.5, so the last pixel
    // blends the two colours. Max keeps the insets in order when the outline is thinner than a
    // pixel.
    if (Brush.OutlineWidth > 0)
        for (const double Inset : {HalfPixel, FMath::Max(Brush.OutlineWidth - HalfPixel, HalfPixel)})
            Contours.push_back(MakeContour(Box, Inset, Brush.OutlineColor));
    Contours.push_back(MakeContour(Box, Brush.OutlineWidth + HalfPixel, Brush.Color));

    for (size_t Index = 1; Index < Contours.size(); ++Index)
        AddBand(Batch, Contours[Index - 1], Contours[Index]);
    const FContour& Fill = Contours.back();
    // A fan from one point covers the fill because the contour is convex.
    for (size_t Index = 2; Index < Fill.size() && Brush.Color.A > 0; ++Index)
        Batch.AddTriangle(Fill[0], Fill[Index - 1], Fill[Index]);
}
} // namespace

void AddShape(FTriangleBatch& Batch, const FDrawBox& Box)
{
    if (Box.Brush.CornerRadius > 0 || Box.Brush.OutlineWidth > 0)
        AddRoundedBox(Batch, Box);
    else
        Batch.AddRect(Box.Rect, Box.Brush.Color, {FGlyphAtlas::SolidPoint.X, FGlyphAtlas::SolidPoint.Y});
}

void AddShape(FTriangleBatch& Batch, const FDrawGradient& Gradient)
{
    const auto& [Rect, From, To, Orientation] = Gradient;
    const bool bHorizontal = Orientation == EOrientation::Horizontal;
    // The first corner is From and the third is To in both orientations; only the other two swap.
    Batch.AddQuad(Solid({Rect.X, Rect.Y}, From), Solid({Rect.GetRight(), Rect.Y}, bHorizontal ? To : From),
                  Solid({Rect.GetRight(), Rect.GetBottom()}, To),
                  Solid({Rect.X, Rect.GetBottom()}, bHorizontal ? From : To));
}

void AddShape(FTriangleBatch& Batch, const FDrawLine& Line)
{
    const FVector2D Along = (Line.To - Line.From).GetSafeNormal(), Across(-Along.Y, Along.X);
    // A line thinner than a pixel is drawn one pixel wide but fainter: 0.5 is faded by 0.5.
    const FBlendColor Color = Line.Color.Faded(FMath::Min(Line.Thickness, 1));
    const double Half = FMath::Max(Line.Thickness, 1) / 2;
    const auto AddStrip = [&](double Near, FBlendColor NearColor, double Far, FBlendColor FarColor) {
        Batch.AddQuad(Solid(Line.From + Across * Near, NearColor), Solid(Line.To + Across * Near, NearColor),
                      Solid(Line.To + Across * Far, FarColor), Solid(Line.From + Across * Far, FarColor));
    };
    // With a thickness of 3, Half is 1.5: the colour is full from -1 to 1 and fades out at -2 and
    // 2. The two ends are not smoothed.
    AddStrip(-Half - HalfPixel, {}, -Half + HalfPixel, Color);
    AddStrip(-Half + HalfPixel, Color, Half - HalfPixel, Color);
    AddStrip(Half - HalfPixel, Color, Half + HalfPixel, {});
}

// Not smoothed: discs are made of many triangles, and their seams would show.
void AddShape(FTriangleBatch& Batch, const FDrawTriangle& Triangle)
{
    const FBlendColor Color = Triangle.Color;
    Batch.AddTriangle(Solid(Triangle.Points[0], Color), Solid(Triangle.Points[1], Color),
                      Solid(Triangle.Points[2], Color));
}

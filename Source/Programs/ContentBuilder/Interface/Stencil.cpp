/*
 * Rasterises shapes from their signed distance. Each drawing method hands Paint some points that
 * bound the shape and a function for the distance to its edge; Paint turns that distance into
 * coverage and blends the ink into the picture, or thins its alpha while erasing. Ink and erasing
 * mode persist between calls, and the methods return the stencil itself so that calls can be
 * chained.
 */
#include "Interface/Stencil.h"

namespace
{
double DistanceToLine(const FOutline& Points, const FVector2D& Spot)
{
    double Nearest = 1e9;
    for (size_t I = 1; I < Points.size(); ++I)
    {
        const FVector2D Along = Points[I] - Points[I - 1], Offset = Spot - Points[I - 1];
        // Position along the segment, clamped below so that its ends count as nearest points. The
        // lower bound on the divisor keeps repeated points, whose segment has no length, from
        // dividing by zero.
        const double T = Along.Dot(Offset) / std::max(Along.SizeSquared(), 1e-12);
        Nearest = std::min(Nearest, (Offset - Along * std::clamp(T, 0.0, 1.0)).SizeSquared());
    }
    return std::sqrt(Nearest);
}

// Even-odd test: counts the edges that a ray towards positive X crosses. The last point must
// repeat the first.
bool Encloses(const FOutline& Closed, const FVector2D& Spot)
{
    bool bInside = false;
    for (size_t I = 1; I < Closed.size(); ++I)
    {
        const FVector2D &A = Closed[I - 1], &B = Closed[I];
        // An edge counts when exactly one end lies below the spot, so a shared corner is not
        // counted twice and a level edge never reaches the division.
        if ((A.Y > Spot.Y) != (B.Y > Spot.Y) && Spot.X < A.X + (B.X - A.X) * (Spot.Y - A.Y) / (B.Y - A.Y))
            bInside = !bInside;
    }
    return bInside;
}
} // namespace

// The clear pixels already carry the ink's colour, so filtering at a shape's edge does not blend
// in a foreign one.
FStencil::FStencil(int32 Width, int32 Height, const FLinearColor& InInk)
    : Picture(Width, Height, {InInk.R, InInk.G, InInk.B, 0}), Ink(InInk)
{
}

FStencil& FStencil::Use(const FLinearColor& NewInk)
{
    Ink = NewInk;
    bErasing = false;
    return *this;
}

FStencil& FStencil::Erase()
{
    bErasing = true;
    return *this;
}

FStencil& FStencil::Paint(const FOutline& Points, double Margin,
                          const std::function<double(const FVector2D&)>& Distance)
{
    // Half the height is one unit on both axes, so shapes keep their proportions in wide pictures.
    const double PixelsPerUnit = Picture.Height / 2.0;
    const auto Span = [&](double FVector2D::*Axis, int32 Size) {
        const auto [Low, High] = std::ranges::minmax(Points, {}, Axis);
        // One pixel more on either side leaves room for the soft edge and for truncation. Clamping
        // to the picture lets shapes hang over its border.
        return std::pair(std::max(int32((Low.*Axis - Margin) * PixelsPerUnit + Size / 2.0) - 1, 0),
                         std::min(int32((High.*Axis + Margin) * PixelsPerUnit + Size / 2.0) + 2, Size));
    };
    const auto [Left, Right] = Span(&FVector2D::X, Picture.Width);
    const auto [Top, Bottom] = Span(&FVector2D::Y, Picture.Height);
    for (int32 Y = Top; Y < Bottom; ++Y)
        for (int32 X = Left; X < Right; ++X)
        {
            // Samples the pixel's centre, with X measured from the middle of the picture.
            const FVector2D Spot((X + 0.5 - Picture.Width / 2.0) / PixelsPerUnit, (Y + 0.5) / PixelsPerUnit - 1);
            // The edge is one pixel wide: a centre right on the outline is half covered, and one
            // half a pixel outside is not covered at all.
            const float Cover = float(std::clamp(0.5 - Distance(Spot) * PixelsPerUnit, 0.0, 1.0));
            FLinearColor& Pixel = Picture.At(X, Y);
            if (bErasing)
                Pixel.A *= 1 - Cover;
            else
                Pixel = Composite(Pixel, {Ink.R, Ink.G, Ink.B, Ink.A * Cover});
        }
    return *this;
}

FStencil& FStencil::Fill(const FOutline& Outline)
{
    FOutline Closed = Outline;
    // Both helpers walk from point to point, so the closing edge needs the first point again. The
    // outline must not be empty.
    Closed.push_back(Outline[0]);
    return Paint(Closed, 0, [&](const FVector2D& Spot) {
        return DistanceToLine(Closed, Spot) * (Encloses(Closed, Spot) ? -1 : 1);
    });
}

FStencil& FStencil::FillMirrored(FOutline Half)
{
    // Walks back up the half so that the outline stays one loop. The index counts down before the
    // body runs, which keeps the unsigned value from passing below zero. Points on the axis are
    // doubled, which does no harm.
    for (size_t I = Half.size(); I-- > 0;)
        Half.push_back({-Half[I].X, Half[I].Y});
    return Fill(Half);
}

FStencil& FStencil::Line(const FOutline& Points, double Width)
{
    // The distance is to the nearest segment, so joints and ends come out round and crossing parts
    // of one line are not inked twice.
    return Paint(Points, Width, [&](const FVector2D& Spot) { return DistanceToLine(Points, Spot) - Width / 2; });
}

FStencil& FStencil::Disc(const FVector2D& Center, double Radius)
{
    return Paint({Center}, Radius, [&](const FVector2D& Spot) { return (Spot - Center).Size() - Radius; });
}

FStencil& FStencil::Ring(const FVector2D& Center, double Radius, double Width)
{
    return Paint({Center}, Radius + Width,
                 [&](const FVector2D& Spot) { return std::abs((Spot - Center).Size() - Radius) - Width / 2; });
}

FStencil& FStencil::Star(const FVector2D& Center, double Radius, int32 Points, double Waist)
{
    FOutline Outline;
    for (int32 I = 0; I < 2 * Points; ++I)
    {
        // Tips and notches alternate, starting with a tip straight up, as Y points down. Five
        // points make ten corners, 36 degrees apart.
        const double Angle = Pi * I / Points;
        Outline.push_back(Center + FVector2D(std::sin(Angle), -std::cos(Angle)) * (Radius * (I % 2 ? Waist : 1)));
    }
    return Fill(Outline);
}

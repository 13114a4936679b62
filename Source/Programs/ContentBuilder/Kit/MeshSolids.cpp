/*
 * Turns each solid into a list of rings and leaves the triangles to Loft. Box goes through Slab
 * and Rod through Lathe, while Ball, Wire and Pipe hand over rings of their own. Oval places the
 * points of round rings and InsetOutline those of flat outlines. Within one solid the rings have
 * equally many points in the same order, which Loft needs to join them.
 */
#include "Kit/Mesh.h"

namespace
{
// A ring across Axis that keeps a flat side up.
FRing Circle(const FVector& Center, const FVector& Axis, double Radius, int32 Sides)
{
    // Axis must have unit length here. A hint nearly parallel to it would make the cross product
    // vanish, so a steep axis takes X instead of Z.
    const FVector Hint = std::abs(Axis.Z) < 0.99 ? FVector(0, 0, 1) : FVector(1, 0, 0);
    const FVector Across = Axis.Cross(Hint).GetSafeNormal();
    return {Oval(Center, Across.Cross(Axis) * Radius, Across * Radius, Sides)};
}

// The outline at Y, with every edge moved inwards by Inset.
FRing InsetOutline(const std::vector<FVector2D>& Outline, double Inset, double Y)
{
    const size_t Count = Outline.size();
    const auto At = [&](size_t I) { return FVector(Outline[I % Count].X, Y, Outline[I % Count].Y); };
    FVector Area;
    for (size_t I = 0; I < Count; ++I)
        Area += At(I).Cross(At(I + 1));
    // The sum is twice the outline's area as a vector, and its sign tells the winding. Flipping
    // Normal with it makes the cross products below point inwards for either winding.
    const FVector Normal(0, Area.Y < 0 ? -1 : 1, 0);

    FRing Ring;
    for (size_t I = 0; I < Count; ++I)
    {
        const FVector Before = Normal.Cross(At(I) - At(I + Count - 1)).GetSafeNormal();
        const FVector After = Normal.Cross(At(I + 1) - At(I)).GetSafeNormal();
        // At a square corner the dot product is 0 and the point moves by Inset along both edges;
        // on a straight run it is 1, and the halved sum moves the point by Inset once. The floor
        // of 0.5 keeps a sharp spike from moving further than twice Inset.
        const double Mitre = 1 / std::max(1 + Before.Dot(After), 0.5);
        Ring.Points.push_back(At(I) + (Before + After) * (Inset * Mitre));
    }
    return Ring;
}
} // namespace

std::vector<FVector> Oval(const FVector& Center, const FVector& AxisA, const FVector& AxisB, int32 Sides,
                          double Boxiness)
{
    // The points start half a step round and lie outside the ellipse, so that the flat sides touch it.
    const double Step = 2 * Pi / Sides;
    // With 4 sides the first angle is 45 degrees and Reach is 1.414, so both factors come to 1 and
    // the points are the corners of the full rectangle.
    const double Reach = 1 / std::cos(Step / 2);
    std::vector<FVector> Points;
    for (int32 I = 0; I < Sides; ++I)
    {
        const auto Square = [&](double Value) {
            return std::copysign(std::pow(std::abs(Value) * Reach, 1 - Boxiness), Value);
        };
        const double Angle = (I + 0.5) * Step;
        Points.push_back(Center + AxisA * Square(std::cos(Angle)) + AxisB * Square(std::sin(Angle)));
    }
    return Points;
}

FMesh& FMesh::Box(const FVector& Min, const FVector& Max, double Bevel)
{
    const double B = Bevel;
    std::vector<FVector2D> Outline = {{Min.X, Min.Z}, {Max.X, Min.Z}, {Max.X, Max.Z}, {Min.X, Max.Z}};
    // This cuts the four edges that run along Y; the bevel in Slab cuts the eight around the two
    // end faces.
    if (B > 0)
        Outline = {{Min.X + B, Min.Z}, {Max.X - B, Min.Z}, {Max.X, Min.Z + B}, {Max.X, Max.Z - B},
                   {Max.X - B, Max.Z}, {Min.X + B, Max.Z}, {Min.X, Max.Z - B}, {Min.X, Min.Z + B}};
    return Slab(Outline, std::abs(Max.Y - Min.Y), Bevel, (Min.Y + Max.Y) / 2);
}

FMesh& FMesh::Slab(const std::vector<FVector2D>& Outline, double Thickness, double Bevel, double Y)
{
    const double Left = Y - Thickness / 2, Right = Y + Thickness / 2;
    if (Bevel <= 0)
        return Loft({InsetOutline(Outline, 0, Left), InsetOutline(Outline, 0, Right)});
    return Loft({InsetOutline(Outline, Bevel, Left), InsetOutline(Outline, 0, Left + Bevel),
                 InsetOutline(Outline, 0, Right - Bevel), InsetOutline(Outline, Bevel, Right)});
}

FMesh& FMesh::Ball(const FVector& Center, const FVector& Radii, int32 Sides)
{
    const int32 Layers = std::max(Sides / 2, 3);
    std::vector<FRing> Rings;
    for (int32 I = 0; I < Layers; ++I)
    {
        // Half steps keep the rings off the poles, where they would shrink to a point. With 4
        // layers the first lies at 22.5 degrees, so the cap closes the ball at 0.92 of Radii.Z.
        const double Angle = Pi * (I + 0.5) / Layers;
        const FVector Span = Radii * std::sin(Angle);
        Rings.push_back(
            {Oval(Center + FVector(0, 0, Radii.Z * std::cos(Angle)), {Span.X, 0, 0}, {0, Span.Y, 0}, Sides)});
    }
    return Loft(Rings);
}

FMesh& FMesh::Rod(const FVector& From, const FVector& To, double Radius, double EndRadius, int32 Sides)
{
    return Lathe(From, To - From, {{0, Radius}, {(To - From).Size(), EndRadius < 0 ? Radius : EndRadius}}, Sides);
}

FMesh& FMesh::Wire(const std::vector<FVector>& Points, double Radius, int32 Sides)
{
    std::vector<FRing> Rings;
    FVector Across = FVector(0.13, 1, 0.07);
    for (size_t I = 0; I < Points.size(); ++I)
    {
        // At either end the clamped index gives a zero difference, so the one real segment sets
        // the direction. In between, the ring halves the bend.
        const FVector Axis = ((Points[std::min(I + 1, Points.size() - 1)] - Points[I]).GetSafeNormal() +
                              (Points[I] - Points[I > 0 ? I - 1 : 0]).GetSafeNormal())
                                 .GetSafeNormal();
        // Carrying the last ring's frame along keeps the wire from twisting.
        const FVector Up = Axis.Cross(Across).GetSafeNormal();
        Across = Up.Cross(Axis);
        Rings.push_back({Oval(Points[I], Up * Radius, Across * Radius, Sides)});
    }
    return Loft(Rings);
}

FMesh& FMesh::Lathe(const FVector& Origin, const FVector& Axis, const std::vector<FVector2D>& Profile, int32 Sides)
{
    const FVector Along = Axis.GetSafeNormal();
    std::vector<FRing> Rings;
    for (const FVector2D& Point : Profile)
        Rings.push_back(Circle(Origin + Along * Point.X, Along, Point.Y, Sides));
    return Loft(Rings);
}

FMesh& FMesh::Pipe(const FVector& From, const FVector& To, double Radius, double Wall, int32 Sides)
{
    const FVector Along = (To - From).GetSafeNormal();
    const double Bore = Radius - Wall;
    // The rings go round the section of the wall and end on the first one again, which closes the
    // tube by itself; caps would block the bore.
    return Loft({Circle(From, Along, Bore, Sides), Circle(From, Along, Radius, Sides), Circle(To, Along, Radius, Sides),
                 Circle(To, Along, Bore, Sides), Circle(From, Along, Bore, Sides)},
                false);
}

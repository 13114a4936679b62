/*
 * Places geometry: a site carries a frame and a reference to a shell, and its shapes are built in
 * local coordinates and moved into world space by Add. New sites are derived from old ones and
 * leave them unchanged, while the map and its random stream are shared.
 */
#include "Maps/Format/Site.h"

// The new transform comes first, so it is read in this site's frame: from a site at (1000, 0) with
// a yaw of 90, At(100, 0) lies at (1000, 100).
FSite FSite::At(const FVector& Location, const FRotator& Rotation) const
{
    return {Map, Shell, FTransform(Rotation, Location) * Frame};
}

FSite FSite::Scaled(double Factor) const
{
    return {Map, Shell, FTransform(FQuat::Identity, {}, FVector(Factor)) * Frame};
}

FSite FSite::Along(const FVector2D& From, const FVector2D& To) const
{
    return At(From.X, From.Y, FVector(To.X - From.X, To.Y - From.Y, 0).Rotation().Yaw);
}

void FSite::Add(ESurface Surface, const FMesh& Mesh) const
{
    Shell[Surface].Append(Mesh, Frame);
}

void FSite::Face(ESurface Surface, const std::vector<FVector>& Points) const
{
    Add(Surface, FMesh().Polygon(Points));
}

void FSite::Sheet(ESurface Surface, std::vector<FVector> Points) const
{
    Face(Surface, Points);
    std::ranges::reverse(Points);
    Face(Surface, Points);
}

void FSite::Panel(ESurface Surface, double X, const FVector2D& Min, const FVector2D& Max) const
{
    // This order of corners faces +X as long as Min is below Max in both directions.
    Face(Surface, {{X, Min.X, Min.Y}, {X, Max.X, Min.Y}, {X, Max.X, Max.Y}, {X, Min.X, Max.Y}});
}

void FSite::Box(ESurface Surface, const FVector& Min, const FVector& Max) const
{
    FMesh Mesh = FMesh().Box(Min, Max);
    // Tested in the site's own frame, before Add turns the mesh: a box from 0 on Up(300) loses its
    // underside too.
    if (Min.Z == 0)
        std::erase_if(Mesh.Triangles,
                      [](const FMeshTriangle& Triangle) { return Triangle.Corners[0].Normal.Z < -0.5; });
    Add(Surface, Mesh);
}

void FSite::Block(ESurface Surface, double SizeX, double SizeY, double Bottom, double Top) const
{
    Box(Surface, {-SizeX / 2, -SizeY / 2, Bottom}, {SizeX / 2, SizeY / 2, Top});
}

void FSite::Bar(ESurface Surface, const FVector& From, const FVector& To, double Thickness, int32 Sides) const
{
    const FQuat Turn = (To - From).Rotation().Quaternion();
    const FVector A = Turn.GetAxisZ() * (Thickness / 2), B = Turn.GetAxisY() * (Thickness / 2);
    Add(Surface, FMesh().Loft({{Oval(From, A, B, Sides)}, {Oval(To, A, B, Sides)}}, false));
}

void FSite::Rod(ESurface Surface, const FVector& From, const FVector& To, double Radius, int32 Sides) const
{
    Add(Surface, FMesh().Rod(From, To, Radius, Radius, Sides));
}

void FSite::Lathe(ESurface Surface, const std::vector<FVector2D>& Profile, int32 Sides) const
{
    Add(Surface, FMesh().Lathe({}, FVector::UpVector, Profile, Sides));
}

// Takes eleven numbers from the map's stream, so one more lump changes what is random after it.
void FSite::Lump(ESurface Surface, const FVector& Center, const FVector& Radii) const
{
    // An icosahedron with its corners pushed about: two rings of five between two poles.
    const double Start = Random(0, 2 * Pi);
    FVector Ring[10];
    for (int32 I = 0; I < 10; ++I)
    {
        const double Angle = Start + I * Pi / 5;
        const FVector Corner(std::cos(Angle), std::sin(Angle), I % 2 ? -0.45 : 0.45);
        Ring[I] = Center + Corner * Radii * Random(0.8, 1.1);
    }
    const FVector Rise(0, 0, Radii.Z * 0.9);
    for (int32 I = 0; I < 10; I += 2)
    {
        // Each of the five rounds closes four of the twenty faces; the remainders lead the last
        // round back to corners 0 and 1.
        const FVector &A = Ring[I], &B = Ring[I + 1], &C = Ring[(I + 2) % 10], &D = Ring[(I + 3) % 10];
        Add(Surface, FMesh()
                         .Polygon({Center + Rise, A, C})
                         .Polygon({A, B, C})
                         .Polygon({C, B, D})
                         .Polygon({Center - Rise, D, B}));
    }
}

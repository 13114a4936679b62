/*
 * Generates a town of any wanted size as a plain list of triangle corners, three to a triangle.
 * Generate lays out square plots in a grid, and each plot adds wavy ground, a two-storey house
 * with stairs and some crates, nearly all of it made of boxes. One random stream with a fixed seed
 * runs through all plots in order, so the town is the same every time, but one more draw anywhere
 * changes everything after it. MakeIndices and FormatAsObj hand the same corners on as a mesh or
 * as text.
 */
#include "Town.h"

#include "Engine/Core/Printf.h"
#include "Engine/Core/Random.h"

#include <numeric>

namespace
{
// A plot is a house with half a street on every side.
constexpr double PlotCm = 2000;
constexpr int32 GroundCells = 20;
constexpr double HouseCm = 1200;
constexpr double StoreyCm = 320;
constexpr double WallCm = 30;
constexpr int32 Bays = 4;
constexpr int32 StairSteps = 16;
constexpr int32 CratesPerPlot = 8;
constexpr int32 TrianglesPerSection = 500;

// Seen from outside, the corners run counter-clockwise.
void AddQuad(FTown& Town, const FVector& A, const FVector& B, const FVector& C, const FVector& D)
{
    // Reverses the order: the stored triangles run clockwise seen from outside.
    for (const FVector& Corner : {A, C, B, A, D, C})
        Town.Corners.emplace_back(Corner);
}

void AddBox(FTown& Town, const FTransform& Place, const FVector& Min, const FVector& Max)
{
    // Each axis gives the far face and the near one, the latter walked the other way round so that
    // it also faces out. Min must lie below Max on all axes, or the faces turn inwards.
    for (int32 Axis = 0; Axis < 3; ++Axis)
    {
        const auto Corner = [&](bool bFar, bool bFirst, bool bSecond) {
            FVector Point;
            Point[Axis] = (bFar ? Max : Min)[Axis];
            Point[(Axis + 1) % 3] = (bFirst ? Max : Min)[(Axis + 1) % 3];
            Point[(Axis + 2) % 3] = (bSecond ? Max : Min)[(Axis + 2) % 3];
            return Place.TransformPosition(Point);
        };
        AddQuad(Town, Corner(true, false, false), Corner(true, true, false), Corner(true, true, true),
                Corner(true, false, true));
        AddQuad(Town, Corner(false, false, false), Corner(false, false, true), Corner(false, true, true),
                Corner(false, true, false));
    }
}

void AddGround(FTown& Town, const FVector& Center)
{
    const auto Point = [&](int32 Column, int32 Row) {
        const FVector At = Center + FVector(Column, Row, 0) * (PlotCm / GroundCells) - FVector(PlotCm, PlotCm, 0) / 2;
        // The height depends on the place in the town, not in the plot, so neighbouring plots meet
        // without a step. It stays within 6 cm, which is why the boxes standing on the ground
        // begin at -10.
        return FVector(At.X, At.Y, 6 * std::sin(At.X / 170) * std::cos(At.Y / 230));
    };
    for (int32 Row = 0; Row < GroundCells; ++Row)
        for (int32 Column = 0; Column < GroundCells; ++Column)
            AddQuad(Town, Point(Column, Row), Point(Column + 1, Row), Point(Column + 1, Row + 1),
                    Point(Column, Row + 1));
}

// One storey of the wall that faces +X: a window in each bay, or a door.
void AddFacade(FTown& Town, const FTransform& Side, double Z, int32 DoorBay)
{
    // A bay is 300 wide with 80 of pier at both ends, leaving an opening of 140. Windows are open
    // from 110 to 240 above the floor; a door lacks the lower box and is open from the floor.
    constexpr double Bay = HouseCm / Bays, Pier = 80, Inner = HouseCm / 2 - WallCm, Outer = HouseCm / 2;
    for (int32 Index = 0; Index < Bays; ++Index)
    {
        const double From = Index * Bay - HouseCm / 2, To = From + Bay;
        AddBox(Town, Side, {Inner, From, Z - 10}, {Outer, From + Pier, Z + StoreyCm});
        AddBox(Town, Side, {Inner, To - Pier, Z - 10}, {Outer, To, Z + StoreyCm});
        AddBox(Town, Side, {Inner, From + Pier, Z + 240}, {Outer, To - Pier, Z + StoreyCm});
        if (Index != DoorBay)
            AddBox(Town, Side, {Inner, From + Pier, Z - 10}, {Outer, To - Pier, Z + 110});
    }
}

void AddHouse(FTown& Town, const FVector& Center, FRandomStream& Random)
{
    const double Yaw = Random.FRandRange(-8, 8);
    for (int32 Side = 0; Side < 4; ++Side)
    {
        const FTransform Place(FRotator(0, Yaw + 90 * Side, 0), Center);
        // Doors are on two opposite sides, in one of the two middle bays. INDEX_NONE matches no
        // bay, so the other sides and the whole upper storey have windows only.
        AddFacade(Town, Place, 0, Side % 2 == 0 ? Random.RandRange(1, 2) : INDEX_NONE);
        AddFacade(Town, Place, StoreyCm, INDEX_NONE);
    }

    constexpr double Inner = HouseCm / 2 - WallCm, StairWidth = 160, Run = 30, Rise = StoreyCm / StairSteps;
    const FTransform Place(FRotator(0, Yaw, 0), Center);
    // Sixteen steps, each 30 deep and 20 higher than the last, go from X = -300 to 180. Each is
    // solid down to the ground, and the last ends at 320, level with the upper floor.
    for (int32 Step = 0; Step < StairSteps; ++Step)
        AddBox(Town, Place, {-300 + Step * Run, -Inner, -10},
               {-300 + (Step + 1) * Run, StairWidth - Inner, (Step + 1) * Rise});
    // The upper floor comes in two parts: a landing beyond the last step and the rest beside the
    // stairs. The strip above the steps stays open, or nobody could climb through.
    AddBox(Town, Place, {-300 + StairSteps * Run, -Inner, StoreyCm - 20}, {Inner, StairWidth - Inner, StoreyCm});
    AddBox(Town, Place, {-Inner, StairWidth - Inner, StoreyCm - 20}, {Inner, Inner, StoreyCm});
    AddBox(Town, Place, {-HouseCm / 2, -HouseCm / 2, 2 * StoreyCm}, {HouseCm / 2, HouseCm / 2, 2 * StoreyCm + 20});
}

void AddCrates(FTown& Town, const FVector& Center, FRandomStream& Random)
{
    for (int32 Crate = 0; Crate < CratesPerPlot; ++Crate)
    {
        // Crates alternate between the two sides of the house, beyond its walls at about 600 and
        // within the plot's edge at 1000.
        const FVector Beside(Random.FRandRange(-500, 500), Crate % 2 == 0 ? 740 : -740, 0);
        const double Half = Random.FRandRange(15, 50);
        const FTransform Place(FRotator(0, Random.FRandRange(0, 90), 0), Center + Beside);
        AddBox(Town, Place, {-Half, -Half, -10}, {Half, Half, 2 * Half});
    }
}

void AddPlot(FTown& Town, const FVector& Center, FRandomStream& Random)
{
    AddGround(Town, Center);
    AddHouse(Town, Center, Random);
    AddCrates(Town, Center, Random);
}
} // namespace

FTown FTown::Generate(int32 MinTriangles)
{
    FRandomStream Random(1944);
    FTown Sample;
    AddPlot(Sample, {}, Random);
    // Every plot has the same number of triangles, 2636, as chance moves things but never adds
    // any. For 100,000 wanted that is 37.9 plots, so the side is 7 and the town has 129,164.
    const int32 Side = FMath::CeilToInt(std::sqrt(static_cast<double>(MinTriangles) / Sample.GetTriangleCount()));

    FTown Town;
    for (int32 Row = 0; Row < Side; ++Row)
    {
        for (int32 Column = 0; Column < Side; ++Column)
        {
            // Centres the grid on the origin: with a side of 7 the centres run from -6000 to 6000.
            const FVector Center = FVector(Column - (Side - 1) / 2.0, Row - (Side - 1) / 2.0, 0) * PlotCm;
            AddPlot(Town, Center, Random);
            // The corner where four plots meet, in the middle of the streets. The outer edge has
            // none, so a side of 7 gives 36 crossings and a side of 1 gives none.
            if (Row > 0 && Column > 0)
                Town.Crossings.push_back(Center - FVector(PlotCm, PlotCm, 0) / 2);
        }
    }
    return Town;
}

std::vector<uint32> FTown::MakeIndices() const
{
    std::vector<uint32> Indices(Corners.size());
    std::iota(Indices.begin(), Indices.end(), 0);
    return Indices;
}

std::string FTown::FormatAsObj() const
{
    std::string Text;
    // The file is in metres with Y up, so the units are divided by 100 and Y and Z change places.
    for (const FVector3f& Corner : Corners)
        Text += Printf("v %.4f %.4f %.4f\n", Corner.X / 100, Corner.Z / 100, Corner.Y / 100);
    for (int32 Triangle = 0; Triangle < GetTriangleCount(); ++Triangle)
    {
        // Starts a new material every 500 triangles, named after the first of them: stone_0,
        // stone_500 and so on.
        if (Triangle % TrianglesPerSection == 0)
            Text += Printf("usemtl stone_%d\n", Triangle);
        // OBJ counts vertices from 1, so triangle 2 is written as 7 8 9.
        Text += Printf("f %d %d %d\n", Triangle * 3 + 1, Triangle * 3 + 2, Triangle * 3 + 3);
    }
    return Text;
}

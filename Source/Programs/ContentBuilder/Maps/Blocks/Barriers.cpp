/*
 * Places obstacles in a site's own frame: detailed pieces for the eye, then plain boxes for
 * clipping, mantling or hurting where an obstacle has them. Fences and low walls follow a path leg
 * by leg, with X running along the leg from its first point. Trenches are worked out cell by cell,
 * and the roadblock is put together from other obstacles. Small random shifts and turns vary the
 * repeated parts.
 */
#include "Maps/Blocks/Barriers.h"

#include "Maps/Blocks/Furniture.h"
#include "Maps/Format/Gameplay.h"

namespace
{
constexpr double BagLength = 68, BagHeight = 24;

void AddSandbag(const FSite& Site)
{
    const auto Ring = [](double Y, double Fullness) {
        // The ends shrink to 0.72 and the middle swells to 1.1, up to 12 off centre, which gives
        // each bag its own bulge.
        return FRing{Oval({0, Y, BagHeight / 2}, {0, 0, 13 * Fullness}, {22 * Fullness, 0, 0}, 5)};
    };
    Site.Add(Sacking,
             FMesh().Loft({Ring(-BagLength / 2, 0.72), Ring(Site.Random(-12, 12), 1.1), Ring(BagLength / 2, 0.72)}));
}

// The side of a trench's cell at X = 0, with the earth behind it towards +X.
void AddRevetment(const FSite& Site)
{
    constexpr double Half = GroundCellCm / 2;
    Site.Turned(180).Panel(BarnBoards, 0, {-Half, -TrenchDepthCm}, {Half, 0});
    Site.Up(-TrenchDepthCm).Block(Timber, 14, 14, 0, TrenchDepthCm + 12);
    AddMantleVolume(Site, {{0, -Half, -20}, {20, Half, 0}}, false);
}
} // namespace

void AddFence(const FSite& Site, const FPath& Path)
{
    for (size_t Leg = 1; Leg < Path.size(); ++Leg)
    {
        const FSite Line = Site.Along(Path[Leg - 1], Path[Leg]);
        const double Length = (Path[Leg] - Path[Leg - 1]).Size();
        // Rounding up keeps each span at 230 or less: a length of 500 gives 3 spans of about 167.
        const int32 Spans = FMath::CeilToInt(Length / 230);
        // Later legs skip their first post, as the leg before has already set one at that corner.
        for (int32 I = Leg > 1; I <= Spans; ++I)
        {
            const double X = Length * I / Spans;
            Line.At({X, 0, 0}, {Site.Random(-3, 3), 0, Site.Random(-4, 4)}).Block(Timber, 12, 12, 0, 98);
            for (const double Z : {36, 76})
                if (I > 0)
                    Line.Bar(BarnBoards, {X - Length / Spans, 4, Z + Site.Random(-5, 5)},
                             {X, 4, Z + Site.Random(-5, 5)}, 8, 3);
        }
        AddClipBox(Line, {{0, -8, 0}, {Length, 8, 82}});
    }
}

void AddLowWall(const FSite& Site, const FPath& Path)
{
    constexpr double Half = 20, Height = 108;
    for (size_t Leg = 1; Leg < Path.size(); ++Leg)
    {
        const FSite Line = Site.Along(Path[Leg - 1], Path[Leg]);
        const double Length = (Path[Leg] - Path[Leg - 1]).Size();
        Line.Box(Stone, {0, -Half, 0}, {Length, Half, Height - 10});
        Line.Box(PaleStone, {0, -Half - 4, Height - 10}, {Length, Half + 4, Height});
        AddMantleVolume(Line, {{0, -Half - 4, 0}, {Length, Half + 4, Height}}, true);
    }
    for (const FVector2D& Corner : Path)
    {
        Site.At(Corner.X, Corner.Y).Block(Stone, 56, 56, 0, 135);
        Site.At(Corner.X, Corner.Y).Lathe(PaleStone, {{135, 34}, {145, 34}, {165, 3}}, 4);
    }
}

void AddSandbags(const FSite& Site, int32 BagsWide, int32 Rows)
{
    for (int32 Row = 0; Row < Rows; ++Row)
    {
        // Odd rows have one bag fewer, and centring them lays the bags over the joints below: 4
        // bags lie from -97.5 to 97.5, the 3 above them at -65, 0 and 65.
        const int32 Bags = BagsWide - Row % 2;
        for (int32 I = 0; I < Bags; ++I)
            AddSandbag(Site.At({Site.Random(-3, 3), (I - (Bags - 1) / 2.0) * (BagLength - 3), Row * (BagHeight - 2)},
                               {0, Site.Random(-6, 6), 0}));
    }
    // Smooth to walk along, and without chinks for a bullet to find.
    const double Half = (BagsWide - 1) * (BagLength - 3) / 2;
    // The box ends at the middles of the outermost bags of a full row.
    AddClipBox(Site, {{-20, -Half, 0}, {20, Half, Rows * (BagHeight - 2)}}, EClip::PlayersAndShots);
}

void AddBarbedWire(const FSite& Site, double Length)
{
    constexpr double Radius = 44, Pitch = 62;
    constexpr int32 SegmentsPerTurn = 6, DamagePerSecond = 8;
    // A coil around an axis along Y. The axis lies Radius above the ground, so the coil never dips
    // below it.
    const auto At = [&](int32 I) {
        const double Angle = 2 * Pi * I / SegmentsPerTurn;
        return FVector(Radius * std::cos(Angle), Pitch * I / SegmentsPerTurn - Length / 2,
                       Radius * (1 + std::sin(Angle)));
    };
    for (int32 I = 0; I < Length / Pitch * SegmentsPerTurn; ++I)
        Site.Sheet(Wire, {At(I), At(I + 1), At(I) + FVector(2, 3.5, 2)});
    for (const double Y : {-Length / 2, Length / 2})
        for (const double X : {-48, 48})
            Site.Bar(Trim, {X, Y, 0}, {-X, Y, 112}, 8, 3);
    Site.Bar(Trim, {0, -Length / 2, 56}, {0, Length / 2, 56}, 7, 3);
    AddClipBox(Site, {{-Radius, -Length / 2, 0}, {Radius, Length / 2, 70}});
    // The volume is only 4 thick and stops 50 short of either end, so Length must be above 100.
    AddHurtVolume(Site, {{-2, 50 - Length / 2, 0}, {2, Length / 2 - 50, 2 * Radius}}, DamagePerSecond, true);
}

void AddTankTrap(const FSite& Site)
{
    for (const double Yaw : {0, 120, 240})
        Site.Turned(Yaw).Rod(Rust, {-72, 8, 0}, {72, 8, 112}, 6, 4);
    AddClipBox(Site, {{-40, -40, 0}, {40, 40, 80}});
}

void AddRoadblock(const FSite& Site)
{
    for (const double Y : {-230, 230})
    {
        Site.At(0, Y).Block(Concrete, 80, 110, 0, 120);
        // Y serves as the yaw too, so the two traps are turned differently.
        AddTankTrap(Site.At(150, Y * 0.55, Y));
    }
    // Seven bands of 50 fill the 350 between the concrete blocks, whose inner faces lie 175 from
    // the middle. Starting with red makes both ends red.
    for (int32 Band = 0; Band < 7; ++Band)
        Site.Bar(Band % 2 ? White : Red, {0, Band * 50.0 - 175, 100}, {0, Band * 50.0 - 125, 100}, 13, 5);
    AddBarrel(Site.At(10, -330));
    AddWarningSign(Site.At(-20, 330, 180));
}

void AddWarningSign(const FSite& Site)
{
    Site.Box(Timber, {-8, -4, 0}, {0, 4, 170});
    Site.Box(Red, {0, -34, 112}, {3, 34, 168});
    // A skull and crossed bones.
    Site.Face(White, Oval({4, 0, 148}, {0, 11, 0}, {0, 0, 12}, 6));
    for (const double Sign : {-1, 1})
    {
        // Each layer lies a little in front of the last, so that none coincide: the board ends at
        // 3, the skull lies at 4 and its eyes at 5.
        Site.Panel(Black, 5, {Sign * 5 - 2.5, 146}, {Sign * 5 + 2.5, 152});
        Site.At({4, 0, 126}, {0, 0, Sign * 22}).Panel(White, 0, {-20, -2}, {20, 2});
    }
}

void AddTrenches(const FSite& Site, const std::vector<FBox>& Trenches)
{
    constexpr double Cell = GroundCellCm, Half = Cell / 2;
    // Points are tested at ground level, so the boxes must include Z = 0. A cell is dug as a whole
    // when its middle lies in a trench.
    const auto IsDug = [&](const FVector& Point) {
        return std::ranges::any_of(Trenches, [&](const FBox& Trench) { return Trench.IsInsideOrOn(Point); });
    };
    FBox All;
    for (const FBox& Trench : Trenches)
        All += Trench;

    for (double X = All.Min.X + Half; X < All.Max.X; X += Cell)
        for (double Y = All.Min.Y + Half; Y < All.Max.Y; Y += Cell)
        {
            if (!IsDug({X, Y, 0}))
                continue;
            const FSite Bottom = Site.At({X, Y, -TrenchDepthCm});
            Bottom.Face(Mud, {{-Half, -Half, 0}, {Half, -Half, 0}, {Half, Half, 0}, {-Half, Half, 0}});
            Bottom.Turned(Site.Random(-8, 8)).Block(BarnBoards, 130, 110, 0, 5);
            // Only sides that border on undug ground get a wall, so trenches that touch open into
            // each other. The yaw turns +X towards the earth, as AddRevetment expects.
            for (const double Yaw : {0, 90, 180, 270})
                if (!IsDug(FVector(X, Y, 0) + FRotator(0, Yaw, 0).Vector() * Cell))
                    AddRevetment(Site.At(X, Y, Yaw).At(Half, 0));
        }
}

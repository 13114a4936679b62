/*
 * Builds the quarry pit: ground and countryside, cliffs in two tiers, the ways up to a bench, the
 * stockade, the map's bounds and the woods. GetQuarwinHeight gives the height of the land; the
 * ground and the trees both stand on it, and it rises behind the cliffs to meet their rims. Random
 * pieces draw from a map's stream in turn, so changing the order of the steps changes them.
 */
#include "Maps/Blocks/Barriers.h"
#include "Maps/Blocks/Climbs.h"
#include "Maps/Blocks/Plants.h"
#include "Maps/Format/Gameplay.h"
#include "Maps/Quarwin/Quarwin.h"

namespace
{
constexpr double SegmentCm = 400, LedgeCm = 300, RimCm = 800;

// The cliffs get lower towards the way out.
double RimHeightAt(double X)
{
    // 100 at X = -5200, 1750 at 3200 and level beyond; halfway, at -1000, it is 925.
    return FMath::MapRangeClamped(-5200, 3200, 100, 1750, X);
}

double DistanceOutside(const FVector2D& Point)
{
    // Negative inside. X is not taken as absolute, so the side of the way out counts as inside and
    // gets no rim.
    return std::max(Point.X - QuarwinHalfSize.X, std::abs(Point.Y) - QuarwinHalfSize.Y);
}

// A piece of cliff with its face at X = 0: a plain box to collide with, and for the eye the beds of rock as they were
// cut.
void AddCliff(const FQuarwinLayers& Map, const FTransform& Place, double Depth, double Bottom, double Top)
{
    constexpr double Half = SegmentCm / 2, SnowCm = 16;
    const FSite World = Map.World.At(Place.Location, Place.Rotator()),
                Art = Map.Art.At(Place.Location, Place.Rotator());
    // The solid box starts at 0 whatever Bottom is; Bottom only says where the visible beds begin.
    World.Box(Bedrock, {-Depth, -Half, 0}, {0, Half, Top - SnowCm});
    World.Box(Snow, {-Depth, -Half, Top - SnowCm}, {0, Half, Top});

    for (double Z = Bottom; Z < Top - SnowCm;)
    {
        // A bed that would end less than 90 below the top is carried on up to the snow, which
        // avoids a thin last one: with Top at 1000, a Wanted of 930 becomes 984 and ends the loop.
        const double Wanted = Z + Art.Random(110, 240), Next = Wanted > Top - 90 ? Top - SnowCm : Wanted;
        const double Joints[] = {-Half, Art.Random(-110, 110), Half};
        for (int32 I = 0; I < 2; ++I)
        {
            const double Face = Art.Random(-38, 4);
            Art.Up(Z).Box(Art.Random(0, 1) < 0.7 ? Rock : DarkRock, {-Depth, Joints[I], 0},
                          {Face, Joints[I + 1], Next - Z});
            if (Next == Wanted)
                Art.Face(Drift, {{-40, Joints[I], Next + 22},
                                 {Face, Joints[I], Next},
                                 {Face, Joints[I + 1], Next},
                                 {-40, Joints[I + 1], Next + 22}});
        }
        Z = Next;
    }
    for (double Y = -Half + 20; Y < Half - 20; Y += Art.Random(25, 110))
        Art.Sheet(Drift, {{-1, Y - 5, Top - SnowCm}, {-1, Y + 5, Top - SnowCm}, {-1, Y, Top - Art.Random(45, 110)}});
}

// Two tiers, the upper one set back.
void AddQuarryFace(const FQuarwinLayers& Map, const FVector2D& At, double Yaw, double Floor)
{
    const FRotator Facing(0, Yaw, 0);
    const FVector Foot(At.X, At.Y, 0);
    // About 60 % of the way up: with a floor at 0 and a rim of 1500, between 850 and 990.
    const double Rim = RimHeightAt(At.X), Ledge = FMath::Lerp(Floor, Rim, 0.6) + Map.World.Random(-50, 90);
    // The extra 40 carry the lower tier in under the upper one, whose back ends RimCm behind the
    // foot.
    AddCliff(Map, {Facing, Foot}, LedgeCm + 40, Floor, Ledge);
    AddCliff(Map, {Facing, Foot - Facing.Vector() * LedgeCm}, RimCm - LedgeCm, Ledge, Rim + Map.World.Random(40, 150));
}

void AddCliffs(const FQuarwinLayers& Map)
{
    const auto [North, East] = QuarwinHalfSize;
    for (double X = -4000 + SegmentCm / 2; X < North + RimCm; X += SegmentCm)
        for (const double Sign : {-1, 1})
            AddQuarryFace(Map, {X, Sign * East}, -Sign * 90, 0);
    for (double Y = -East + SegmentCm / 2; Y < East; Y += SegmentCm)
    {
        // The bench lies in front of this face, so its beds start at bench height. The next line
        // builds the bench itself, reaching 40 behind the face.
        AddQuarryFace(Map, {North, Y}, 180, QuarwinBenchZ);
        AddCliff(Map, {FRotator(0, 180, 0), {QuarwinBenchX, Y, 0}}, North + 40 - QuarwinBenchX, 0, QuarwinBenchZ);
    }
    // Where the upper tiers meet.
    for (const double Sign : {-1, 1})
        AddCliff(Map, {FRotator(0, 180, 0), {North + LedgeCm, Sign * (East + SegmentCm / 2), 0}}, RimCm - LedgeCm,
                 QuarwinBenchZ, RimHeightAt(North) + 20);
}

void AddWaysToTheBench(const FSite& Map)
{
    constexpr double RampWidth = 420;
    const double West = -QuarwinHalfSize.Y, RampY = West + RampWidth / 2 - 20, RampFoot = QuarwinBenchX - 1900;
    // A triangle of X and height that climbs to the bench over 1900 cm. Passing -25 gives the same
    // slope 25 higher, for the stone edge.
    const auto Wedge = [&](double Lower) {
        return std::vector<FVector2D>{
            {RampFoot, -Lower}, {QuarwinBenchX, -Lower}, {QuarwinBenchX, QuarwinBenchZ - Lower}};
    };
    Map.Add(Slush, FMesh().Slab(Wedge(0), RampWidth + 40, 0, RampY));
    Map.Add(Stone, FMesh().Slab(Wedge(-25), 40, 0, RampY + RampWidth / 2 + 40));

    const double Run = QuarwinBenchZ * StairGoing;
    AddStairs(Map.At(QuarwinBenchX - Run, 2660), QuarwinBenchZ, Planks);
    AddRailing(Map, {QuarwinBenchX - Run, 2592, 0}, {QuarwinBenchX - 10, 2592, QuarwinBenchZ - 8});
    AddLadder(Map.At(QuarwinBenchX, -1500, 180), QuarwinBenchZ, Rust);
    AddLift(Map.At(QuarwinBenchX - 106, 1750), "stone_hoist", QuarwinBenchZ, Rust);
    AddChute(Map.At({QuarwinBenchX, -500, QuarwinBenchZ}, {0, 180, 0}), QuarwinBenchZ, Rust);
}

// The stockade across the way out.
void AddStockade(const FSite& Map)
{
    const double X = -QuarwinHalfSize.X - 10;
    for (double Y = -QuarwinHalfSize.Y; Y < QuarwinHalfSize.Y; Y += 200)
    {
        // Leaves an opening for the roadblock.
        if (Y >= -400 && Y < 400)
            continue;
        Map.Box(BarnBoards, {X - 6, Y, 0}, {X, Y + 200, Map.Random(215, 245)});
        Map.At(X, Y).Block(Timber, 18, 18, 0, 262);
    }
    Map.At(X, 400).Block(Timber, 16, 16, 0, 240);
    AddRoadblock(Map.At(X, 0, 180));
}

void AddForest(const FSite& Art)
{
    // Negative where trees may stand: from 100 behind the rim, and beyond the gate on both sides
    // of a clear strip 1200 wide.
    const auto Woods = [](const FVector2D& P) {
        const bool bOnRim = DistanceOutside(P) > RimCm + 100 && DistanceOutside(P) < 2400;
        const bool bBeyondGate = P.X < -3600 && std::abs(P.Y) > 600 && std::abs(P.Y) < 2600;
        return bOnRim || bBeyondGate ? -1.0 : 1.0;
    };
    Scatter(Art, {7000, 5400}, 130, Woods,
            [&](const FVector2D& P) { AddFir(Planted(Art, GetQuarwinHeight, P, 1.2), true); });
    const auto FarWoods = [](const FVector2D& P) { return P.X < -7000 ? Undulation(P, 2600) : 1.0; };
    Scatter(Art, {17000, 11000}, 140, FarWoods, [&](const FVector2D& P) {
        // Far trees are mere cones of four sides, sunk 50 into the ground so that a slope shows no
        // gap beneath them.
        Planted(Art, GetQuarwinHeight, P).Lathe(Needles, {{-50, 250}, {1000, 2}}, 4);
    });
}
} // namespace

double GetQuarwinHeight(const FVector2D& Point)
{
    const double Far = DistanceToRectangle(Point, -QuarwinHalfSize, QuarwinHalfSize);
    // Nothing is added up to 600 outside, half the rim's height at 700 and all of it from 800, so
    // the rise is hidden within the depth of the cliffs. The bench is not included: over it the
    // result is 0.
    return RimHeightAt(Point.X) * FMath::MapRangeClamped(RimCm - 200, RimCm, 0, 1, DistanceOutside(Point)) +
           FMath::SmoothStep(1200, 22000, Far) * (5200 + 3000 * Undulation(Point, 7000));
}

void AddQuarwinPit(const FQuarwinLayers& Map)
{
    const FGround Ground{
        .HalfSize = {4200, 3800},
        .Height = GetQuarwinHeight,
        .Surface = Snow,
        .Patches = {
            {Ice, Spot({-350, -1750}, 480)},
            {Gravel, Strip({{-4400, 0}, {1300, 0}}, 270, 30)},
            {Slush, Strip({{-3200, 0}, {-2000, 100}, {-900, 700}, {200, 1400}, {1700, 1750}}, 460, 110)},
            {Slush, Strip({{-2200, 1200}, {-1900, -800}, {-700, -900}, {400, -1200}, {100, -2500}}, 360, 110)}}};
    AddGround(Map.World, Ground);
    AddCountryside(Map.World, Ground, {FarSnow});
    AddCliffs(Map);
    AddWaysToTheBench(Map.World);
    AddStockade(Map.World);
    // These walls stand at the foot of the cliffs, and 10 in front of the stockade.
    AddMapBounds(Map.World, QuarwinHalfSize);
    AddForest(Map.Art);
}

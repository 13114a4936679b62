/*
 * Shapes the land of Velden and puts on it what grows there, along with the hedges that close it
 * in and the view beyond them. One height function, worked out from the distances to the water and
 * past the bounds, sets the ground, and the same function goes to the hedges, trees, telegraph
 * lines and windmill so that they meet it. Surfaces and planting areas are functions as well,
 * negative where they apply. AddVeldenLand describes the ground first, since both the drawing of
 * it and the planting of the meadow read that description.
 */
#include "Maps/Blocks/Barriers.h"
#include "Maps/Blocks/Fittings.h"
#include "Maps/Blocks/Plants.h"
#include "Maps/Format/Gameplay.h"
#include "Maps/Velden/Velden.h"

namespace
{
const FPath Stream = {{-9000, -4200}, {-4600, -3300}, {-2600, -3400}, {-900, -3000},
                      {2900, -3000},  {4400, -3500},  {9000, -3300}};
constexpr FVector2D Pond{-2600, -3400};
// Both count from the flat ground at 0. The bank climbs from -115 at 130 from the centreline to 0
// at 400, so it passes the water's -55 at about 271, which is where the waterline runs.
constexpr double StreamBedZ = -115, WaterZ = -55;

// As if the pond were a wide place in the stream.
double DistanceToWater(const FVector2D& Point)
{
    // The stream is measured from its centreline, the pond from a circle of 400, inside which the
    // result is negative. A bank that ends at 400 by this measure is therefore 800 from the pond's
    // centre.
    return std::min(DistanceToPath(Point, Stream), (Point - Pond).Size() - 400);
}

double DistanceOutside(const FVector2D& Point)
{
    return DistanceToRectangle(Point, -VeldenHalfSize, VeldenHalfSize);
}

FGround DescribeGround()
{
    // A patch covers the points where its function is below 0. The mud thus reaches 330 from the
    // centreline, a little past the waterline, and dry grass lies where Undulation falls below
    // -0.35.
    return {.HalfSize = {5400, 4600},
            .Height = GetVeldenHeight,
            .Patches = {{Scorched, Spot({-330, 640}, 260)},
                        {Cobbles, Area({-1420, -1240}, {1540, 1240}, 25)},
                        {Cobbles, Strip({{0, -2300}, {0, 2300}}, 720, 50)},
                        {Mud, [](const FVector2D& P) { return DistanceToWater(P) - 330; }},
                        {Gravel, Strip({{0, -5000}, {0, 5000}}, 500, 45)},
                        {Gravel, Strip({{-1400, 0}, {-2800, 60}, {-4200, -40}, {-5600, 0}}, 460, 45)},
                        {Gravel, Strip({{1400, -800}, {2500, -1130}, {3800, -1150}}, 280, 25)},
                        {Dirt, Area({-4400, -850}, {-2900, 750}, 110)},
                        {Dirt, Strip({{300, -2280}, {1500, -2200}, {1650, -1500}, {1400, -1000}}, 380, 60)},
                        {Dirt, Strip({{1400, 850}, {2100, 1100}, {2150, 2400}, {2800, 2700}}, 320, 60)},
                        {Dirt,
                         Strip({{-2800, 3100}, {-1700, 3200}, {-1500, 3500}, {1300, 3500}, {1600, 3100}, {3200, 3100}},
                               700, 130)},
                        {Gravel, Area({-1500, 1200}, {-300, 3200}, 120)},
                        {Scorched, Spot({4300, 3750}, 330)},
                        {DryGrass, [](const FVector2D& P) { return Undulation(P, 1100) + 0.35; }}},
            .Holes = GetVeldenTrenches()};
}

void AddBoundary(const FSite& Map)
{
    // The hedges' inner faces lie along the bounds.
    const auto [X, Y] = VeldenHalfSize + FVector2D(60, 60);
    // The three paths leave gaps 800 wide in the east, west and south sides; the north side has
    // none. Each gap is filled by a roadblock below, so the two lists have to change together.
    const FPath Hedges[] = {
        {{400, Y}, {X, Y}, {X, -Y}, {400, -Y}}, {{-400, Y}, {-X, Y}, {-X, 400}}, {{-X, -400}, {-X, -Y}, {-400, -Y}}};
    for (const FPath& Path : Hedges)
        AddHedge(Map, Path, 250, GetVeldenHeight);
    // Y and X already include the 60 added above, so each exit stands 30 beyond the bounds, turned
    // with its own X pointing out of the map.
    for (const FSite& Exit : {Map.At(0, Y - 30, 90), Map.At(0, 30 - Y, -90), Map.At(30 - X, 0, 180)})
        AddRoadblock(Exit);
    AddMapBounds(Map, VeldenHalfSize);
}

void AddTrees(const FSite& Map)
{
    // The lists give plan positions alone, and the height is looked up for each point. Points past
    // the bounds will do too, such as {-6300, 450}, because GetVeldenHeight has an answer
    // everywhere.
    const auto Plant = [&](void (*Add)(const FSite&), double Size, const FPath& Points) {
        for (const FVector2D& Point : Points)
            Add(Planted(Map, GetVeldenHeight, Point, Size));
    };
    Plant(AddOak, 1.1,
          {{1050, -800},
           {2900, -1850},
           {4400, -500},
           {4350, 900},
           {-2550, -1750},
           {-1500, -2500},
           {-4350, -2300},
           {-2550, 1550},
           {-4300, 3500},
           {900, -3850},

           {3900, 2100},
           {-5300, 900},
           {-5400, -1500},
           {5400, 1500},
           {2000, 4800},
           {-2300, 4850},
           {5300, -1800}});
    Plant(AddOak, 0.6, {{3400, -2000}, {3950, -2050}, {4450, -2000}, {3600, -2500}, {4150, -2600}, {3300, 1150}});
    Plant(AddPoplar, 1,
          {{1700, -3750},
           {2300, -3780},
           {2900, -3850},
           {-3800, -3950},
           {-4400, -3900},
           {450, -4700},
           {-450, -4750},
           {450, -5500},
           {-450, -5600},
           {-5500, 450},
           {-6300, 450},
           {-6200, -450},
           {450, 5100},
           {-450, 5400}});
    Plant(AddDeadTree, 1.1, {{900, 2750}, {-2300, 3700}, {2400, 3750}, {-1750, 1750}, {4250, 3500}});
    Plant(AddBush, 1,
          {{2350, 680},
           {3700, 700},
           {4150, 350},
           {-1300, -2080},
           {-2330, -1250},
           {-2300, 1150},
           {480, -2600},
           {-520, -2550},
           {-520, -3550},
           {3000, -2550},
           {-3500, -2550},
           {-4400, 2100},
           {1620, 1950},
           {3150, 1500},
           {-3050, -1750},
           {4500, 2700}});
    AddHedge(Map, {{-2700, -700}, {-2700, -1450}}, 170, GetVeldenHeight);
    AddHedge(Map, {{2500, 2450}, {3600, 2450}, {3600, 1500}}, 170, GetVeldenHeight);
}

void AddGrasses(const FSite& Map, const FGround& Ground)
{
    // Negative from 250 to 330 from the centreline: a strip that straddles the waterline.
    const auto Bank = [](const FVector2D& P) { return std::abs(DistanceToWater(P) - 290) - 40; };
    Scatter(Map, VeldenHalfSize, 110, Bank, [&](const FVector2D& P) { AddTuft(Planted(Map, Ground.Height, P), 95); });

    // Outside the ring of the houses, and off the roads.
    const auto Meadow = [&](const FVector2D& P) {
        // The strip kept clear is wider in the middle. At Y 2000 a point with X 0 counts as built
        // on, but with X 3500 the limit is 1650 and the point may be meadow.
        const bool bBuiltOn = P.X > -4300 && P.X < 4200 && std::abs(P.Y) < (P.X > -2300 && P.X < 3200 ? 2650 : 1650);
        const auto Covers = [&](const FGroundPatch& Patch) {
            // Tufts may grow on dry grass, so it alone doesn't keep them off.
            return Patch.Surface != DryGrass && Patch.Distance(P) < 0;
        };
        return bBuiltOn || std::ranges::any_of(Ground.Patches, Covers) ? 1.0 : -1.0;
    };
    Scatter(Map, VeldenHalfSize, 170, Meadow, [&](const FVector2D& P) { AddTuft(Planted(Map, Ground.Height, P), 38); });
}

void AddWindmill(const FSite& Site)
{
    // Each pair is a height and a radius. The tower starts 200 below the site, which keeps its
    // foot buried where the ground falls away.
    Site.Lathe(WhiteTrim, {{-200, 330}, {1150, 210}});
    Site.Lathe(Trim, {{1150, 250}, {1330, 160}, {1430, 5}});
    // The sails turn 340 in front of the tower's axis. Their tips come down to 1200 - 950 = 250,
    // where the tower's radius is about 290, so a hub much closer in would drive them through the
    // wall.
    const FSite Hub = AddBrush(Site.At({340, 0, 1200}), "windmill_sails");
    for (const double Roll : {20, 110, 200, 290})
    {
        Hub.At({}, {0, 0, Roll}).Bar(Trim, {}, {0, 0, 950}, 26);
        Hub.At({}, {0, 0, Roll}).Sheet(WhiteTrim, {{0, 15, 200}, {0, 190, 200}, {0, 190, 940}, {0, 15, 940}});
    }
    // The name ties the motion to the brush above. A whole turn ends where it began, so the loop
    // doesn't jump.
    LoopBrush(Site, "windmill_sails", {{.Seconds = 22, .Turn = {0, 0, 360}, .bPassable = true}});
}

void AddDistance(const FSite& Map)
{
    // Nothing within 1300 of the bounds. Farther out the woods stand where Undulation is below
    // -0.42, which breaks them into clumps.
    const auto Woods = [](const FVector2D& P) { return DistanceOutside(P) < 1300 ? 1 : Undulation(P, 3100) + 0.42; };
    Scatter(Map, {17000, 15000}, 170, Woods, [&](const FVector2D& P) {
        Planted(Map, GetVeldenHeight, P).Lump(Map.Random(0, 1) < 0.5 ? Leaves : Needles, {0, 0, 200}, {400, 400, 440});
    });
    constexpr FVector2D Knoll{-11000, -1800};
    AddWindmill(Map.At({Knoll.X, Knoll.Y, GetVeldenHeight(Knoll)}));
}
} // namespace

// Adds the hills outside the bounds to the bed of the stream. Within the bounds both steps on
// Outside are 0, so away from the water the height is exactly 0, and the village can be placed
// without looking it up.
double GetVeldenHeight(const FVector2D& Point)
{
    const double Outside = DistanceOutside(Point), FromWater = DistanceToWater(Point);
    const double Hills = FMath::SmoothStep(500, 26000, Outside) * (3000 + 2000 * Undulation(Point, 11000)) +
                         FMath::SmoothStep(300, 5000, Outside) * (260 + 240 * Undulation(Point, 3700));
    // Hills vanish within 300 of the water, so they can't lift the bed or the banks. At 265 from
    // the centreline the bed's factor is 0.5 and the height -57.5.
    return Hills * FMath::SmoothStep(300, 2500, FromWater) +
           StreamBedZ * FMath::MapRangeClamped(130, 400, 1, 0, FromWater);
}

void AddVeldenLand(const FSite& Map)
{
    const FGround Ground = DescribeGround();
    AddGround(Map, Ground);
    AddCountryside(Map, Ground, {FarGrass, FarGrass, FarGrass, FarGrass, FarCrop, FarSoil});
    // One flat sheet, not cut to the banks. It shows where the bed dips below it and is hidden by
    // the higher ground elsewhere.
    Map.Face(Water, {{-5400, -4400, WaterZ}, {5400, -4400, WaterZ}, {5400, -2500, WaterZ}, {-5400, -2500, WaterZ}});
    AddBoundary(Map);
    AddTrees(Map);
    AddGrasses(Map, Ground);
    AddDistance(Map);
    AddTelegraphLine(Map, {{-340, -4500}, {-340, -2350}, {-330, -1100}}, GetVeldenHeight);
    AddTelegraphLine(Map, {{330, 2250}, {330, 3750}, {330, 5300}, {330, 6900}}, GetVeldenHeight);
}

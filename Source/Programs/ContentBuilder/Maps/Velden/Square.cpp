/*
 * Furnishes the square and the roads leading into it with a fountain, market, wreckage and cover.
 * AddVeldenSquare places it all at height 0, which holds because the ground is level here.
 */
#include "Maps/Blocks/Barriers.h"
#include "Maps/Blocks/Fittings.h"
#include "Maps/Blocks/Furniture.h"
#include "Maps/Blocks/Vehicles.h"
#include "Maps/Blocks/Wreckage.h"
#include "Maps/Format/Gameplay.h"
#include "Maps/Velden/Velden.h"

namespace
{
void AddFountain(const FSite& Site)
{
    // The profile climbs the step and the outer wall, crosses the rim and goes down inside to 30,
    // leaving the basin without a floor. The water at 46 covers that, and its radius of 174
    // against the wall's 172 closes the seam.
    Site.Lathe(PaleStone, {{0, 235}, {14, 235}, {14, 200}, {62, 200}, {62, 172}, {30, 172}});
    Site.Up(46).Face(Water, Oval({}, {174, 0, 0}, {0, 174, 0}));
    Site.Lathe(Stone, {{30, 58}, {110, 52}, {120, 62}, {132, 62}, {140, 34}, {380, 22}, {420, 1}}, 4);
    for (const double Yaw : {0, 90, 180, 270})
        Site.Turned(Yaw).Rod(Brass, {50, 0, 95}, {85, 0, 88}, 4, 4);
}

// Three sides of sandbags, open to the rear.
void AddNest(const FSite& Site)
{
    AddSandbags(Site.At(100, 0), 3);
    for (const double Sign : {-1, 1})
        AddSandbags(Site.At(25, Sign * 150, Sign * 58), 3);
}
} // namespace

void AddVeldenSquare(const FSite& Map)
{
    AddFountain(Map.At(250, -100));
    // Stands on the scorched patch at {-330, 640} in DescribeGround, so move them together.
    AddWreckedTank(Map.At(-330, 560, -55));
    AddCrater(Map.At(620, 560), 200, Gravel);
    AddDebris(Map.At(620, 560), 380, 16);
    AddRubble(Map.At(-420, -1130), 170, 55);
    AddDebris(Map.At(-700, 250), 420, 14);
    // Turned to face east along the street, with its open side to the square.
    AddNest(Map.At(0, 2150, 90));
    AddSandbags(Map.At(1180, 260, 170), 4);
    AddPickup(Map.At(1290, 250), "weapon_smoke_grenade", 1, 30);

    AddMarketStall(Map.At(-620, -800, 70), Blue);
    AddMarketStall(Map.At(-950, -560, 25), Red);
    AddCart(Map.At(620, -820, 140), false);
    AddStores(Map.At(-1310, 1130));
    AddBench(Map.At(1000, -680, 110), 160);
    AddLorry(Map.At(150, -1900, -84), Armour);
    AddTankTrap(Map.At(-200, 1350, 20));
    AddTankTrap(Map.At(-170, -2350, 50));
    for (const FVector2D& At : FPath{{1380, -480}, {1380, 520}, {-1280, -300}, {340, -1120}, {340, 1130}})
        AddStreetLamp(Map.At(At.X, At.Y));
}

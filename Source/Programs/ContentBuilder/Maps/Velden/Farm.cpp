/*
 * Builds the farm at Velden's western end: farmhouse, barn, well, shed, fences and hay. The
 * helpers work in local coordinates, and AddVeldenFarm places them on the map. The barn is the
 * exception, because its door slides in world axes and so depends on the yaw it is given there.
 */
#include "Maps/Blocks/Barriers.h"
#include "Maps/Blocks/Climbs.h"
#include "Maps/Blocks/Fittings.h"
#include "Maps/Blocks/Houses.h"
#include "Maps/Blocks/Roofs.h"
#include "Maps/Blocks/Vehicles.h"
#include "Maps/Format/Gameplay.h"
#include "Maps/Velden/Velden.h"

namespace
{
void AddHaystack(const FSite& Site)
{
    Site.Lathe(Hay, {{0, 135}, {110, 155}, {215, 105}, {290, 8}}, 9);
    Site.Bar(Trim, {0, 0, 280}, {6, 0, 360}, 7);
}

// It slides aside along the world's X when the use key is pressed, and shuts again by itself.
void AddBarnDoor(const FSite& Site)
{
    constexpr double Half = 180, Height = 280;
    const FSite Door = AddBrush(Site, "barn_door");
    // The door is 360 wide and hangs from a rail that reaches 540 to either side. Opened, it
    // covers 160 to 520 along the rail, so it stays on it and overlaps the doorway by 20 cm.
    Door.Box(Planks, {12, -Half, 6}, {20, Half, Height});
    for (const double Sign : {-1, 1})
        Door.Bar(White, {16, -Sign * (Half - 12), 18}, {16, Sign * (Half - 12), Height - 12}, 9);
    Site.Box(Rust, {10, -3 * Half, Height}, {24, 3 * Half, Height + 8});

    // This vector is not turned with the site. It runs along the wall only because the barn is
    // placed at -90 degrees, where the site's +Y is the world's +X; at 0 degrees the door would
    // move out of the wall.
    const FVector Slide(2 * Half - 20, 0, 0);
    AddTrigger(Site, "barn_latch", {{-70, -Half, 0}, {70, Half, 200}}, ETrigger::Use);
    // The pause at the start keeps the bots from taking it for a lift.
    TriggerBrush(Site, "barn_door", {"barn_latch"}, {{0.15}, {1.2, Slide}, {8}, {1.2, -Slide}});
}

// The loft has stairs, a ladder, and a chute to escape by.
void AddBarn(const FSite& Site)
{
    constexpr double Width = 1200, Depth = 900;
    AddHouse(Site, {.Width = Width,
                    .Depth = Depth,
                    .Style = {BarnBoards, BarnBoards, Timber},
                    .Storeys = {{{".G.", ".D.", "D...D", "..."}, ERoom::Hayloft},
                                {{"i.i.i", "w..", "w...w", ".D."}, ERoom::Hayloft}},
                    .Floors = Planks,
                    .bChimney = false});
    AddBarnDoor(Site.At(Depth / 2, 0));

    // Turned by -90 degrees, the landing's +X points away from the barn. Its centre is 90 out,
    // half of its depth of 180, so it touches the wall, and the chute starts at its outer edge.
    const FSite Landing = Site.At(0, -Width / 2 - 90, -90);
    AddStaging(Landing, 180, 220, StoreyCm);
    AddLadder(Landing.At(0, 110, 90), StoreyCm);
    AddChute(Landing.At({90, 0, StoreyCm}), StoreyCm, Iron);
    const FSite Heap = Landing.At(470, 0);
    Heap.Lump(Hay, {40, 170, 10}, {110, 90, 70});
    Heap.Lathe(Hay, {{0, 170}, {14, 110}}, 9);
    // The soft box ends 1 cm above the flat heap of hay, which is 14 high. Heap and box share one
    // site, so they move together if the chute's landing changes.
    AddClipBox(Heap, {{-80, -80, 0}, {80, 80, 15}}, EClip::SoftLanding);
}

void AddFarmhouse(const FSite& Site)
{
    AddHouse(Site, {.Width = 1000,
                    .Style = {Plaster, Limewash, Stone, Blue, true},
                    .Storeys = {{{"wDw", "...", "D..w", ".D."}, ERoom::Kitchen},
                                {{"w.w.w", ".B.", "w..w", ".w."}, ERoom::Bedroom}}});
    AddLadder(Site.At(0, 500, 90), StoreyCm);
    AddBench(Site.At(408, 330), 170);
    AddBarrel(Site.At(420, -440));
}

void AddWell(const FSite& Site)
{
    // The profile climbs the outside, crosses the rim and goes down the inside to 50. The dark
    // disc at 56 has a radius of 56 against the shaft's 55, which leaves no gap round it.
    Site.Lathe(Stone, {{0, 75}, {85, 75}, {85, 55}, {50, 55}});
    Site.Up(56).Face(Black, Oval({}, {56, 0, 0}, {0, 56, 0}));
    for (const double Y : {-65, 65})
        Site.Bar(Timber, {0, Y, 85}, {0, Y, 262}, 11);
    Site.Rod(Planks, {0, -65, 150}, {0, 65, 150}, 9);
    for (const double Yaw : {0, 180})
        AddPentRoof(Site.Up(205).Turned(Yaw), 72, 180, 60, ClayTiles);
}
} // namespace

void AddVeldenFarm(const FSite& Map)
{
    AddFarmhouse(Map.At(-3700, -1200, 90));
    AddBarn(Map.At(-3500, 1250, -90));
    // The smugglers' way to the orchard behind the mill.
    AddSecretWay(Map.At({-3800, 1250, 4}), Map.At(3050, -2250));
    AddWell(Map.At(-3150, -480));
    AddCart(Map.At(-4050, 420, 20), true);
    AddShed(Map.At(-4580, -620), 280, 380, Shingles);
    // These stores belong in the shed above, 40 cm from its centre.
    AddStores(Map.At(-4620, -620));
    // The loft is one storey up, and this point is 100 cm from the barn's centre along both axes.
    AddPickup(Map.At({-3400, 1150, StoreyCm}), "weapon_smoke_grenade", 1, 30);

    AddLowWall(Map, {{-2750, 350}, {-2750, 900}});
    AddFence(Map, {{-2950, 1900}, {-2950, 2700}});
    AddFence(Map, {{-3300, 3000}, {-3300, 3900}});
    AddFence(Map, {{-4700, 2600}, {-3900, 2600}});
    AddFence(Map, {{-4700, -2000}, {-3800, -2050}});
    AddFence(Map, {{-3400, -2050}, {-2900, -2100}});
    AddHaystack(Map.At(-3650, 2350));
    AddHaystack(Map.At(-3950, 3200).Scaled(0.85));
    AddBale(Map.At(-3500, 2800, 30));
}

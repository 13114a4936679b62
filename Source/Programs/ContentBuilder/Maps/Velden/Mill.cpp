/*
 * Builds the mill with its wheel, and the ways over the water: an arched bridge, a sluice with a
 * footbridge, and a raft. Each helper works around its own origin, and AddVeldenMill gives it its
 * place and turn in the map. The wheel, the gate and the raft are made in two steps that share a
 * name: AddBrush takes the shape, then LoopBrush or TriggerBrush sets it moving.
 */
#include "Maps/Blocks/Barriers.h"
#include "Maps/Blocks/Climbs.h"
#include "Maps/Blocks/Fittings.h"
#include "Maps/Blocks/Houses.h"
#include "Maps/Blocks/Vehicles.h"
#include "Maps/Format/Gameplay.h"
#include "Maps/Velden/Velden.h"

namespace
{
// Lower than the stream's bed at -115, so that piers and piles end out of sight in the ground.
constexpr double FootingZ = -130;

// On an axle along the world's Y. It mangles whoever gets under it.
void AddMillWheel(const FSite& Site)
{
    constexpr double Radius = 230, Half = 45;
    constexpr int32 Paddles = 12, DamagePerTick = 2;
    const FSite Wheel = AddBrush(Site, "mill_wheel");
    for (const double Y : {-Half, Half})
        Wheel.Add(Timber, FMesh().Pipe({0, Y - 4, 0}, {0, Y + 4, 0}, Radius - 20, 26, Paddles));
    for (int32 I = 0; I < Paddles; ++I)
    {
        // Twelve paddles make steps of 30 degrees. The bars go from the centre to one rim and the
        // other by turns, so each rim is held by six.
        const FSite Spoke = Wheel.At({}, {I * 360.0 / Paddles, 0, 0});
        Spoke.Box(BarnBoards, {Radius - 62, -Half, -3}, {Radius, Half, 3});
        Spoke.Bar(Timber, {}, {Radius - 35, I % 2 ? Half : -Half, 0}, 11);
    }
    // The long end goes to the mill: from the wheel's Y of -2750 it reaches -2580, which is 20
    // inside the back wall at -2600.
    Wheel.Rod(Rust, {0, -Half - 15, 0}, {0, 170, 0}, 18);
    LoopBrush(Site, "mill_wheel", {{.Seconds = 12, .Turn = {360, 0, 0}}});
    // A still guard, so that nobody is carried round.
    AddClipBox(Site, {{-Radius, -Half - 8, -Radius - 60}, {Radius, 150, Radius}});
    // Sticks out 4 farther than the guard, at -57 against -53. The guard fills the rest of this
    // space, so the narrow strip is what reaches somebody pressed against it.
    AddHurtVolume(Site, {{-100, -Half - 12, -Radius - 40}, {100, 0, -Radius + 40}}, DamagePerTick, false);
}

// The loft is reached by the stairs, or by the sack hoist.
void AddMillHouse(const FSite& Site)
{
    // The floor of the third storey. The door in that storey's second string opens on the gallery.
    constexpr double LoftZ = 2 * StoreyCm;
    AddHouse(Site, {.Depth = 800,
                    .Style = {Stone, Limewash, PaleStone, Red},
                    .Storeys = {{{"wDw", ".D.", "...", ".D."}, ERoom::Store},
                                {{"w.w", "...", "w.w", ".w."}, ERoom::Store},
                                {{".w.", ".D.", "w.w", ".w."}, ERoom::Hayloft}},
                    .Covering = Shingles});
    Site.At(110, 0).Lathe(Concrete, {{0, 62}, {60, 62}, {60, 52}, {84, 52}});
    Site.Bar(Timber, {110, 0, 84}, {110, 0, StoreyCm - 10}, 14);
    Site.At(190, 60).Lathe(Snow, {{2, 50}, {24, 4}}, 7); // Spilt flour.

    // Turned so that its X points away from the house. The railings close the two ends only,
    // because the outer edge has to stay open to the lift.
    const FSite Gallery = Site.At(0, 550, 90);
    AddStaging(Gallery, 200, 320, LoftZ);
    for (const double Y : {-150, 150})
        AddRailing(Gallery, {-88, Y, LoftZ}, {88, Y, LoftZ});
    AddLift(Gallery.At(204, 0), "mill_hoist", LoftZ, Timber);
    AddSacks(Site.At(450, -290));
    AddPickup(Site.At({150, 0, LoftZ}), "weapon_frag_grenade", 1, 30);
}

// Along X.
void AddBridge(const FSite& Site)
{
    // The first ten points, the feet and the arch, stay where they are; the last six, the top,
    // rise by Above. With 0 this is the roadway, 33 thick at the crown and down to the ground at
    // 540, well past the end of the banks at 400. With 80 it is the side walls.
    const auto Outline = [](double Above) {
        return std::vector<FVector2D>{
            {-540, FootingZ}, {-230, FootingZ},  {-215, -20},        {-150, 55},          {-55, 95},
            {55, 95},         {150, 55},         {215, -20},         {230, FootingZ},     {540, FootingZ},
            {540, Above},     {300, 88 + Above}, {100, 128 + Above}, {-100, 128 + Above}, {-300, 88 + Above},
            {-540, Above}};
    };
    Site.Add(Cobbles, FMesh().Slab(Outline(0), 400));
    for (const double Y : {-220, 220})
    {
        Site.Add(Stone, FMesh().Slab(Outline(80), 40, 0, Y));
        for (const double X : {-550, 550})
            Site.At(X, Y).Lathe(PaleStone, {{-30, 30}, {115, 30}, {140, 2}}, 4);
    }
}

// A footbridge along X. Its two cranks, the near one first, raise the gate beside it.
void AddSluice(const FSite& Site)
{
    constexpr double DeckZ = 14;
    // Staging takes a height rather than a top, hence 14 + 130 = 144. Its 860 reach 30 past the
    // bank on both sides.
    AddStaging(Site.Up(FootingZ), 860, 170, DeckZ - FootingZ);
    AddRailing(Site, {-380, -78, DeckZ}, {380, -78, DeckZ});
    AddBrush(Site.At(0, 100), "sluice_gate").Block(BarnBoards, 280, 10, FootingZ, 5);
    Site.At(0, 100).Block(Timber, 350, 22, 200, 220);
    for (const auto& [X, Name] : {std::pair(-150.0, "sluice_near"), {150.0, "sluice_far"}})
    {
        Site.Bar(Timber, {X, 100, FootingZ}, {X, 100, 200}, 20);
        AddSpokedWheel(Site.At({X, 82, 115}), 28, Red);
        // On the deck in front of the wheel, from Y 0 to 80. Either of the two names works the
        // gate.
        AddTrigger(Site.At(X, 40), Name, {{-30, -40, 0}, {30, 40, 180}}, ETrigger::Use);
    }
    // Takes the gate's top from 5 to 175, just short of the beam at 200. The gate is up for 15
    // seconds, and the two shifts cancel, so it ends where it started.
    const FVector Lift(0, 0, 170);
    TriggerBrush(Site, "sluice_gate", {"sluice_near", "sluice_far"}, {{3, Lift}, {15}, {2, -Lift}});
}

// A raft that plies between two jetties along the world's Y.
void AddFerry(const FSite& Site)
{
    constexpr double Reach = 420, RaftZ = -32;
    for (const double Sign : {-1, 1})
    {
        // The jetty's near edge is at 420 + 255 - 140 = 535. The raft is 216 long and lies with
        // its end at 528, which leaves a gap of 7 to step over; a longer raft would need a shorter
        // Reach.
        AddStaging(Site.At({0, Sign * (Reach + 255), FootingZ}), 200, 280, 6 - FootingZ);
        Site.Rod(Bark, {125, Sign * (Reach + 130), FootingZ}, {125, Sign * (Reach + 130), 110}, 8, 5);
    }
    Site.Bar(Wire, {125, -Reach - 130, 95}, {125, Reach + 130, 95}, 3, 3);

    // Floats by its height alone: the deck is 23 above the water and the logs go 20 below it.
    const FSite Raft = AddBrush(Site.At({0, Reach, RaftZ}), "ferry");
    Raft.Block(Planks, 200, 216, -8, 0);
    for (const double X : {-75, 0, 75})
        Raft.Rod(Bark, {X, -110, -26}, {X, 110, -26}, 17);
    const FVector Crossing(0, -2 * Reach, 0);
    LoopBrush(Site, "ferry", {{6, Crossing}, {3}, {6, -Crossing}, {3}});
}
} // namespace

void AddVeldenMill(const FSite& Map)
{
    AddMillHouse(Map.At(2150, -2200, 90));
    AddMillWheel(Map.At({2150, -2750, 140}));
    AddBridge(Map.At(0, -3000, 90));
    AddSluice(Map.At(2800, -3000, -90));
    AddFerry(Map.At(-2600, -3400));
    AddSandbags(Map.At(420, -3720, 70), 4);
    AddShed(Map.At(-1950, -2150, -90), 260, 420, ClayTiles);
    AddLogPile(Map.At(-1950, -2100), 280, 3);
    AddStores(Map.At(850, -2480, 80));
}

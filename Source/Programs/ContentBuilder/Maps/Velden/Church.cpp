/*
 * Builds Velden's church: a tower with a bell and a clock, a nave behind it and a walled
 * churchyard with a tomb. The parts are modelled around their own origins, and AddVeldenChurch
 * sets tower and nave end to end along X. Moving parts are made of a brush, a trigger and a list
 * of steps, which find one another by name, so the strings must match. The tomb's tunnel leads to
 * the bunker at the front, whose own tunnel leads back.
 */
#include "Maps/Blocks/Barriers.h"
#include "Maps/Blocks/Climbs.h"
#include "Maps/Blocks/Fittings.h"
#include "Maps/Blocks/Houses.h"
#include "Maps/Blocks/Plants.h"
#include "Maps/Blocks/Roofs.h"
#include "Maps/Blocks/Wreckage.h"
#include "Maps/Format/Gameplay.h"
#include "Maps/Velden/Velden.h"

namespace
{
constexpr double TowerWidth = 800, BelfryZ = 4 * StoreyCm;
constexpr double NaveLength = 1700, NaveWidth = 1100, NaveHeight = 600;
const FWallStyle ChurchStyle{Stone, Limewash, PaleStone};

// It swings when it is hit.
void AddBell(const FSite& Site)
{
    const FSite Bell = AddBrush(Site, "bell");
    // The origin is the bell's crown, and the heights are negative, so it hangs below the point it
    // swings about. The profile runs from the inside round the lip to the outside.
    Bell.Lathe(Brass, {{-70, 36}, {-92, 44}, {-92, 52}, {-70, 38}, {-25, 28}, {-8, 14}, {0, 5}});
    Bell.Rod(Timber, {-70, 0, 4}, {70, 0, 4}, 10, 4);
    AddTrigger(Site, "bell_hit", {{-55, -55, -95}, {55, 55, 0}}, ETrigger::AnyHit);
    const auto Swing = [](double Seconds, double Degrees) {
        return FMoverStep{.Seconds = Seconds, .Turn = {Degrees, 0, 0}};
    };
    // Turns are relative to the step before. The bell stands at 24, -18, 11, -5 and finally 0
    // degrees, after 2.5 seconds. If the turns did not add up to zero, it would hang a little more
    // askew after every hit.
    TriggerBrush(Site, "bell", {"bell_hit"},
                 {Swing(0.3, 24), Swing(0.6, -42), Swing(0.6, 29), Swing(0.6, -16), Swing(0.4, 5)});
}

void AddClock(const FSite& Site)
{
    // Rim, face and hands end at 6, 9 and 12 cm from the wall, so that each shows in front of the
    // last.
    Site.Rod(Black, {0, 0, 0}, {6, 0, 0}, 92, 12);
    Site.Rod(White, {0, 0, 0}, {9, 0, 0}, 78, 12);
    Site.At({}, {0, 0, 35}).Panel(Black, 12, {-4, -8}, {4, 68});
    Site.At({}, {0, 0, -115}).Panel(Black, 12, {-5, -8}, {5, 46});
}

// The site's +Y side looks onto the square. The belfry is reached by the stairs, or by the menders' ladders.
void AddTower(const FSite& Site)
{
    AddHouse(Site, {.Width = TowerWidth,
                    .Depth = TowerWidth,
                    .Style = ChurchStyle,
                    .Storeys = {{{".i.", ".A.", "...", ".A."}},
                                {{"i..", ".a.", "i.i", "..."}, ERoom::Store},
                                {{"D..", "i.i", "...", "..."}},
                                {{"...", "...", "i.i", "..."}},
                                {{"aAa", "aaa", "aaa", "aaa"}, ERoom::Wrecked}},
                    .Roof = ERoofShape::None});
    AddSpire(Site.Up(BelfryZ + StoreyCm), TowerWidth, 1050);
    AddClock(Site.At({0, TowerWidth / 2, 3.5 * StoreyCm}, {0, 90, 0}));
    AddBell(Site.At({60, 0, BelfryZ + StoreyCm - 18}));
    AddPickup(Site.At({250, 250, BelfryZ}), "weapon_potato", 1, 0);

    constexpr double StageZ = 2 * StoreyCm;
    // The deck is 260 deep, so a centre 130 out from the wall makes it touch the tower. One ladder
    // climbs the two storeys to it, and another goes up the wall from there to the belfry.
    const FSite Stage = Site.At(TowerWidth / 2 + 130, 40);
    AddStaging(Stage, 260, 680, StageZ);
    AddRailing(Stage, {120, -190, StageZ}, {120, 330, StageZ});
    Stage.Bar(Timber, {118, -320, 20}, {118, 320, StageZ - 90}, 10);
    AddLadder(Stage.At(0, 340, 90), StageZ);
    AddLadder(Site.At({TowerWidth / 2, 0, StageZ}), BelfryZ - StageZ);
}

void AddAltar(const FSite& Site)
{
    Site.Block(PaleStone, 300, 700, 0, 22);
    Site.Box(PaleStone, {-70, -110, 22}, {20, 110, 112});
    Site.Box(White, {-74, -116, 100}, {24, 116, 116});
    Site.Panel(Red, 26, {-35, 40}, {35, 116});
    Site.Bar(Brass, {-50, 0, 116}, {-50, 0, 290}, 9);
    Site.Rod(Brass, {-50, -45, 240}, {-50, 45, 240}, 4, 4);
    for (const double Y : {-80, 80})
    {
        Site.Bar(Brass, {-30, Y, 116}, {-30, Y, 160}, 5);
        Site.Lump(Lamplight, {-30, Y, 166}, {4, 4, 8});
    }
}

// The ridge runs along the site's Y, with the altar at -Y.
void AddNave(const FSite& Site)
{
    AddWalls(Site, NaveWidth, NaveLength, NaveHeight, {"aaBaa", ".A.", "aaDaa", "a.a"}, ChurchStyle);
    AddGabledRoof(Site.Up(NaveHeight), {NaveWidth, NaveLength, Shingles, true, false}, ChurchStyle);
    Site.Block(Flagstones, NaveWidth - 8, NaveLength - 8, 0, 5);
    // The rug lies 2 cm above the flagstones. Its end at -520 slips just under the altar's step,
    // whose edge is at -518.
    Site.Up(7).Face(Rug, {{-60, -520, 0}, {60, -520, 0}, {60, 800, 0}, {-60, 800, 0}});
    AddAltar(Site.At(0, -NaveLength / 2 + 182, 90));
    for (const double Sign : {-1, 1})
    {
        for (const double Y : {-510, -170, 170, 510})
            Site.At(Sign * NaveWidth / 2, Y, 90 - Sign * 90)
                .Add(PaleStone, FMesh().Slab({{0, 0}, {75, 0}, {75, 220}, {42, 290}, {42, 430}, {0, 510}}, 56));
        // The rows are 140 apart, but those at -50 and 90 are left out to keep the way to the side
        // door at Y 0 open.
        for (const double Y : {-330, -190, 230, 370, 510})
            AddBench(Site.At(Sign * 240, Y, -90 + Site.Random(-4, 4)), 240);
    }
    AddDebris(Site.At({330, 0, 5}), 150, 12);
    AddRubble(Site.At(NaveWidth / 2 + 230, 150), 150, 45, Stone);

    // A curtain over the door to the churchyard, which lets through whoever walks into it.
    const FSite Doorway = Site.At(-NaveWidth / 2 + 36, 0);
    // The curtain neither slides nor turns: its single step only makes it passable for 3 seconds.
    // The trigger reaches 45 cm to both sides of it, so it opens from either direction.
    AddBrush(Doorway, "church_curtain").Block(Rug, 4, 170, 8, DoorHeightCm + 15);
    AddTrigger(Doorway, "curtain_touch", {{-45, -70, 0}, {45, 70, 200}}, ETrigger::Touch);
    TriggerBrush(Site, "church_curtain", {"curtain_touch"}, {{.Seconds = 3, .bPassable = true}});
}

void AddGrave(const FSite& Site, bool bCross)
{
    Site.At(75, 0).Block(Mud, 130, 62, 0, 8);
    // Sinking the stone by 4 cm hides the tilt. At 5 degrees of pitch, one end of the 60 cm slab
    // rises by about 2.6 cm.
    const FSite Head = Site.At({0, 0, -4}, {Site.Random(-5, 5), 90, Site.Random(-7, 7)});
    if (!bCross)
        return Head.Add(PaleStone, FMesh().Slab({{-30, 0}, {30, 0}, {30, 72}, {14, 92}, {-14, 92}, {-30, 72}}, 14));
    Head.Block(Concrete, 15, 13, 0, 128);
    Head.Block(Concrete, 64, 12, 80, 95);
}

void AddTomb(const FSite& Site, const FSite& TunnelExit)
{
    constexpr double Size = 340, Height = 280;
    const FWallStyle Style{PaleStone, Stone, Stone};
    AddWalls(Site, Size, Size, Height, {"A", ".", ".", "."}, Style);
    AddGabledRoof(Site.Up(Height).Turned(90), {Size, Size, Shingles, false, false}, Style);
    Site.Panel(Black, -Size / 2 + 32, {-75, 0}, {75, 220});
    // The exit belongs to the caller. It must lie clear of the bunker's own tunnel box, as the
    // bunker's exit does of this one.
    AddTunnel(Site, "tomb_tunnel", {{-140, -70, 0}, {-40, 70, 200}}, TunnelExit);
}

void AddChurchyard(const FSite& Map)
{
    AddLowWall(Map, {{2400, -620}, {2400, -930}});
    AddLowWall(Map, {{2400, -1290}, {2400, -1620}, {3300, -1620}});
    AddLowWall(Map, {{3600, -1620}, {4350, -1620}, {4350, -800}});
    for (int32 I = 0; I < 6; ++I)
    {
        AddGrave(Map.At(2600 + I * 190, -1540, 90), I % 3 == 1);
        // The fourth grave of this row would stand at X 3170, right before the curtained door at
        // about 3150.
        if (I != 3)
            AddGrave(Map.At(2600 + I * 190, -790, -90), I % 2 == 0);
    }
    AddFir(Map.At(4180, -1450));
    AddTomb(VeldenTomb(Map), VeldenBunker(Map).At(60, 0));
}
} // namespace

void AddVeldenChurch(const FSite& Map)
{
    AddTower(Map.At(1900, 0, 90));
    // The nave begins where the tower ends, at X 2300, and so is centred on 3150.
    AddNave(Map.At(1900 + (TowerWidth + NaveLength) / 2, 0, 90));
    AddChurchyard(Map);
    // Under the nave. Bots never plan farther than 30 m, so this is the one short cut that they take.
    AddSecretWay(Map.At(2700, -1150), Map.At(2600, 1000));
}

/*
 * Builds the front line: trenches, bunker, minefield, wire and guns. GetVeldenTrenches holds the
 * one list of boxes that the trenches are dug from, while stairs, sandbags and pickups repeat its
 * coordinates by hand and must follow when it changes. The bunker and the churchyard tomb are
 * joined by a tunnel at either end.
 */
#include "Maps/Blocks/Barriers.h"
#include "Maps/Blocks/Climbs.h"
#include "Maps/Blocks/Fittings.h"
#include "Maps/Blocks/Houses.h"
#include "Maps/Blocks/Vehicles.h"
#include "Maps/Blocks/Wreckage.h"
#include "Maps/Format/Gameplay.h"
#include "Maps/Velden/Velden.h"

// The line that was dug along the east side of the village.

namespace
{
void AddTrenchLine(const FSite& Map)
{
    AddTrenches(Map, GetVeldenTrenches());
    const FSite Bottom = Map.Up(-TrenchDepthCm);
    // Each site is the middle of a trench's open end and faces outwards. The flight starts its
    // whole run back inside the trench, so that it comes up to ground level just at the end.
    for (const FSite& End :
         {Bottom.At(600, 3500, 180), Bottom.At(2600, 3100), Bottom.At(-600, 3500), Bottom.At(-3000, 3100, 180)})
        AddStairs(End.At(-TrenchDepthCm * StairGoing, 0), TrenchDepthCm, Planks);
    // The bags lie 40 cm beyond the trench edge on the +Y side: 3640 against 3600, and 3240
    // against 3200.
    for (const FVector2D& At : FPath{{1000, 3640}, {2050, 3240}, {-1150, 3640}, {-2300, 3240}})
        AddSandbags(Map.At(At.X, At.Y, 90), 5, 2);
    AddPickup(Bottom.At({-1700, 3300, 5}), "weapon_frag_grenade", 1, 30);
    AddPickup(Bottom.At({1500, 3300, 5}), "weapon_potato", 1, 60);
}

void AddBunker(const FSite& Site, const FSite& TunnelExit)
{
    constexpr double Size = 640, Height = 260, RoofZ = Height + 45;
    AddWalls(Site, Size, Size, Height, {".D.", "iDi", "...", "iii"}, {Concrete, Concrete, Concrete});
    Site.Add(Concrete, FMesh().Box({-Size / 2 - 2, -Size / 2 - 22, Height}, {Size / 2 + 2, Size / 2 + 22, RoofZ}, 2));
    Site.Block(Concrete, Size - 8, Size - 8, 0, 4);
    AddLadder(Site.At(Size / 2 + 2, -220), RoofZ, Rust);
    AddStairs(Site.At(-Size / 2 - 2 - RoofZ * StairGoing, 200), RoofZ, Concrete);
    AddSandbags(Site.At({0, -260, RoofZ}, {0, -90, 0}), 5, 3);
    AddCrate(Site.At({230, -230, 4}));

    // The mouth is on the inner face of the -X wall, so its local X measures into the room. The
    // black panel stands 3 cm off the wall to stay visible.
    const FSite Mouth = Site.At(-Size / 2 + WallThicknessCm, 0);
    Mouth.Panel(Black, 3, {-65, 0}, {65, 205});
    for (const double Y : {-72, 72})
        Mouth.At(9, Y).Block(Timber, 18, 18, 0, 205);
    Mouth.At(10, 0).Block(Timber, 22, 190, 205, 225);
    AddTunnel(Mouth, "bunker_tunnel", {{0, -50, 0}, {110, 50, 200}}, TunnelExit);
}

// Fenced off and signposted: it kills only those who climb in.
void AddMinefield(const FSite& Site)
{
    AddFence(Site, {{480, -480}, {-480, -480}, {-480, 440}});
    // The signs stand 30 cm outside the fence and face away from the mines.
    AddWarningSign(Site.At(-510, 0, 180));
    AddWarningSign(Site.At(0, -510, -90));
    AddCrater(Site.At(120, 60), 170);
    for (const FVector2D& At : FPath{{-220, -150}, {-120, 190}, {60, -260}, {290, -140}})
        Site.At(At.X, At.Y).Lathe(Armour, {{0, 17}, {7, 15}, {9, 4}}, 6);
    AddKillzone(Site, 340, 70);
}
} // namespace

const std::vector<FBox>& GetVeldenTrenches()
{
    // The boxes of each line overlap at the corners, such as X 1400 to 1600 and Y 3400 to 3600,
    // which joins them into one zigzag. Their Z is 0, and the depth comes from TrenchDepthCm.
    // Being static, the list outlives any reference to it.
    static const std::vector<FBox> Trenches = {
        {{600, 3400, 0}, {1600, 3600, 0}},   {{1400, 3000, 0}, {1600, 3600, 0}},   {{1400, 3000, 0}, {2600, 3200, 0}},
        {{-1800, 3400, 0}, {-600, 3600, 0}}, {{-1800, 3000, 0}, {-1600, 3600, 0}}, {{-3000, 3000, 0}, {-1600, 3200, 0}},
    };
    return Trenches;
}

void AddVeldenFront(const FSite& Map)
{
    AddTrenchLine(Map);
    AddBunker(VeldenBunker(Map), VeldenTomb(Map).At(330, 0));
    AddMinefield(Map.At(4300, 3750));
    for (const double X : {-2500, -1300, 1100, 2000})
        AddBarbedWire(Map.At(X, 4080, 90), 620);
    // X doubles as the yaw, which turns the traps differently without a further number: 560 comes
    // to 200 degrees and 2900 to 20.
    for (const FVector2D& At : FPath{{-480, 3900}, {560, 3920}, {2900, 3850}, {-3000, 3750}})
        AddTankTrap(Map.At(At.X, At.Y, At.X));
    AddFieldGun(Map.At(1050, 3000, 80));
    AddStores(Map.At(620, 2750, 10));
    AddBrazier(Map.At(1850, 2750));
    AddCrater(Map.At(-2100, 2400), 260);
    AddCrater(Map.At(2000, 3620), 220);
    AddCrater(Map.At(120, 3050), 180, Gravel);
}

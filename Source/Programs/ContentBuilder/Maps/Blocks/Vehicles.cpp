/*
 * Assembles vehicles from simple solids at fixed sizes in centimetres, with the origin on the
 * ground and the front towards +X. Parts that come in pairs are drawn in a loop over Sign or on a
 * turned site. Tilted parts get a site of their own, and whatever is drawn on that site tilts with
 * them. The tank also starts a fire, which brings moving flames, a sound and a volume that hurts.
 */
#include "Maps/Blocks/Vehicles.h"

#include "Maps/Blocks/Furniture.h"
#include "Maps/Blocks/Wreckage.h"
#include "Maps/Format/Gameplay.h"

namespace
{
// The running gear on the side of +Y.
void AddTrack(const FSite& Site)
{
    // The belt is centred on Y = 118 and 48 wide, so it runs from 94 to 142: it bites into the
    // hull, which ends at 108, and the wheels stand 5 proud of it.
    Site.Add(Black, FMesh().Slab({{-215, 0}, {215, 0}, {285, 55}, {270, 98}, {-270, 98}, {-285, 55}}, 48, 0, 118));
    for (double X = -180; X <= 180; X += 72)
        Site.Rod(Armour, {X, 130, 36}, {X, 147, 36}, 29, 8);
    for (const double X : {-245, 245})
        Site.Rod(Rust, {X, 130, 64}, {X, 147, 64}, 26, 8);
    Site.Box(Armour, {-280, 92, 100}, {280, 152, 105});
}

void AddTurret(const FSite& Site)
{
    Site.Add(Armour, FMesh().Loft({{Oval({-10, 0, 0}, {112, 0, 0}, {0, 92, 0}, 8, 0.4)},
                                   {Oval({-14, 0, 68}, {92, 0, 0}, {0, 70, 0}, 8, 0.4)}}));
    Site.Rod(Armour, {96, -40, 34}, {96, 40, 34}, 25, 6);
    // A lathe grows along its own Z. A pitch of -97 lays that axis along +X and 7 degrees below
    // level, so the gun droops.
    Site.At({100, 0, 34}, {-97, 0, 0}).Lathe(Armour, {{0, 13}, {70, 12}, {72, 8}, {285, 6}, {287, 11}, {318, 11}}, 6);
    Site.At({-50, 15, 66}).Lathe(Armour, {{0, 34}, {24, 32}}, 8);
    // The black disc ends at 25, one above the cupola's top, and reads as an open hatch.
    Site.At({-50, 15, 66}).Lathe(Black, {{20, 24}, {25, 24}}, 8);
    Site.Rod(Rust, {-86, 15, 116}, {-81, 15, 115}, 27, 8);
}
} // namespace

void AddWreckedTank(const FSite& Site)
{
    Site.Add(
        Armour,
        FMesh().Slab({{-255, 38}, {235, 38}, {280, 88}, {185, 112}, {165, 152}, {-130, 152}, {-250, 140}, {-268, 90}},
                     216));
    AddTrack(Site);
    // Turning can stand in for mirroring because the track is the same fore and aft.
    AddTrack(Site.Turned(180));
    AddTurret(Site.At({15, 0, 150}, {0, -38, 3}));
    Site.At({176, -45, 130}).Block(Black, 10, 44, 0, 9);
    Site.Rod(Rust, {-278, -60, 105}, {-278, 50, 105}, 14, 6);
    for (const double Yaw : {90, 270})
    {
        // The hull's sides are at 108, so the cross lies 1 in front of them.
        Site.Turned(Yaw).Panel(White, 109, {-20, 124}, {20, 133});
        Site.Turned(Yaw).Panel(White, 109, {-4.5, 109}, {4.5, 148});
    }
    // The track that it shed.
    for (int32 Link = 0; Link < 6; ++Link)
        Site.At(-320 - Link * 33, 120 + Link * Link * 2.5, -Link * 8).Block(Black, 29, 48, 0, 6);
    // The deck falls away here from 152 towards 140. The scorched block ends at 153 to stay above
    // it, and the flames start inside the block.
    Site.At({-190, 0, 140}).Block(Scorched, 95, 140, 0, 13);
    AddFire(Site.At({-190, 0, 148}), 58);
}

void AddLorry(const FSite& Site, ESurface Paint)
{
    Site.Box(Black, {-270, -55, 45}, {250, 55, 85});
    Site.Add(Paint, FMesh().Slab({{150, 70}, {275, 70}, {275, 135}, {150, 152}}, 112, 8));
    Site.Add(Paint, FMesh().Slab({{25, 65}, {155, 65}, {155, 150}, {138, 222}, {25, 228}}, 190, 8));
    Site.Panel(Black, 276, {-36, 82}, {36, 126});
    // The glass leans with the front of the cab and keeps a little over 1 ahead of it.
    Site.Face(Black, {{154, -78, 160}, {154, 78, 160}, {142, 78, 211}, {142, -78, 211}});
    Site.Box(Planks, {-280, -104, 85}, {18, 104, 100});
    for (const double Sign : {-1, 1})
    {
        Site.At(90, 0, Sign * 90).Panel(Black, 96, {-38, 158}, {38, 208});
        Site.At({-131, Sign * 101, 100}).Block(Planks, 298, 6, 0, 48);
        Site.Add(Paint,
                 FMesh().Slab({{150, 60}, {170, 104}, {245, 104}, {272, 72}, {240, 94}, {176, 94}}, 42, 0, Sign * 78));
        Site.Rod(White, {262, Sign * 72, 118}, {274, Sign * 72, 118}, 10, 6);
        for (const double X : {-170, 208})
        {
            // The radius equals the height of the axle, so the tyre just touches the ground.
            Site.Rod(Black, {X, Sign * 66, 43}, {X, Sign * 96, 43}, 43, 10);
            Site.Rod(Paint, {X, Sign * 90, 43}, {X, Sign * 99, 43}, 22, 6);
        }
    }
    AddCrate(Site.At({-35, -40, 100}, {0, 6, 0}));
    AddBarrel(Site.At({-40, 50, 100}));
}

void AddSpokedWheel(const FSite& Site, double Radius, ESurface Surface)
{
    constexpr int32 Sides = 10;
    const auto Rim = [&](double R, double Y) { return FRing{Oval({0, Y, 0}, {R, 0, 0}, {0, 0, R}, Sides)}; };
    // The first ring comes again at the end to close the rim's three-sided section.
    Site.Add(Surface, FMesh().Loft({Rim(Radius, -4), Rim(Radius, 4), Rim(Radius * 0.84, 0), Rim(Radius, -4)}, false));
    // Each bar crosses the whole wheel, so four make eight spokes. They end at 0.9 of the radius,
    // inside the rim.
    for (const double Pitch : {0, 45, 90, 135})
        Site.At({}, {Pitch, 0, 0}).Bar(Surface, {-Radius * 0.9, 0, 0}, {Radius * 0.9, 0, 0}, 4, 3);
}

void AddCart(const FSite& Site, bool bLoadedWithHay)
{
    constexpr double Radius = 58;
    // The bed tips forward until the shafts rest on the ground: their ends, 300 out, drop by 62
    // from a height of about 62.
    const FSite Bed = Site.At({0, 0, Radius + 8}, {-12, 0, 0});
    Bed.Block(Planks, 240, 130, -8, 1);
    Bed.At(117, 0).Block(BarnBoards, 5, 122, 0, 40);
    // The axle and wheels use the level site, not the tilted bed.
    Site.Bar(Timber, {0, -82, Radius}, {0, 82, Radius}, 9);
    for (const double Sign : {-1, 1})
    {
        Bed.At({0, Sign * 62, 0}, {0, 0, Sign * 10}).Block(BarnBoards, 236, 5, 0, 44);
        Bed.Bar(Trim, {110, Sign * 48, -4}, {300, Sign * 38, -4}, 7);
        AddSpokedWheel(Site.At({0, Sign * 80, Radius}), Radius, Timber);
    }
    if (!bLoadedWithHay)
        return AddSacks(Bed.At(60, 0));
    for (const double X : {-50, 45})
        Bed.Lump(Hay, {X, 0, 50}, {85, 70, 60});
    AddClipMesh(Bed, FMesh().Box({-120, -65, 0}, {120, 65, 95}), true);
}

void AddFieldGun(const FSite& Site)
{
    constexpr double Radius = 52;
    Site.At({25, 0, 40}, {12, 0, 0}).Block(Armour, 4, 140, -1, 105);
    // A pitch of -80 lays the barrel along +X and raises it by 10 degrees, which puts the muzzle
    // near X = 270, Z = 144.
    Site.At({-50, 0, 88}, {-80, 0, 0}).Lathe(Armour, {{0, 13}, {110, 12}, {114, 7}, {300, 6}, {302, 10}, {325, 10}}, 6);
    Site.Block(Armour, 50, 160, 44, 60);
    Site.Block(Armour, 36, 30, 60, 92);
    for (const double Sign : {-1, 1})
    {
        AddSpokedWheel(Site.At({0, Sign * 84, Radius}), Radius, Rust);
        Site.Rod(Armour, {0, Sign * 20, 52}, {-230, Sign * 90, 4}, 7, 4);
    }
}

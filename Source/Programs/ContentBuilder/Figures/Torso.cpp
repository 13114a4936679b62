/*
 * Models the trunk of a figure and what it wears, as lofts and simple solids added to one mesh.
 * The Trunk table is the shared measure: skin, tunic, shirt and straps are all derived from its
 * levels, so a change there moves them together. AddTorso lays the trousers and then either rags
 * or a tunic; AddGear adds the belt, the dress or webbing that suits the outfit, and the pack.
 * Paint and bone binding are state of the mesh that carries over from call to call, so the order
 * of Use and Bind matters.
 */
#include "Figures/Anatomy.h"

using namespace Skeleton;

namespace
{
// The trunk from the belt up. Girths grow by Bulk, and Front is the surface that straps and pockets lie on.
const struct FTrunkLevel
{
    // Z is the height and X the shift of the middle forwards. Depth and Width are measured from
    // the middle, not across: the chest at 136 reaches forward to 0.8 + 12.4 = 13.2.
    double Z, X, Depth, Width;
    FSkinning Skinning;

    double Front() const { return X + Depth; }
} Trunk[] = {
    {103, 0, 10.6, 15.2, {Pelvis}},   {111, 0.2, 11, 15.4, {Spine1}}, {123, 0.6, 11.8, 16.2, {Spine2}},
    {136, 0.8, 12.4, 17.4, {Spine3}}, {145, 0, 10.8, 18.4, {Spine3}}, {150.5, -0.8, 7.8, 13, {Spine3}},
};

std::vector<FRing> TrunkRings(double Bulk)
{
    std::vector<FRing> Rings;
    for (const FTrunkLevel& Level : Trunk)
        Rings.push_back(Girth({Level.X, 0, Level.Z}, Level.Depth + Bulk, Level.Width + Bulk, Level.Skinning));
    // The ring at the neck keeps its girth whatever the Bulk, and only its height shifts a little:
    // a Bulk of -2 puts it at 152.4. Skin and shirt thus close at the same width.
    Rings.push_back(Girth({-0.5, 0, 153 + Bulk * 0.3}, 5.5, 6.5));
    return Rings;
}

// A band that follows the trunk upwards from the belt, on its front (Facing 1) or its back (-1).
void AddStrap(FMesh& Mesh, double BottomY, double TopY, double HalfWidth, double Facing, double Lift = 0.3)
{
    std::vector<FRing> Rings;
    for (const FTrunkLevel& Level : Trunk)
    {
        // Slides sideways with height and stops at 150, so the top level at 150.5 already has
        // TopY. From 6 to 9.5, the level at 145 gets 6 + 3.5 * 42 / 47, about 9.1.
        const double Y = FMath::MapRangeClamped(Trunk[0].Z, 150, BottomY, TopY, Level.Z);
        // The band is 1 deep on either side of its middle, so its outer face stands Lift + 0.2 off
        // the trunk and its inner face is sunk into it, which leaves no gap under the strap.
        const FVector Center(Level.X + Facing * (Level.Depth + Lift - 0.8), Y, Level.Z);
        Rings.push_back(Girth(Center, 1, HalfWidth, Level.Skinning, {}, 4));
    }
    Rings.push_back(Girth({-0.8, TopY, 152.8}, 1, HalfWidth, {}, {}, 4));
    Mesh.Loft(Rings);
}

void AddTunic(FMesh& Mesh, const FOutfit& Outfit)
{
    std::vector<FRing> Rings = TrunkRings(0);
    // Continues the cloth below the belt as a skirt. It has to be the first ring, as the loft
    // joins the rings in the order given.
    Rings.insert(Rings.begin(), Girth({0, 0, 90}, 12.4, 18.6, {{Pelvis}}));
    Mesh.Use(Cloth(Outfit.Jacket)).Loft(Rings);
    AddStrap(Mesh.Use({Darker(Outfit.Jacket, 0.8)}), 0, 0, 1.3, 1, 0.1);
    // Leaves out the first and the last level, so the buttons sit at 111, 123, 136 and 145, clear
    // of the belt and the collar.
    for (const FTrunkLevel& Level : std::span(Trunk).subspan(1, 4))
        Mesh.Bind(Level.Skinning).Use(Buckle).Ball({Level.Front() + 0.4, 0, Level.Z}, {0.5, 0.8, 0.8}, 4);

    Mesh.Bind({Spine3}).Use(Cloth(Outfit.Trim));
    Mesh.Loft({Girth({0.6, 0, 149.5}, 8.8, 9), Girth({0, 0, 153}, 8, 8.2), Girth({-0.4, 0, 156}, 6.4, 6.6)});
    for (const ESide Side : Sides)
    {
        const auto At = [Side](double X, double Y, double Z) { return OnSide({X, Y, Z}, Side); };
        Mesh.Use(Cloth(Darker(Outfit.Jacket, 0.85))).Box(At(10, 3, 129), At(13.7, 11, 138), 0.5);
        Mesh.Use({Darker(Outfit.Jacket)}).Box(At(10, 2.8, 136.4), At(14, 11.2, 139.2), 0.4);
        Mesh.Use(Outfit.bOfficer ? Buckle : FPaint{Darker(Outfit.Jacket)});
        Mesh.Loft({{Oval(At(-0.5, 9, 152.4), {2.2, 0, 0}, {0, 0, 0.6}, 4)},
                   {Oval(At(-0.2, 20, 150.2), {2.6, 0, 0}, {0, 0, 0.8}, 4)}});
    }
}

void AddRags(FMesh& Mesh, const FOutfit& Outfit)
{
    // The skin is drawn in by 2 and the shirt by 1, so the shirt lies 1 outside the skin and the
    // two surfaces don't fight.
    Mesh.Use({Outfit.Skin, EFinish::Matte, 0.2f}).Loft(TrunkRings(-2));
    std::vector<FRing> Shirt = TrunkRings(-1);
    // Drops the ring at the belt. The next one, once at 111, is then replaced by a ragged hem at
    // 117, which leaves the belly bare below it.
    Shirt.erase(Shirt.begin());
    Shirt[0] = Ragged(Girth({0.2, 0, 117}, 10.8, 15.2, {{Spine1}}), 13);
    Mesh.Use({Outfit.Jacket, EFinish::Matte, 0.3f}).Loft(Shirt);

    // The shirt is torn open over the ribs, and over the spine of the hump.
    Mesh.Bind({Spine3, Spine2, 0.4f}).Use(Blood).Ball({9.2, -3.5, 131}, {3.6, 8, 12});
    for (const double Z : {125.0, 128.8, 132.6, 136.4})
        Mesh.Use(OldBone).Wire({{12.6, 0.5, Z + 1}, {13, -4, Z}, {11.8, -8.5, Z}, {9, -11.5, Z + 1.5}}, 0.7, 4);
    Mesh.Bind({Spine3}).Use(Blood).Ball({6.4, 3, 147}, {3.4, 5, 5}, 6).Ball({-8.4, 1, 137}, {3, 7, 11});
    for (const double Z : {130.0, 134.5, 139.0, 143.5})
        Mesh.Use(OldBone).Box({-12.4, -1.5, Z - 1.3}, {-8, 1.5, Z + 1.3}, 0.6);
    // The negative Lift makes up for the thinner trunk: the outer face lies at Depth - 0.6, which
    // is 0.4 outside the shirt at Depth - 1.
    AddStrap(Mesh.Use({Outfit.Webbing}), 7, 9, 1.3, 1, -0.8);
    AddStrap(Mesh, 5, 9, 1.3, -1, -0.8);
}

void AddWebbing(FMesh& Mesh, const FOutfit& Outfit)
{
    Mesh.Use(Cloth(Outfit.Webbing));
    for (const ESide Side : Sides)
    {
        const double Sign = SignOf(Side);
        AddStrap(Mesh, 6 * Sign, 9.5 * Sign, 1.6, 1, 1);
        AddStrap(Mesh, 3 * Sign, 9.5 * Sign, 1.6, -1);
        for (const double Y : {4.0, 9.8})
        {
            // The outer pouch reaches less far forward, to follow the curve of the waist: 13.8 for
            // the one at 4, and 12.64 for the one at 9.8.
            const double X = 14.6 - Y * 0.2;
            Mesh.Bind({Pelvis}).Box({8, Y * Sign, 98.5}, {X, (Y + 5.2) * Sign, 107.5}, 0.7);
            Mesh.Use({Darker(Outfit.Webbing)}).Box({8, Y * Sign, 104.5}, {X + 0.4, (Y + 5.2) * Sign, 108}, 0.5);
            // Back from the darker paint of the flap, as the next pouch and the straps of the
            // other side take whatever paint is current.
            Mesh.Use(Cloth(Outfit.Webbing));
        }
    }
    Mesh.Use(Cloth(0x5d5c40)).Lathe({-9, 14.5, 88}, {0, 0, 1}, {{0, 3.4}, {1.5, 4.8}, {11, 4.8}, {14, 2}}, 8);
    Mesh.Use({0x777b7c, EFinish::Metal}).Rod({-9, 14.5, 102}, {-9, 14.5, 105}, 1.6, -1, 6);
}

void AddOfficersDress(FMesh& Mesh, const FOutfit& Outfit)
{
    // One strap worn across: front and back both run from -8 at the belt to 10 at the shoulder, so
    // the two halves meet at the top.
    AddStrap(Mesh.Use({Outfit.Webbing}), -8, 10, 1.6, 1, 1);
    AddStrap(Mesh, -8, 10, 1.6, -1);
    Mesh.Bind({Pelvis}).Slab({{-6, 104}, {5, 104}, {4, 95}, {-1, 84}, {-5, 85}}, 4.5, 1, 19.5);
    const uint32 Ribbons[] = {0xb03028, 0xd8d0b0, 0x2c4f94};
    for (int32 I = 0; I < 3; ++I)
    {
        const double Y = -4.2 - 2.6 * I;
        Mesh.Bind({Spine3}).Use({Ribbons[I]}).Box({10, Y - 1.1, 137}, {14.3, Y + 1.1, 141});
        Mesh.Use(Buckle).Rod({13, Y, 135.4}, {14.4, Y, 135.4}, 1.1, -1, 6);
    }
}

// The back of the bag is at Min.X, as figures face +X. The flap stands 0.7 beyond it and the
// straps 1, so each layer shows over the last. Min.Y and Max.Y must lie on either side of zero, or
// halving them would not put the straps within the bag.
void AddSatchel(FMesh& Mesh, uint32 Color, const FVector& Min, const FVector& Max)
{
    Mesh.Use(Cloth(Color)).Box(Min, Max, 2.5);
    Mesh.Use(Cloth(Darker(Color, 0.8))).Box({Min.X - 0.7, Min.Y - 0.4, Max.Z - 10}, Max + FVector(0, 0.4, 0.6), 2);
    for (const double Y : {Min.Y * 0.5, Max.Y * 0.5})
        Mesh.Use({0x45311f}).Box({Min.X - 1, Y - 1, Min.Z + 5}, {Min.X + 2, Y + 1, Max.Z - 2});
}

void AddBedroll(FMesh& Mesh, uint32 Color, double X, double Z)
{
    Mesh.Use(Cloth(Color)).Rod({X, -18, Z}, {X, 18, Z}, 5.5);
    for (const double Y : {-10, 10})
        Mesh.Use({0x45311f}).Rod({X, Y - 1, Z}, {X, Y + 1, Z}, 5.8);
}

void AddPack(FMesh& Mesh, const FOutfit& Outfit)
{
    // Packs move with the chest, except for the tin of the canister, which binds itself to the
    // pelvis further down.
    Mesh.Bind({Spine3, Spine2, 0.4f});
    switch (Outfit.Pack)
    {
    case EPack::None: break;
    case EPack::Rucksack:
        AddSatchel(Mesh, 0x7b6d48, {-25, -13.5, 116}, {-9, 13.5, 144});
        AddBedroll(Mesh, 0x59605c, -18, 149);
        break;
    case EPack::Haversack:
        AddSatchel(Mesh, Outfit.Webbing, {-21, -12, 122}, {-9, 12, 146});
        Mesh.Use({0x7a5532}).Rod({-19, -13, 128}, {-17, -14, 96}, 1.5, -1, 6);
        Mesh.Use({0x43483c, EFinish::Metal})
            .Slab({{-25, 127}, {-13, 127}, {-14, 139}, {-19, 144}, {-24, 139}}, 1.4, 0, -13);
        break;
    case EPack::Canister:
        AddSatchel(Mesh, 0x6b6a4e, {-18, -9, 126}, {-9, 9, 144});
        Mesh.Bind({Pelvis}).Use({Outfit.Hat, EFinish::Metal});
        Mesh.Lathe({-16, 6, 98}, {0, -1, 0.35}, {{0, 5.2}, {20, 5.2}, {20, 5.7}, {25, 5.7}}, 10);
        break;
    case EPack::BlanketRoll:
        // The last point repeats the first to close the loop, which passes over the left shoulder
        // and meets at the right hip.
        Mesh.Use(Cloth(0x5b5c50))
            .Wire({{-2, 19, 110},
                   {11, 12, 117},
                   {15, 0, 132},
                   {10, -11, 148},
                   {0, -14, 154},
                   {-10, -10, 148},
                   {-14, 0, 132},
                   {-11, 12, 117},
                   {-2, 19, 110}},
                  3.8, 6);
        break;
    }
}
} // namespace

void AddTorso(FMesh& Mesh, const FOutfit& Outfit)
{
    Mesh.Use(Cloth(Outfit.Trousers))
        .Loft({Girth({0, 0, 84}, 7, 9, {{Pelvis}}), Girth({-0.4, 0, 92}, 10.8, 16.4), Girth({0, 0, 103}, 9.8, 14.4)});
    (Outfit.bUndead ? AddRags : AddTunic)(Mesh, Outfit);
}

void AddGear(FMesh& Mesh, const FOutfit& Outfit)
{
    // Draws the belt and buckle in by as much as the ragged shirt is narrower than the tunic.
    const double Bulk = Outfit.bUndead ? -1 : 0;
    Mesh.Bind({Pelvis}).Use({Outfit.Webbing});
    Mesh.Loft({Girth({0, 0, 101}, 11.5 + Bulk, 16.3 + Bulk), Girth({0, 0, 106}, 11.4 + Bulk, 16 + Bulk)});
    Mesh.Use(Buckle).Box({10, -2.4, 101.4}, {12 + Bulk, 2.4, 105.6}, 0.3);
    if (Outfit.bOfficer)
        AddOfficersDress(Mesh, Outfit);
    else if (!Outfit.bUndead)
        AddWebbing(Mesh, Outfit);
    AddPack(Mesh, Outfit);
}

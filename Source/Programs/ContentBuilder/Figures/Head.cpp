/*
 * Models the head, face and headgear of a figure as lofts, boxes, balls and rods in the reference
 * pose. AddHead builds a common skull and lays a living or a dead face over it, while AddHeadgear
 * picks one kind of hat by the outfit. Heights and reaches are absolute, so the parts fit one
 * another by their numbers: moving the skull means moving the face, hair and hats too. The mesh
 * remembers the paint last chosen, so the order of calls decides the colour of parts that choose
 * none.
 */
#include "Figures/Anatomy.h"

using namespace Skeleton;

namespace
{
// How far forward the face reaches. Skull rings subtract their own centre from it, so the ring
// centred at X 1.2 has depth 9.4 and still ends at 10.6. Features are placed relative to it to
// stand just proud of the skin.
constexpr double FaceX = 10.6;

void AddSkull(FMesh& Mesh, const FOutfit& Outfit)
{
    const FPaint Skin{Outfit.Skin, EFinish::Matte, Outfit.bUndead ? 0.2f : 0.04f};
    const double Gaunt = Outfit.bUndead ? 0.85 : 1;
    // The neck passes from Spine3 through Neck to Head, ring by ring, so that it stretches
    // smoothly when the head turns.
    Mesh.Use(Skin).Loft({Girth({0, 0, 148}, 6, 6.2, {{Spine3}}), Girth({0.5, 0, 155}, 5 * Gaunt, 5 * Gaunt, {{Neck}}),
                         Girth({1, 0, 162}, 5.2 * Gaunt, 5.2 * Gaunt, {{Head}})});
    // The jaw is darker, with stubble or rot.
    Mesh.Use({Darker(Outfit.Skin, 0.78)})
        .Loft({Girth({6, 0, Outfit.bUndead ? 154.5 : 156.6}, 3.6, 3.2), Girth({3.6, 0, 159.5}, 6.7, 5.9 * Gaunt),
               Girth({2, 0, 163.4}, 8.6, 7 * Gaunt, {}, Skin), Girth({1.2, 0, 167}, FaceX - 1.2, 7.6),
               Girth({1, 0, 172.5}, FaceX - 1, 7.7), Girth({0.5, 0, 176.5}, 8, 6.5), Girth({0, 0, 178.6}, 4.5, 3.8)});
    // Ears start at 7.2 from the middle, inside the skull's half width of about 7.6, and so leave
    // no gap where they join it.
    for (const ESide Side : Sides)
        Mesh.Box(OnSide({-0.8, 7.2, 164.8}, Side), OnSide({2, 8.7, 170}, Side), 0.6);
}

void AddLivingFace(FMesh& Mesh, const FOutfit& Outfit)
{
    Mesh.Use({Darker(Outfit.Skin, 0.92)})
        .Loft({Girth({FaceX + 0.4, 0, 164.4}, 1.6, 1.6, {}, {}, 4), Girth({FaceX + 0.8, 0, 165.4}, 1.7, 1.3, {}, {}, 4),
               Girth({FaceX - 0.2, 0, 169.8}, 0.7, 0.7, {}, {}, 4)});
    Mesh.Use({0x83493e}).Box({9, -2.2, 161.5}, {FaceX + 0.1, 2.2, 162.1});
    for (const ESide Side : Sides)
    {
        const auto At = [Side](double X, double Y, double Z) { return OnSide({X, Y, Z}, Side); };
        Mesh.Use({0xddd8cc}).Box(At(9, 1.6, 167.9), At(FaceX + 0.1, 4.5, 169.1));
        // Reaches 0.1 further forward than the white around it, since two faces in the same plane
        // would flicker.
        Mesh.Use({0x2a2620}).Box(At(9, 2.3, 167.9), At(FaceX + 0.2, 3.6, 169.1));
        Mesh.Use({Darker(Outfit.Hair)}).Rod(At(FaceX + 0.1, 1.2, 169.6), At(FaceX - 0.2, 5, 170.3), 0.5, 0.4, 4);
        if (Outfit.bMoustache)
            Mesh.Use({Outfit.Hair}).Rod(At(FaceX + 0.4, 0, 163.4), At(FaceX - 0.1, 3.9, 162.4), 0.9, 0.45, 5);
    }
    // The rings are centred behind the skull's, and the foremost reaches X 7, well short of the
    // face at 10.6. The hair ends at Z 174, below the skull's top at 178.6, and leaves the crown
    // to the headgear.
    Mesh.Use(Cloth(Outfit.Hair))
        .Loft({Girth({-3, 0, 162.5}, 4.6, 5.6), Girth({-3.4, 0, 167}, 5.6, 7.6), Girth({-1.5, 0, 171}, 7.8, 8.1),
               Girth({-1, 0, 174}, 8, 7.8)});
}

void AddDeadFace(FMesh& Mesh, const FOutfit& Outfit)
{
    const FPaint Hollow{0x1c1614};
    Mesh.Use(Hollow).Slab({{9, 164.4}, {FaceX + 0.3, 164.4}, {FaceX + 0.3, 166}, {9, 167}}, 1.8);
    Mesh.Use(Blood).Box({7, -3.4, 155.2}, {10.2, 2.4, 160}, 0.5);
    Mesh.Use(Hollow).Box({7, -3, 157.6}, {FaceX + 0.1, 3, 162.8}, 0.5);
    // Upper teeth grow longer away from the middle: those at 0.7 end near Z 161.1 and those at 2
    // at 160.7. The lower row is set slightly narrower and ends at 158.9, which keeps the mouth
    // open.
    for (const double Y : {-2.0, -0.7, 0.7, 2.0})
    {
        Mesh.Use(OldBone).Rod({FaceX, Y, 162.8}, {FaceX, Y, 161.3 - std::abs(Y) * 0.3}, 0.55, 0.3, 4);
        Mesh.Rod({FaceX, Y * 0.8, 157.6}, {FaceX, Y * 0.8, 158.9}, 0.5, 0.3, 4);
    }
    for (const ESide Side : Sides)
    {
        const auto At = [Side](double X, double Y, double Z) { return OnSide({X, Y, Z}, Side); };
        Mesh.Use(Hollow).Ball(At(9.4, 3.2, 168.4), {1.6, 2.3, 2.2}, 6);
        // The socket's ball ends at X 11 and the glowing one at 11.4, so the eye shows in front of
        // its hollow.
        Mesh.Use({0xffc23a, EFinish::Glow, 0}).Ball(At(10.6, 3.2, 168.4), {0.8, 1, 0.9}, 6);
        Mesh.Use({Darker(Outfit.Skin)}).Rod(At(FaceX + 0.2, 0.6, 169.8), At(FaceX - 0.6, 5.8, 171.6), 0.9, 0.7, 4);
    }
    Mesh.Use(Blood).Ball({4, -4.6, 175}, {4, 2.8, 2.8}, 6);
    // Ragged lowers the eight points of the lowest ring by 6, 0.6, 3, 0, 4.5, 1.2, 6 and 0.6,
    // which leaves the hair hanging in uneven strands.
    Mesh.Use(Cloth(Outfit.Hair))
        .Loft({Ragged(Girth({-2.6, 0.6, 170}, 7, 7.8), 6), Girth({-1.8, 0.8, 176}, 7.2, 6.6),
               Girth({-1.5, 1.5, 179.2}, 4, 3.2)});
}

FRing Band(double Z, double Depth, double Width, double X = 0.6)
{
    return {Oval({X, 0, Z}, {Depth, 0, 0}, {0, Width, 0}, 12)};
}

// Lets the sides and back of a rim hang lower than its front.
FRing Drooping(FRing Ring, double Drop, double FromX)
{
    // Points at FromX or ahead of it stay, and those 5 or more behind it drop fully. With Drop 3
    // and FromX 9, a point at X 6.5 sinks by 1.5 and one at X 4 by 3.
    for (FVector& Point : Ring.Points)
        Point.Z -= Drop * FMath::MapRangeClamped(FromX, FromX - 5, 0, 1, Point.X);
    return Ring;
}

void AddChinStrap(FMesh& Mesh)
{
    Mesh.Use({0x45311f})
        .Wire({{2.5, -8.2, 172},
               {3.5, -7.2, 163},
               {5.5, -4, 157},
               {6, 0, 156},
               {5.5, 4, 157},
               {3.5, 7.2, 163},
               {2.5, 8.2, 172}},
              0.45, 4);
}

// Rim and Brow give a helmet its character; the dome above them is the same for the helmets drawn
// here. Rings run from the bottom up, so Rim has to lie below Brow, and Brow below 177.5.
void AddHelmet(FMesh& Mesh, const FOutfit& Outfit, const FRing& Rim, const FRing& Brow)
{
    Mesh.Use({Outfit.Hat, EFinish::Matte, 0.1f})
        .Loft({Rim, Brow, Band(177.5, 11.2, 9.8), Band(181, 8.6, 7.5), Band(183, 4.2, 3.6)});
    AddChinStrap(Mesh);
}

void AddGoggles(FMesh& Mesh)
{
    // At Z 175 the round helmet reaches about 11.55 from its centre in front, so a strap of 11.9
    // lies just outside it. A change to that helmet's brow or dome has to be matched here.
    Mesh.Use({0x3a2c20}).Loft({Band(175, 11.9, 10.5), Band(177.2, 11.6, 10.2)});
    for (const ESide Side : Sides)
    {
        const FVector Eye = OnSide({10.6, 3.3, 176.6}, Side), Ahead = OnSide({1, 0.25, 0.3}, Side);
        Mesh.Use({0x5a4630}).Rod(Eye, Eye + Ahead * 2.2, 2.9, 2.6);
        // Longer than its housing by 0.2, so that the glass isn't buried in it.
        Mesh.Use({0x7fa3a8, EFinish::Metal}).Rod(Eye, Eye + Ahead * 2.4, 1.9);
    }
}

void AddPeakedCap(FMesh& Mesh, const FOutfit& Outfit)
{
    FRing Crown = Band(180, 12.6, 11.2, 1.2), Top = Band(181.5, 11, 9.6, 1.2);
    // Tilts the crown up towards the front: its foremost point, X 13.8, rises by about 2.5 and its
    // rearmost, X -11.4, sinks by about 2. Seam is left out and stays level on the head.
    for (FRing* Ring : {&Crown, &Top})
        for (FVector& Point : Ring->Points)
            Point.Z += Point.X * 0.18;
    FRing Seam = Band(176.2, 10.6, 8.9);
    // Gives the cap its cloth colour from this ring upwards, while the band below keeps the
    // trim's.
    Seam.Paint = Cloth(Outfit.Hat);
    Mesh.Use({Outfit.Trim}).Loft({Band(172.2, 10.6, 8.9), Seam, Crown, Top});
    Mesh.Use({0x1a1a1c, EFinish::Metal}).Loft({Band(171, 8, 7.4, 8.4), Band(172.8, 7, 7.6, 5.5)});
    Mesh.Use(Buckle).Ball({12, 0, 177.6}, {0.8, 1.7, 1.9}, 6).Rod({11.4, -5, 173.4}, {11.4, 5, 173.4}, 0.5, -1, 4);
}

void AddFurCap(FMesh& Mesh, const FOutfit& Outfit)
{
    const FPaint Fur{Outfit.Hat, EFinish::Matte, 0.22f};
    Mesh.Use(Cloth(Darker(Outfit.Jacket))).Loft({Band(172, 10.6, 9), Band(179, 10.2, 8.8), Band(182, 6, 5)});
    Mesh.Use(Fur).Box({8.6, -7.4, 171.6}, {13, 7.4, 180.4}, 1.4).Box({-12, -8, 163}, {-6.5, 8, 177}, 1.8);
    // The flaps keep the fur paint chosen before the loop.
    for (const ESide Side : Sides)
        Mesh.Slab({{-8, 177.5}, {6, 177.5}, {5.5, 166}, {3, 159.5}, {-1.5, 160}, {-8, 164}}, 3.2, 1,
                  9.4 * SignOf(Side));
    Mesh.Use({0xb42a20}).Rod({12.8, 0, 176}, {13.5, 0, 176}, 1.5, 0.8, 5);
}
} // namespace

void AddHead(FMesh& Mesh, const FOutfit& Outfit)
{
    // The skull comes first as the common base. Both face functions need the same signature, as
    // one of them is chosen by a conditional expression.
    AddSkull(Mesh, Outfit);
    (Outfit.bUndead ? AddDeadFace : AddLivingFace)(Mesh, Outfit);
}

void AddHeadgear(FMesh& Mesh, const FOutfit& Outfit)
{
    // The hats' rings and solids name no bone of their own, so the whole hat is tied to the head
    // here, before any of it is added.
    Mesh.Bind({Head});
    switch (Outfit.Headgear)
    {
    case EHeadgear::None: break;
    // Falls through on purpose: this helmet is the round one with goggles, so the two cases must
    // stay next to each other.
    case EHeadgear::GoggledHelmet: AddGoggles(Mesh); [[fallthrough]];
    case EHeadgear::RoundHelmet:
        AddHelmet(Mesh, Outfit, Drooping(Band(171.8, 13.2, 11.4), 3, 9), Drooping(Band(173.2, 11.8, 10.4), 2, 9));
        break;
    case EHeadgear::DishHelmet: AddHelmet(Mesh, Outfit, Band(171.8, 16.6, 15.4), Band(173.8, 11.8, 10.4)); break;
    case EHeadgear::FlaredHelmet:
        AddHelmet(Mesh, Outfit, Drooping(Band(171.8, 14, 12.4), 6.5, 9.5), Drooping(Band(173.4, 11.6, 10.2), 1.5, 9));
        break;
    case EHeadgear::PeakedCap: AddPeakedCap(Mesh, Outfit); break;
    case EHeadgear::FurCap: AddFurCap(Mesh, Outfit); break;
    }
}

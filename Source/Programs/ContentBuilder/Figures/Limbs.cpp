/*
 * Models the arms and legs of a figure, each limb as overlapping lofts whose rings are weighted to
 * bones. AddArm drives an FArmModeller, which adds a sleeve or a bare arm and then the hand;
 * AddLeg adds trousers, shin, foot and perhaps half of a coat skirt. Positions are given for one
 * side and mirrored by OnSide. Parts overlap where they meet, or where a joint bends, so that no
 * gap opens in motion. The undead differ between left and right on purpose, so the side matters
 * beyond mirroring.
 */
#include "Figures/Anatomy.h"

using namespace Skeleton;

namespace
{
// Distance of the arm's centre line from the middle of the body at rest. At and the rings measure
// from it, so it has to agree with the skeleton's rest pose.
constexpr double ArmY = 19;
constexpr double LegY = 9.5;

// Holds what the parts of one arm have in common: mesh, outfit, side, detail and the two paints.
// It keeps references to the mesh and the outfit, so both must outlive it.
class FArmModeller
{
public:
    FArmModeller(FMesh& InMesh, const FOutfit& InOutfit, ESide InSide, bool bInCloseUp)
        : Mesh(InMesh), Outfit(InOutfit), Side(InSide),
          bCloseUp(bInCloseUp), Skin{Outfit.Skin, EFinish::Matte, Outfit.bUndead ? 0.26f : 0.05f},
          Glove(Outfit.bUndead ? Skin : FPaint{Outfit.Gloves, EFinish::Matte, 0.16f})
    {
    }

    void AddSleeve()
    {
        const FPaint Sleeve = Cloth(Outfit.Jacket);
        // The third number of a skinning is the share of the second bone. Spine3 has half of the
        // top ring, 0.2 of the next and nothing further down, which spreads the shoulder's bend
        // over the cloth.
        Mesh.Use(Sleeve).Loft({Ring(149.6, 2.6, {Of(UpperArm), Spine3, 0.5f}),
                               Ring(146.5, 5.4, {Of(UpperArm), Spine3, 0.2f}), Ring(139, 6.3, {Of(UpperArm)}),
                               Ring(126, 5.7), Ring(116, 5.2), Ring(112, 3)});
        // Folds run at a slant round the forearm.
        Mesh.Loft({Ring(120.5, 3, {Of(ForearmTwist)}), Ring(116, 5.2), Fold(111, 5.3, 0.25), Fold(108.5, 4.7, 0.3),
                   Fold(105, 5, -0.2), Fold(101, 4.3, -0.3), Fold(99, 4.5, 0.2), Ring(95.5, 3.8)});
        // The cuff's radius of 4.05 exceeds the sleeve's 3.8 at the same height, so the cuff lies
        // outside it.
        Mesh.Use(Cloth(Outfit.bOfficer ? Outfit.Trim : Darker(Outfit.Jacket, 0.75)))
            .Loft({Ring(96, 3.9), Ring(95.5, 4.05), Ring(91.8, 3.75), Ring(91.5, 3.3)});
        Mesh.Use(Buckle).Ball(At(0, 3.6, 93.6), {0.6, 0.35, 0.6}, 6);
    }

    void AddBareArm()
    {
        // The left sleeve is torn off at 136 and the right one at 126. Ragged hangs its points up
        // to 8 lower, and the skin below starts at 144, well inside either sleeve.
        Mesh.Use({Outfit.Jacket, EFinish::Matte, 0.3f})
            .Loft({Ring(149, 2.6, {Of(UpperArm), Spine3, 0.5f}), Ring(146, 5, {Of(UpperArm), Spine3, 0.2f}),
                   Ring(140, 5.6, {Of(UpperArm)}), Ragged(Ring(Side == Left ? 136 : 126, 5.3), 8)});
        Mesh.Use(Skin).Loft({Ring(144, 4.4), Ring(131, 4.3), Ring(120, 3.4), Ring(116, 3.7), Ring(113, 2.2)});
        Mesh.Loft({Ring(119, 2.2, {Of(ForearmTwist)}), Ring(116, 3.7), Ring(110, 4.1), Fold(103, 3.5, 0.2),
                   Fold(97, 2.9, -0.2), Ring(92, 2.7)});
        // The right forearm has an open wound with bone in it, the left one a wrapping. The
        // wrapping's rings are wider than the arm they cover, 4.1 against about 3.5.
        if (Side == Right)
            Mesh.Use(Blood)
                .Ball(At(0.6, 2, 100), {2, 1.3, 5.5})
                .Use(OldBone)
                .Rod(At(0.6, 3.1, 103), At(0.6, 2.7, 96), 0.5);
        else
            Mesh.Use({0x8a8168, EFinish::Matte, 0.3f})
                .Loft({Fold(104, 4.1, 0.2), Fold(101, 3.8, 0.2), Fold(99, 3.8, -0.2), Fold(95, 3.3, -0.2)});
    }

    void AddHand()
    {
        const auto Section = [&](double Z, double X, double Width, double Thickness, FSkinning Skinning) {
            return FRing{Oval(At(X, 0, Z), {Width, 0, 0}, {0, Thickness, 0}, 8, 0.3), Skinning};
        };
        // Smoothing is a setting of the mesh, which other parts share, so it is set back to 0 once
        // the fingers and thumb are done.
        Mesh.Smooth(bCloseUp ? 35 : 0).Use(Glove);
        // The hand begins at 93, above the end of the sleeve at 91.5 and of the bare forearm at
        // 92, which hides the seam. The ring at 88.5 is shared equally by forearm and hand, so the
        // wrist bends there.
        Mesh.Loft({Section(93, 0, 2.8, 2.45, {Of(ForearmTwist)}),
                   Section(88.5, 0, 2.9, 2.25, {Of(ForearmTwist), Of(Hand), 0.5f}),
                   Section(85.5, 0.2, 3.8, 2.15, {Of(Hand)}), Section(81.5, 0.1, 4.1, 1.55, {Of(Hand)}),
                   Section(79, 0.05, 4, 1.3, {Of(Hand)}), Section(78.2, 0.2, 3.4, 0.7, {Of(Hand)})});
        for (const ELimb Finger : Fingers)
            AddFinger(Finger);
        AddThumb();
        Mesh.Smooth(0);
        if (Outfit.bUndead)
            AddFlayedKnuckles();
    }

private:
    int32 Of(int32 Limb) const { return Bone(Limb, Side); }
    // A point relative to the arm's centre line. Out counts away from the body on either side.
    FVector At(double X, double Out, double Z) const { return OnSide({X, ArmY + Out, Z}, Side); }

    // A ring tipped forwards or backwards: its front lies Radius * Slant above the centre and its
    // back as far below. At radius 5 and slant 0.2 that is 1 up and 1 down. It is a tenth narrower
    // sideways than from front to back.
    FRing Fold(double Z, double Radius, double Slant) const
    {
        return {Oval(At(0, 0, Z), {Radius, 0, Radius * Slant}, {0, Radius * 0.9, 0}, bCloseUp ? 10 : 8)};
    }

    FRing Ring(double Z, double Radius) const { return Fold(Z, Radius, 0); }
    FRing Ring(double Z, double Radius, FSkinning Skinning) const { return {Ring(Z, Radius).Points, Skinning}; }

    // The gloves have no fingertips; those of the dead are black with old blood.
    FRing Bared(FRing Ring) const
    {
        Ring.Paint = Outfit.bUndead ? FPaint{0x665448, EFinish::Matte, 0.45f} : Skin;
        return Ring;
    }

    FRing Knuckle(const FVector& Center, const FVector& Along, double Radius, FSkinning Skinning) const
    {
        // Turns the ring square to the finger, with its first axis kept as near to forwards as
        // that allows, so that successive rings don't twist against each other.
        const FQuat Facing = FQuat::MakeFromZX(Along, {1, 0, 0});
        return {Oval(Center, Facing.GetAxisX() * Radius, Facing.GetAxisY() * Radius, bCloseUp ? 6 : 4), Skinning};
    }

    // The last joint has no bone: it is modelled a little bent.
    void AddFinger(ELimb Finger)
    {
        // Relies on the bones of a finger being numbered in succession, the nearer one first.
        const int32 Near = Of(Finger), Far = Of(Finger + 1);
        const FVector Base = RestLocation(Near), Joint = RestLocation(Far), Down(0, 0, -1);
        // The difference in height is the bone's length only because the fingers hang straight
        // down at rest. At length 4 the last joint follows 2.4 below Joint, and the tip another
        // 1.8 along the hook.
        const double Length = Base.Z - Joint.Z, Radius = (Finger == Pinky ? 0.85 : 0.96) * (Outfit.bUndead ? 0.85 : 1);
        const FVector Hooked = OnSide({0, -0.5, -0.87}, Side);
        const FVector Last = Joint + Down * (Length * 0.6), Tip = Last + Hooked * (Length * 0.45);
        // The rings at 2.6 and 2.7 form the cut edge of the glove: within 0.1 the radius falls
        // from 1.15 to 1 and the paint changes to the bare finger's. Near and Far share the ring
        // at the joint equally, so it bends evenly.
        Mesh.Use(Glove).Loft(
            {Knuckle(Base - Down, Down, Radius, {Of(Hand)}), Knuckle(Base, Down, Radius * 1.25, {Of(Hand), Near, 0.5f}),
             Knuckle(Base + Down * 2.6, Down, Radius * 1.15, {Near}),
             Bared(Knuckle(Base + Down * 2.7, Down, Radius, {Near})),
             Knuckle(Joint, Down, Radius * 1.12, {Near, Far, 0.5f}), Knuckle(Last, Down + Hooked, Radius * 0.92, {Far}),
             Knuckle(Tip, Hooked, Radius * 0.8, {Far}), Knuckle(Tip + Hooked * 0.5, Hooked, Radius * 0.4, {Far})});
        AddNail(Tip, Hooked, OnSide({0, 0.87, -0.5}, Side) * Radius);
    }

    void AddThumb()
    {
        const FVector Base = RestLocation(Of(Thumb)), Joint = RestLocation(Of(ThumbTip));
        // The thumb stands at an angle, so its direction is taken from its two joints instead of
        // straight down as for the fingers.
        const FVector Along = (Joint - Base).GetSafeNormal(), Tip = Joint + Along * 4.6;
        Mesh.Use(Glove).Loft({Knuckle(Base - Along * 1.5, Along, 1.2, {Of(Hand)}),
                              Knuckle(Base + Along, Along, 2.15, {Of(Hand), Of(Thumb), 0.7f}),
                              Knuckle(Joint, Along, 1.4, {Of(Thumb), Of(ThumbTip), 0.5f}),
                              Bared(Knuckle(Joint + Along * 0.5, Along, 1.15, {Of(Thumb), Of(ThumbTip), 0.7f})),
                              Knuckle(Joint + Along * 2.4, Along, 1.15, {Of(ThumbTip)}),
                              Knuckle(Tip, Along, 0.95, {Of(ThumbTip)}),
                              Knuckle(Tip + Along * 0.6, Along, 0.45, {Of(ThumbTip)})});
        AddNail(Tip, Along, OnSide({0.8, 0.3, 0.55}, Side) * 1.15);
    }

    void AddFlayedKnuckles()
    {
        Mesh.Bind({Of(Hand)})
            .Use(Blood)
            .Ball(At(Side == Left ? -0.8 : 1, 1.1, 82.4), {2.1, 0.9, Side == Left ? 3.2 : 2}, 6);
        for (const ELimb Finger : Fingers)
        {
            // The cords start close together near the wrist, at 0.4 of each finger's X, and fan
            // out to the knuckles.
            const double X = RestLocation(Of(Finger)).X;
            Mesh.Use({Darker(Outfit.Skin, 0.7)}).Rod(At(X * 0.4, 1.9, 86), At(X, 1.15, 79.4), 0.3, 0.4, 4);
        }
    }

    // Back points from the tip towards the back of the finger, scaled to its radius. The dead get
    // claws that reach 3 past the tip, at any distance; the living get flat nails that end just
    // before it, and only close up.
    void AddNail(const FVector& Tip, const FVector& Along, const FVector& Back)
    {
        if (Outfit.bUndead)
            Mesh.Use({0x38201a}).Rod(Tip - Along * 0.4, Tip + Along * 3 + Back * 0.5, 0.65, 0.05, 4);
        else if (bCloseUp)
            Mesh.Use({0xcfa48e}).Rod(Tip - Along + Back * 0.45, Tip - Along * 0.1 + Back * 0.4, 0.48, 0.42, 6);
    }

    FMesh& Mesh;
    const FOutfit& Outfit;
    ESide Side;
    bool bCloseUp;
    // Must stay declared before Glove, whose initialiser reads it; members are initialised in the
    // order of declaration.
    FPaint Skin;
    FPaint Glove;
};

void AddFoot(FMesh& Mesh, const FPaint& Upper, ESide Side, bool bBare)
{
    const auto Section = [&](double X, double Top, double HalfWidth, int32 Limb) {
        // The centre lies as high as the section reaches downwards, so the foot stands on Z 0. A
        // Top of 12 gives a half height of 6 for a boot and 4.8 for a bare foot, which is
        // therefore lower.
        const double Half = Top * (bBare ? 0.4 : 0.5);
        return FRing{Oval(OnSide({X, LegY, Half}, Side), {0, 0, Half}, {0, HalfWidth, 0}, 8, 0.5),
                     {{Bone(Limb, Side)}}};
    };
    Mesh.Use(Upper).Loft({Section(-6.5, 9, 3.4, Foot), Section(-3, 13, 4.5, Foot), Section(4, 12, 4.6, Foot),
                          Section(12, 7, 5.1, Foot), Section(18, 6, 4.6, Ball), Section(21, 4, 3, Ball)});
    // A bare foot has no sole.
    if (bBare)
        return;
    Mesh.Use({0x1d1a18});
    // The sole is in two pieces that overlap between X 12 and 13, so that it bends with the toes
    // without opening.
    Mesh.Bind({Bone(Foot, Side)}).Box(OnSide({-6.9, LegY - 4.8, -0.1}, Side), OnSide({13, LegY + 4.8, 1.8}, Side), 0.5);
    Mesh.Bind({Bone(Ball, Side)}).Box(OnSide({12, LegY - 4.8, -0.1}, Side), OnSide({21, LegY + 4.8, 1.8}, Side), 0.5);
}

// Each half of the skirt hangs from its own thigh, so that the coat parts with the stride.
void AddCoatSkirt(FMesh& Mesh, const FOutfit& Outfit, ESide Side)
{
    const int32 Leg = Bone(Thigh, Side);
    // The halves cross the middle of the body, by 1.5 at the waist and by 9.4 at the hem, so the
    // coat stays closed while standing. The thigh's share grows from nothing at the top to 0.7 and
    // then to the whole.
    Mesh.Use(Cloth(Outfit.Jacket))
        .Loft({Girth(OnSide({0, 7.5, 98}, Side), 11, 9, {{Pelvis}}),
               Girth(OnSide({-0.4, 7, 85}, Side), 12.6, 12.2, {{Pelvis, Leg, 0.7f}}),
               Girth(OnSide({-1.5, 6.5, 68}, Side), 12.8, 14, {{Leg}}), Girth(OnSide({-3, 6, 50}, Side), 13.2, 15.4)});
}
} // namespace

void AddArm(FMesh& Mesh, const FOutfit& Outfit, ESide Side, bool bCloseUp)
{
    FArmModeller Arm(Mesh, Outfit, Side, bCloseUp);
    // The torn sleeve leaves the forearm in view, so the dead get a modelled arm under it; a full
    // sleeve needs none.
    if (Outfit.bUndead)
        Arm.AddBareArm();
    else
        Arm.AddSleeve();
    Arm.AddHand();
}

void AddLeg(FMesh& Mesh, const FOutfit& Outfit, ESide Side)
{
    const int32 Upper = Bone(Thigh, Side), Lower = Bone(Calf, Side);
    const double Bulk = Outfit.bUndead ? 0.88 : 1;
    const auto Ring = [&](double Z, double Radius, std::optional<FSkinning> Skinning = {}, double X = 0) {
        return Girth(OnSide({X, LegY, Z}, Side), Radius * Bulk, Radius * Bulk * 0.92, Skinning);
    };
    const bool bTorn = Outfit.bUndead && Side == Left;
    // The hem is at 43 on the torn leg, at 27 over gaiters or on the other undead leg, and
    // otherwise at 38, tucked into knee-high boots.
    const double HemZ = bTorn ? 43 : Outfit.Gaiters || Outfit.bUndead ? 27 : 38;
    // The rings at 57, 51 and 45 carry the knee: the middle one is split evenly between thigh and
    // calf and set 0.8 forward. For the living, Ragged gets depth 0 and leaves the hem level.
    Mesh.Use(Cloth(Outfit.Trousers))
        .Loft({Ring(97, 7, {{Pelvis}}), Ring(87, 9.2, {{Pelvis, Upper, 0.75f}}), Ring(72, 8.9, {{Upper}}, 0.4),
               Ring(57, 7.4), Ring(51, 7.8, {{Upper, Lower, 0.5f}}, 0.8), Ring(45, 7, {{Lower}}),
               Ragged(Ring(HemZ, 7.1, {}, -0.4), Outfit.bUndead ? 9 : 0)});

    const FPaint Boots{Outfit.Boots}, Skin{Outfit.Skin, EFinish::Matte, 0.2f};
    // The bare shin starts at 45, above even the highest point of the torn hem at 43. Otherwise
    // gaiter or boot starts 1 above the hem and is narrower than it, so it vanishes inside the
    // trouser leg.
    if (bTorn)
        Mesh.Use(Skin).Loft({Ring(45, 5.4), Ring(34, 6, {}, -1), Ring(17, 3.8), Ring(7, 4)});
    else
        Mesh.Use(Outfit.Gaiters ? Cloth(Outfit.Gaiters) : Boots)
            .Loft({Ring(HemZ + 1, Outfit.Gaiters ? 5.8 : 6.5), Ring(22, 5.5, {}, -0.3), Ring(14, 5),
                   Ring(9, 5.6, {{Lower, Bone(Foot, Side), 0.6f}}, 0.5)});
    AddFoot(Mesh, bTorn ? Skin : Boots, Side, bTorn);
    if (Outfit.bGreatcoat)
        AddCoatSkirt(Mesh, Outfit, Side);
}

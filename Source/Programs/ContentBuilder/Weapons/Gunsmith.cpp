/*
 * The common parts from which the weapons are assembled: stocks, barrels, grips, sights, magazines
 * and small fittings. Helpers that take an FMesh only add shapes, while those that take an FWeapon
 * may also set the hand poses, the loading style or the handle position that go with the part.
 * Such a value is overwritten by a later call or assignment, so a weapon's own adjustments come
 * after the helper. The sight helpers work the other way round: they read AimingEye, which must
 * already be set.
 */
#include "Weapons/Gunsmith.h"

namespace Gunsmith
{
namespace
{
constexpr double RoundCreaseDegrees = 40;
}

void AddBody(FMesh& Mesh, const FPaint& Paint, const std::vector<FProfile>& Profiles, double Boxiness)
{
    std::vector<FRing> Rings;
    // Top and Bottom become a centre and a half height: 2.9 and -3.4 give -0.25 and 3.15. Profiles
    // are joined in the order given, so list them along X.
    for (const auto& [X, Top, Bottom, HalfWidth] : Profiles)
        Rings.push_back(
            {Oval({X, 0, (Top + Bottom) / 2}, {0, 0, (Top - Bottom) / 2}, {0, HalfWidth, 0}, 12, Boxiness)});
    // Smoothing is set back to 0 so that it does not carry over to the parts added to this mesh
    // afterwards.
    Mesh.Use(Paint).Smooth(RoundCreaseDegrees).Loft(Rings).Smooth(0);
}

// Drop shifts the common butt back and down by the same amount but leaves Forward where it is. The
// first profile in Forward should therefore lie ahead of -12.5 - Drop, or the body would fold back
// on itself.
void AddStock(FMesh& Mesh, const FPaint& Wood, const std::vector<FProfile>& Forward, double Drop)
{
    std::vector<FProfile> Profiles = {
        {-34, -3.3, -15.2, 2.1}, {-21, -2.6, -11.4, 2}, {-15, -2.4, -9.4, 1.8}, {-12.5, -3.4, -8.8, 1.7}};
    for (FProfile& Profile : Profiles)
        Profile = {Profile.X - Drop, Profile.Top - Drop, Profile.Bottom - Drop, Profile.HalfWidth};
    // The butt plate ends on the very section where the wood begins, so the two meet without a
    // step.
    AddBody(Mesh, Blackened, {{-34.8 - Drop, -3.6 - Drop, -15 - Drop, 1.9}, Profiles[0]});
    Profiles.insert(Profiles.end(), Forward.begin(), Forward.end());
    AddBody(Mesh, Wood, Profiles);
}

void AddBarrel(FMesh& Mesh, const FPaint& Paint, const std::vector<FVector2D>& Points, double Y, double Z)
{
    // The last point is taken as the muzzle, so Points must not be empty and must run from rear to
    // front.
    const auto [MuzzleX, Radius] = Points.back();
    Mesh.Use(Paint).Smooth(RoundCreaseDegrees).Lathe({0, Y, Z}, {1, 0, 0}, Points, 12).Smooth(0);
    // The bore is a dark disc standing 0.05 out of the muzzle, not a hole.
    Mesh.Use(Opening).Rod({MuzzleX - 0.1, Y, Z}, {MuzzleX + 0.05, Y, Z}, Radius * 0.55, -1, 6);
}

void AddBand(FMesh& Mesh, double X, double Top, double Bottom, double HalfWidth, double Length)
{
    AddBody(Mesh, Blued, {{X, Top, Bottom, HalfWidth}, {X + Length, Top, Bottom, HalfWidth}});
}

void AddTrigger(FMesh& Mesh, double Z)
{
    // The outline runs round the outside of the guard and back along the inside, leaving the
    // finger space free. It is open at the top, where the receiver closes it.
    Mesh.Use(Blued).Slab({{-2.6, Z + 0.6},
                          {-2.4, Z - 2},
                          {-1.2, Z - 3},
                          {2, Z - 3},
                          {3.2, Z - 2},
                          {3.4, Z + 0.6},
                          {3, Z + 0.6},
                          {2.8, Z - 1.8},
                          {1.8, Z - 2.65},
                          {-1, Z - 2.65},
                          {-2, Z - 1.8},
                          {-2.2, Z + 0.6}},
                         1.1);
    Mesh.Use(BrightSteel).Slab({{-1, Z + 0.5}, {-0.9, Z - 1.2}, {0.3, Z - 2.3}, {-0.3, Z - 1}, {-0.1, Z + 0.5}}, 0.55);
}

void AddVents(FMesh& Mesh, double FromX, double ToX, int32 Count, double Radius, double Fill, double Z)
{
    const double Pitch = (ToX - FromX) / Count, Half = Radius * 0.24, Reach = Radius + 0.03;
    // A box passes through the whole tube and shows on both sides, so three rolls give six slots
    // around it. On the PPSh the pitch is 7.17 and each slot covers 0.72 of it, about 5.16.
    for (int32 I = 0; I < Count; ++I)
        for (const double Roll : {0, 60, 120})
        {
            const double X = FromX + Pitch * I;
            // The roll happens about the X axis before the shift by Z, so the slots stay centred
            // on a tube that lies above or below the bore.
            Mesh.Append(FMesh().Use(Opening).Box({X, -Half, -Reach}, {X + Pitch * Fill, Half, Reach}),
                        {FRotator(0, 0, Roll), {0, 0, Z}});
        }
}

void AddPin(FMesh& Mesh, double X, double Z, double HalfWidth)
{
    Mesh.Use(BrightSteel).Rod({X, -HalfWidth - 0.08, Z}, {X, HalfWidth + 0.08, Z}, 0.3, -1, 6);
}

// Base is the middle of the cartridge's rear face, and the round points along +X. The case takes
// 70 percent of Length and the bullet the rest.
void AddCartridge(FMesh& Mesh, const FVector& Base, double Length)
{
    Mesh.Use(Brass).Lathe(Base, {1, 0, 0}, {{0, 0.5}, {Length * 0.6, 0.48}, {Length * 0.7, 0.36}}, 6);
    Mesh.Use({0xa8623a, EFinish::Metal})
        .Rod(Base + FVector(Length * 0.7, 0, 0), Base + FVector(Length, 0, 0), 0.35, 0.08, 6);
}

void AddShotShell(FMesh& Mesh, const FVector& Base)
{
    Mesh.Use(Brass)
        .Rod(Base, Base + FVector(1.4, 0, 0), 0.95)
        .Use({0x9c2a22})
        .Rod(Base + FVector(1.4, 0, 0), Base + FVector(6.2, 0, 0), 0.88);
}

void AddNotchSight(FWeapon& Weapon, double X, double BaseZ)
{
    const double Z = Weapon.AimingEye.Z, Y = Weapon.AimingEye.Y;
    // The notch looks equally wide however far from the eye it stands.
    const double Gap = (X - Weapon.AimingEye.X) * 0.0095;
    Weapon.Body.Use(Blackened).Box({X, Y - Gap - 0.6, BaseZ}, {X + 0.6, Y + Gap + 0.6, Z - 0.42});
    for (const double Side : {-1, 1})
        Weapon.Body.Box({X, Y + Side * Gap, Z - 0.45}, {X + 0.5, Y + Side * (Gap + 0.6), Z}, 0.08);
}

void AddTangentSight(FWeapon& Weapon, double X, double BaseZ)
{
    // The leaf and its slider stay at least 0.55 under the line of sight, so they do not hide the
    // front sight. The notch itself is added last, at the near end.
    const double Top = Weapon.AimingEye.Z - 0.55;
    Weapon.Body.Use(Blued).Slab(
        {{X - 0.4, BaseZ - 0.6}, {X - 0.4, Top - 0.3}, {X + 7, Top - 0.1}, {X + 8, BaseZ - 0.6}}, 1.7, 0.15);
    Weapon.Body.Use(BrightSteel).Box({X + 0.6, -0.5, Top - 0.4}, {X + 6.8, 0.5, Top - 0.05});
    Weapon.Body.Use(Blackened).Box({X + 2, -1.2, Top - 0.6}, {X + 3, 1.2, Top}, 0.12);
    AddNotchSight(Weapon, X, BaseZ);
}

void AddPeepSight(FWeapon& Weapon, double X, double BaseZ)
{
    const double Z = Weapon.AimingEye.Z;
    // The ring is centred on the line of sight at eye height, and its post stops 0.52 below,
    // within the ring's lower edge.
    Weapon.Body.Use(Blackened).Pipe({X, 0, Z}, {X + 0.25, 0, Z}, 0.62, 0.15, 14);
    Weapon.Body.Box({X - 0.1, -0.3, BaseZ}, {X + 0.5, 0.3, Z - 0.52});
    for (const double Side : {-1, 1})
        Weapon.Body.Use(Blued).Slab(
            {{X - 1.2, BaseZ - 0.3}, {X - 0.5, Z - 0.35}, {X + 1, Z - 0.35}, {X + 2.6, BaseZ - 0.3}}, 0.3, 0.08,
            1.15 * Side);
}

void AddFrontSight(FWeapon& Weapon, double X, double BaseZ, EGuard Guard)
{
    const double Z = Weapon.AimingEye.Z, Y = Weapon.AimingEye.Y;
    // The blade scales with distance like the notch. Its width of 0.0055 per unit, against a full
    // notch of 0.019, fills a little under a third of the opening as the eye sees it.
    const double Width = (X - Weapon.AimingEye.X) * 0.0055;
    FMesh& Mesh = Weapon.Body.Use(Blackened);
    Mesh.Slab({{X - 1.6, BaseZ - 0.3}, {X - 0.9, Z - 0.8}, {X + 0.9, Z - 0.8}, {X + 1, BaseZ - 0.3}}, 1, 0, Y);
    // The tip is at eye height, level with the tops of the notch, so the sights line up when
    // looking straight along X.
    Mesh.Slab({{X - 0.7, Z - 0.9}, {X - 0.4, Z}, {X + 0.3, Z}, {X + 0.7, Z - 0.9}}, Width, 0, Y);
    if (Guard == EGuard::Hood)
        Mesh.Pipe({X - 0.8, Y, Z}, {X + 0.8, Y, Z}, 1.15, 0.16, 12);
    if (Guard == EGuard::Ears)
        for (const double Side : {-1, 1})
            Mesh.Wire({{X, Side * 0.4, Z - 1.2}, {X, Side * 0.85, Z - 0.5}, {X, Side * 1.1, Z + 0.3}}, 0.15, 4);
}

void AddPistolGrip(FWeapon& Weapon, const FPaint& Paint, double TopZ)
{
    const double Z = TopZ;
    Weapon.Body.Use(Paint).Slab({{-7.6, Z + 0.5},
                                 {-7, Z - 2},
                                 {-9.6, Z - 7.5},
                                 {-10, Z - 10},
                                 {-5.6, Z - 10.6},
                                 {-5.2, Z - 8},
                                 {-3.4, Z - 4},
                                 {-2.4, Z + 0.5}},
                                3, 0.7);
    AddTrigger(Weapon.Body, TopZ);
    // The grip, the trigger and this hand all hang from TopZ, so moving the grip keeps the finger
    // at the trigger.
    Weapon.RightHand = FHandPose::Holding({-5.6, 0, Z - 4.4}, {0.3, 0, 1}, {1, -0.15, -0.3}, TriggerGrip);
}

void HoldByWrist(FWeapon& Weapon)
{
    // The heights are fixed here, so the weapon's stock profiles have to bring the wrist to them.
    AddTrigger(Weapon.Body, -4.6);
    Weapon.RightHand = FHandPose::Holding({-7.2, 0.2, -6.8}, {0.45, 0, 0.9}, {0.9, -0.2, -0.45}, TriggerGrip);
}

void HoldForeEnd(FWeapon& Weapon, double X, double Z)
{
    Weapon.LeftHand = FHandPose::Holding({X, 0, Z + 0.2}, {1, -0.6, 0.05}, {0.5, 0.85, -0.04}, Cradle);
}

void AddBoxMagazine(FWeapon& Weapon, const FVector2D& Top, double Depth, double Length, double Curve)
{
    const auto Edge = [&](double From, double To) {
        std::vector<FVector2D> Outline;
        // The sign picks the edge and the size tells how far down it: the rear edge is walked
        // downwards, then the front edge back up. The last value is -0.001 because a negative zero
        // would pass the >= 0 test and land on the rear edge.
        for (const double Down : {0.0, 0.33, 0.66, 1.0, -1.0, -0.66, -0.33, -0.001})
        {
            const double Share = std::abs(Down), Across = (Down >= 0 ? From : To) * Depth;
            // The square bends the magazine forward, and the term with Across tilts the foot
            // square to the bend. With depth 6.2, length 22 and curve 6.5 the foot runs from (3.4,
            // -23.83) to (9.6, -20.17) relative to Top. A curve of 0 leaves a plain rectangle.
            Outline.push_back(
                Top + FVector2D(Across + Curve * Share * Share, (2 * Curve * Across / Length - Length) * Share));
        }
        return Outline;
    };
    // The second slab is narrower from front to back but thicker, so it shows as a rib down both
    // sides.
    Weapon.Magazine.Use(Blued).Slab(Edge(-0.5, 0.5), 2.3, 0.25).Use(Blackened).Slab(Edge(-0.1, 0.1), 2.45);
    AddCartridge(Weapon.Magazine, {Top.X - Depth * 0.42, 0, Top.Y + 0.2}, Depth * 0.84);
    // The hand goes 60 percent of the way down, but at least 9 below the top, which keeps it clear
    // of the receiver on short magazines: 11 long would give only 6.6.
    Weapon.LoadingHand = FHandPose::Holding({Top.X + Curve * 0.3, 0, Top.Y - std::max(Length * 0.6, 9.0)}, {0, 0, 1},
                                            {1, 0.45, 0}, Clench);
}

void AddClip(FWeapon& Weapon, double X, int32 Rounds)
{
    for (int32 I = 0; I < Rounds; ++I)
        AddCartridge(Weapon.Magazine, {X - 3.8, I % 2 * 0.5 - 0.25, -0.3 - 0.8 * I}, 7.6);
    if (Rounds > 1)
        Weapon.Magazine.Use(BrightSteel).Box({X - 4, -0.8, -3.9}, {X - 3.4, 0.8, 0.2});
    // A single round gets no strip and is loaded by itself; the direction and hand set below serve
    // both cases, from above.
    Weapon.Loading = Rounds > 1 ? ELoading::Clip : ELoading::RoundByRound;
    Weapon.MagazineOut = {0, 0, 1};
    Weapon.LoadingHand = FHandPose::Holding({X - 2, 3.5, 1.5}, {-0.3, -0.8, 0.5}, {0.8, -0.5, 0.1}, Pinch);
}

void AddHandle(FWeapon& Weapon, const FVector& Root, const FVector& Knob)
{
    Weapon.Body.Use(BrightSteel).Smooth(60).Rod(Root, Knob, 0.42, 0.34, 6).Ball(Knob, FVector(0.85), 8).Smooth(0);
    // Keeps the knob's position so that it matches the handle just modelled.
    Weapon.Handle = Knob;
}
} // namespace Gunsmith

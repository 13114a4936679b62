/*
 * Builds the weapons that have no rifle stock, two pistols, a knife, field glasses and a
 * shoulder-fired tube, and appends them in a fixed order. The pistols share one function and
 * differ in name, paint, muzzle position and rake; the others are each shaped in a function of
 * their own. Where there are sights, AimingEye is set first, because they take their place from
 * it.
 */
#include "Weapons/Gunsmith.h"

using namespace Gunsmith;

namespace
{
// Rake is how far the foot of the grip lies behind its top.
FWeapon Pistol(FWeapon Gun, const FPaint& Steel, const FPaint& Panels, double MuzzleX, double Rake)
{
    FMesh& Mesh = Gun.Body;
    // The slide stops 0.4 short of MuzzleX so that the bright barrel shows in front of it.
    AddBody(Mesh, Steel, {{-7.4, 0.8, -1.1, 1.05}, {-6.6, 1.15, -1.1, 1.15}, {MuzzleX - 0.4, 1.15, -1.1, 1.15}}, 0.45);
    AddBarrel(Mesh, BrightSteel, {{MuzzleX - 1, 0.72}, {MuzzleX, 0.72}});
    Mesh.Use(BrightSteel).Box({0, 0.1, 0.2}, {3.2, 1.17, 1.17}, 0.2);
    // Seven grooves, 0.45 apart. They reach 1.17 to each side, just past the slide's half width of
    // 1.15, or they would be hidden inside it.
    for (int32 I = 0; I < 7; ++I)
        Mesh.Use(Opening).Box({-6.2 + 0.45 * I, -1.17, -0.9}, {-6.05 + 0.45 * I, 1.17, 0.3});
    // The frame and the grip in one outline. Rake shifts just the foot: 2.4 puts it between X -9.8
    // and -4.6, 1.1 between -8.5 and -3.3. The panels and the magazine below use the same shift,
    // so all three have to change together.
    Mesh.Use(Blued).Slab({{MuzzleX - 1, -1.1},
                          {MuzzleX - 1.4, -2.2},
                          {-2, -2.5},
                          {-2.2 - Rake, -11},
                          {-7.4 - Rake, -11},
                          {-6.9, -3.4},
                          {-8.8, -2.3},
                          {-7.4, -1.1}},
                         2.1, 0.3);
    Mesh.Use(Panels).Slab({{-2.7, -2.6}, {-2.8 - Rake, -10.5}, {-6.7 - Rake, -10.5}, {-6.2, -2.6}}, 3, 0.45);
    Mesh.Use(Blackened)
        .Slab({{-7.2, -1.2}, {-8.9, 0.1}, {-8.5, 0.7}, {-7.2, 0.2}}, 0.7)
        .Box({-2.6, -1.35, -1.7}, {0.8, 0, -1.2}, 0.1);
    AddPin(Mesh, 1, -1.6, 1.1);
    AddTrigger(Mesh, -2.2);

    // The magazine ends at Z -11.3, so its foot shows 0.3 below the grip.
    Gun.Magazine.Use(BrightSteel).Slab({{-2.9, -2}, {-2.7 - Rake, -11.3}, {-6.6 - Rake, -11.3}, {-6.1, -2}}, 1.4);
    // It is drawn along the slant of the grip: a rake of 2.4 gives about (-0.26, 0, -0.97).
    Gun.MagazineOut = FVector(-Rake, 0, -9).GetSafeNormal();
    Gun.LoadingHand = FHandPose::Holding({-5 - Rake, -0.5, -13}, {0.3, -0.5, 0.8}, {1, 0.6, 0}, Clench);
    Gun.RightHand = FHandPose::Holding({-5.2, 0, -6.4}, {0.22, 0, 1}, {1, -0.12, -0.2}, TriggerGrip);
    Gun.LeftHand = FHandPose::Holding({-3.2, -0.6, -9.2}, {0.3, -0.1, 1}, {1, 0.25, -0.2},
                                      {52, 50, 0, {0.4, -0.05, -0.9}, {0.3, -0.2, -0.95}});
    // The hand that works the slide takes hold here, among the grooves.
    Gun.Handle = FVector(-4.5, -0.5, 1);
    Gun.Carry = ECarry::Pistol;
    // The eye is much further back than on a rifle, as the pistol is held out at arm's length.
    Gun.AimingEye = {-40, 0, 1.85};
    AddNotchSight(Gun, -6.2, 1);
    AddFrontSight(Gun, MuzzleX - 1.6, 1, EGuard::None);
    Gun.Kick = 1.8;
    return Gun;
}

FWeapon Colt()
{
    return Pistol({"Colt1911", "colt"}, Parkerized, Walnut, 13, 2.4);
}

FWeapon Tokarev()
{
    return Pistol({"TT33", "tokarev"}, Blued, Bakelite, 11.6, 1.1);
}

FWeapon Knife()
{
    FWeapon Blade{"Knife", "knife"};
    // The grip swells towards the middle, and each odd point lies 0.1 lower to make the rings: the
    // radius is 1.25 at the ends and 1.45 at the centre, with about 1.54 on either side of it.
    std::vector<FVector2D> Washers;
    for (int32 I = 0; I <= 10; ++I)
        Washers.push_back({I - 5.0, 1.25 + 0.3 * std::sin(Pi * I / 10) - 0.1 * (I % 2)});
    Blade.Body.Use(Walnut).Lathe({}, {1, 0, 0}, Washers, 8);
    Blade.Body.Use(Blued).Rod({-6.2, 0, 0}, {-5, 0, 0}, 1.3, 1.55).Box({5, -0.9, -2.9}, {5.6, 0.9, 2.6}, 0.2);
    // A ring of five corners: a flat spine, two straight sides down to Grind, and from there a
    // taper to a single edge. Each section lists them in the same order, so that the loft joins
    // like with like. At the tip the section shrinks almost to nothing.
    const auto Section = [](double X, double Spine, double Edge, double Half) {
        const double Grind = Mix(Edge, Spine, 0.45);
        return FRing{{{X, -Half, Spine}, {X, Half, Spine}, {X, Half, Grind}, {X, 0, Edge}, {X, -Half, Grind}}};
    };
    Blade.Body.Use({0xa9afb5, EFinish::Metal})
        .Loft({Section(5.6, 1.4, -1.6, 0.28), Section(17, 1.4, -1.6, 0.26), Section(21, 0.75, -0.9, 0.18),
               Section(24, 0.6, 0.5, 0.02)});
    // Half a width of 0.3 against the blade's 0.28 or less, so the dark groove shows on both
    // faces.
    Blade.Body.Use(Blued).Box({7, -0.3, 0.4}, {15, 0.3, 0.85});
    Blade.Carry = ECarry::Knife;
    Blade.RightHand = FHandPose::Holding({}, {1, 0, 0.35}, {0.35, 0, -1}, Clench);
    return Blade;
}

FWeapon Binoculars()
{
    FWeapon Glasses{"Binoculars", "binoculars"};
    FMesh& Mesh = Glasses.Body;
    for (const double Side : {-1, 1})
    {
        // The eyepieces sit closer together than the objectives, 3.2 against 5 from the middle,
        // and the housing from 1.6 to 7.2 covers the step between them.
        const FVector Eyepiece(0, 3.2 * Side, 0.6), Objective(0, 5 * Side, 0);
        Mesh.Use(Bakelite).Lathe(Eyepiece, {1, 0, 0}, {{-6.5, 1.8}, {-5.5, 1.8}, {-5.3, 1.4}, {-3, 1.5}});
        Mesh.Use(OliveDrab).Box({-3, 1.6 * Side, -2.3}, {3, 7.2 * Side, 2.5}, 1);
        Mesh.Use(Blackened).Lathe(Objective, {1, 0, 0}, {{3, 2.1}, {8, 2.4}, {8, 2.65}, {9.5, 2.65}});
        Mesh.Use(Lens)
            .Rod(Eyepiece - FVector(6.55, 0, 0), Eyepiece, 1.2)
            .Rod(Objective + FVector(9, 0, 0), Objective + FVector(9.55, 0, 0), 2.1);
    }
    Mesh.Use(Brass).Rod({-4.5, 0, 1}, {3.5, 0, 1}, 0.7).Use(Blackened).Box({-2.5, -2, 0.4}, {2.5, 2, 1.2});
    Glasses.Carry = ECarry::Binoculars;
    Glasses.RightHand = FHandPose::Holding({4.5, 5.8, -0.5}, {-1, 0, 0.2}, {0.2, 0.1, 1}, Cradle);
    Glasses.LeftHand = FHandPose::Holding({4.5, -5.8, -0.5}, {-1, 0, 0.2}, {0.2, -0.1, 1}, Cradle);
    Glasses.AimingEye = {-16, 0, 0.6};
    return Glasses;
}

// The shield has a window, and the sights stand beside the tube, in line with it.
FWeapon Panzerschreck()
{
    constexpr FPaint Sand{0x8c8055};
    constexpr double SightY = -9, SightZ = 3.5, ShieldX = 26;
    FWeapon Launcher{"Panzerschreck", "panzerschreck"};
    FMesh& Mesh = Launcher.Body;
    Mesh.Use(Sand).Smooth(40).Pipe({-75, 0, 0}, {78, 0, 0}, 4.6, 0.35, 14).Smooth(0);
    // A dark core that keeps one from looking through the tube. It stops 15 short of the rear and
    // 10 short of the front, so both ends still look hollow.
    Mesh.Use(Opening).Rod({-60, 0, 0}, {68, 0, 0}, 4.3, -1, 14);
    // The bands at both ends are wider, 5.8 against 4.95, and form the flared rims.
    for (const double X : {-76, -40, -12, 12, 50, 76})
        Mesh.Use(OliveDrab).Pipe({X, 0, 0}, {X + 2.4, 0, 0}, std::abs(X) > 70 ? 5.8 : 4.95, 1.3, 14);
    Mesh.Use(Walnut).Slab({{-32, -4}, {-33, -13}, {-29, -13}, {-26, -7}, {-16, -6.5}, {-15, -4}}, 3.4, 0.6);
    Mesh.Use(Blued).Box({-9, -1.2, -6}, {20, 1.2, -4}, 0.3).Rod({17, 0, -5}, {18.5, 0, -16}, 1.5);
    AddPistolGrip(Launcher, Walnut, -6);
    // The fist lies on the slanted front grip, which passes through X 17.8 at Z -11.
    Launcher.LeftHand = FHandPose::Holding({17.8, 0, -11}, {-0.1, 0, 1}, {1, 0.5, 0}, Clench);

    // Four plates leave a window around the line of sight, from Y -13.4 to -4.6 and from Z -0.1 to
    // 7.1. Their edges come from SightY and SightZ, so the window moves along with the sights.
    Mesh.Use(Sand)
        .Box({ShieldX, -19, -14}, {ShieldX + 0.5, 3, SightZ - 3.6})
        .Box({ShieldX, -19, SightZ + 3.6}, {ShieldX + 0.5, 3, 11});
    Mesh.Box({ShieldX, -19, SightZ - 3.6}, {ShieldX + 0.5, SightY - 4.4, SightZ + 3.6});
    Mesh.Box({ShieldX, SightY + 4.4, SightZ - 3.6}, {ShieldX + 0.5, 3, SightZ + 3.6});
    Launcher.AimingEye = {-14, SightY, SightZ};
    // Arms that carry the sights. They end at Y -3, inside the tube, and their tops at 1.6 lie
    // just above the base of the sights at 1.5, so nothing floats.
    for (const double X : {10, 58})
        Mesh.Use(Blued).Box({X - 0.5, SightY - 0.8, SightZ - 2.6}, {X + 1, -3, SightZ - 1.9});
    AddNotchSight(Launcher, 10, SightZ - 2);
    AddFrontSight(Launcher, 58, SightZ - 2, EGuard::None);

    Launcher.Carry = ECarry::Tube;
    // The hand has a pose, but no magazine is modelled here, so BuildWeapons writes no separate
    // mesh for it.
    Launcher.LoadingHand = FHandPose::Holding({-14, -3, -9}, {1, 0, 0}, {0, 1, 0.5}, Cradle);
    Launcher.Kick = 3;
    return Launcher;
}
} // namespace

void AddSidearms(std::vector<FWeapon>& Weapons)
{
    for (const auto Model : {Colt, Tokarev, Knife, Binoculars, Panzerschreck})
        Weapons.push_back(Model());
}

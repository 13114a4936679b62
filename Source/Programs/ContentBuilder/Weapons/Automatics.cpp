/*
 * Models seven automatic weapons as meshes with hand poses, sights and loading data. X runs along
 * the bore towards the muzzle, Y sideways with the left negative, and Z up from the bore axis.
 * Each builder starts an FWeapon, adds shapes to its body through the Gunsmith helpers and returns
 * it; the paint set by Use stays in force for the shapes that follow. AimingEye has to be set
 * before the sight helpers run, since they take their height and width from it. AddAutomatics runs
 * the builders in order and appends the results.
 */
#include "Weapons/Gunsmith.h"

using namespace Gunsmith;

namespace
{
void AddCoolingFins(FMesh& Mesh, double FromX, int32 Count, double Radius)
{
    // The fins are full discs threaded on the bore axis and simply overlap the barrel. They are
    // 0.35 thick and 0.8 apart, so the sixteen on the Thompson run from 17.2 to 29.55.
    for (int32 I = 0; I < Count; ++I)
        Mesh.Use(Blued).Rod({FromX + 0.8 * I, 0, 0}, {FromX + 0.8 * I + 0.35, 0, 0}, Radius, -1, 10);
}

// The legs run from the hinge to the feet, spreading from 1 to 2.2 off the centre line and
// dropping by 1.5. A FootX smaller than HingeX folds them back towards the shooter, as with 77 and
// 50 on the BAR.
void AddFoldedBipod(FMesh& Mesh, double HingeX, double FootX, double Z)
{
    for (const double Y : {-1, 1})
        Mesh.Use(Blackened)
            .Rod({HingeX, Y, Z}, {FootX, Y * 2.2, Z - 1.5}, 0.5, 0.4, 6)
            .Box({FootX - 0.6, Y * 1.2, Z - 3.2}, {FootX, Y * 3.2, Z - 0.8});
    // The top is a fixed 0.4 rather than relative to Z, so the bracket reaches the bore axis
    // however low the legs hang. It takes the paint left by the loop.
    Mesh.Box({HingeX - 1, -1.5, Z - 0.8}, {HingeX + 1.5, 1.5, 0.4}, 0.3);
}

// A drum whose axis lies along the bore.
void AddDrum(FWeapon& Gun, const FPaint& Paint, const FVector& Center, double Radius, double Depth)
{
    const double Half = Depth / 2;
    // Points are distance along the axis and radius, from the rear face to the front. The rear
    // face gets a raised hub and a ridge near the rim. Radius has to stay above 3.2, or the face
    // would turn back inside the hub's 1.6.
    Gun.Magazine.Use(Paint).Lathe(Center, {1, 0, 0},
                                  {{-Half - 0.4, 1.2},
                                   {-Half, 1.6},
                                   {-Half, Radius - 1.6},
                                   {-Half - 0.25, Radius - 1.3},
                                   {-Half, Radius - 0.6},
                                   {-Half + 0.6, Radius},
                                   {Half - 0.6, Radius},
                                   {Half, Radius - 0.6}},
                                  16);
    // The hand takes the left side, 1.5 inside the rim and 2 below the centre; for the PPSh drum
    // that is (13.5, -5.9, -10.6).
    Gun.LoadingHand = FHandPose::Holding(Center + FVector(0, 1.5 - Radius, -2), {0, -0.3, 1}, {1, 0.5, 0}, Cradle);
}

FWeapon Thompson()
{
    FWeapon Gun{"SMG", "thompson"};
    FMesh& Mesh = Gun.Body;
    // These profiles continue the common butt, which the final 1 shifts back and down, so its last
    // section lies at -13.5, behind the first one given here.
    AddStock(Mesh, Walnut, {{-11, -3.2, -7.4, 1.6}, {-8.5, -2.6, -4.4, 1.5}}, 1);
    Mesh.Use(Blued).Slab({{-11, -1.8}, {-11, 0.9}, {-9.8, 1.7}, {15, 1.7}, {16.5, 1}, {16.5, -1.8}}, 3.6, 0.4);
    Mesh.Use(Blackened).Slab({{-11, -1.8}, {-11, -3.2}, {-7, -3.9}, {7, -3.9}, {8, -1.8}}, 3.1, 0.25);
    // Nothing is cut out of the receiver: openings are dark boxes standing 0.03 proud of it, 1.73
    // against a top of 1.7 and 1.83 against a side of 1.8. Flush faces would flicker, so move both
    // together.
    Mesh.Use(Opening).Box({-3, -0.25, 1}, {9, 0.25, 1.73}).Box({8.5, 0.6, -0.4}, {13, 1.83, 1});
    Mesh.Use(BrightSteel).Box({-6, -1.8, -3.1}, {-4, 0, -2.6}, 0.1).Box({-2, -1.8, -3.1}, {0, 0, -2.6}, 0.1);
    AddPin(Mesh, 4, -2.8, 1.6);
    AddHandle(Gun, {6, 1, 0.3}, {6, 3, 0.3});
    AddPistolGrip(Gun, Walnut, -3.9);
    AddBarrel(Mesh, Blued, {{16, 1}, {42, 0.78}, {42, 1.15}, {47, 1.15}, {48, 0.85}});
    AddCoolingFins(Mesh, 17.2, 16, 1.45);
    AddBody(Mesh, Walnut,
            {{17, -1.3, -4.6, 1.9}, {19, -1.1, -5.1, 2.15}, {33, -1.1, -4.8, 2.1}, {35.5, -1.2, -3.6, 1.7}}, 0.45);
    HoldForeEnd(Gun, 25, -3.6);
    AddBoxMagazine(Gun, {10.6, -1.5}, 4.2, 19);
    Gun.AimingEye = {-26, 0, 3.3};
    AddPeepSight(Gun, -8, 1.7);
    AddFrontSight(Gun, 45, 1.1, EGuard::None);
    return Gun;
}

FWeapon Mp40()
{
    FWeapon Gun{"MP40", "mp40"};
    FMesh& Mesh = Gun.Body;
    // Two points with the same X and different radii make a square step, as at 22, where the tube
    // drops from 1.75 to 1.45.
    AddBarrel(Mesh, Blued,
              {{-11, 1}, {-10, 1.75}, {22, 1.75}, {22, 1.45}, {25, 1.45}, {25.5, 0.85}, {45, 0.78}, {45, 1}, {47, 1}});
    AddBody(Mesh, Bakelite,
            {{-10.5, -0.4, -3, 1.8}, {-8, -0.3, -3.9, 2.15}, {11, -0.3, -3.9, 2.15}, {14, -0.4, -2.8, 1.9}}, 0.5);
    Mesh.Use(Opening).Box({-3, -1.78, 0}, {13, 0, 0.5}).Use(Blued).Box({14.5, -1.6, -6.5}, {19.5, 1.6, -1}, 0.3);
    for (const double Z : {-3.0, -4.0, -5.0})
        Mesh.Use(Blackened).Box({15, -1.72, Z}, {19, 1.72, Z + 0.4});
    Mesh.Slab({{26, -0.8}, {26, -2}, {40, -1.9}, {42, -3}, {42.6, -0.8}}, 0.8);
    // Each arm narrows towards the rear, and its wire ends on the centre line at (-33, 0, -14),
    // where the two halves meet to close the butt.
    for (const double Y : {-1.9, 1.9})
        Mesh.Use(Blued)
            .Rod({-9, Y, -2.6}, {-33, Y * 0.6, -5}, 0.42, -1, 6)
            .Wire({{-33, Y * 0.6, -4}, {-33.6, Y, -9}, {-33, 0, -14}}, 0.42);
    Mesh.Rod({-9, -2.5, -2.6}, {-9, 2.5, -2.6}, 1.1);
    AddHandle(Gun, {10, -1, 0.25}, {10, -3.1, 0.25});
    AddPistolGrip(Gun, Bakelite, -3.9);
    AddBoxMagazine(Gun, {17, -2}, 3.7, 24);
    // The left hand holds the magazine housing, so there is no call to HoldForeEnd. The loading
    // hand is then lowered by 2 from where AddBoxMagazine put it, which must therefore run first.
    Gun.LeftHand = FHandPose::Holding({17, 0, -7.5}, {0.15, 0, 1}, {1, 0.6, 0}, Clench);
    Gun.LoadingHand = Gun.LoadingHand.Moved({0, 0, -2});
    Gun.AimingEye = {-27, 0, 3.2};
    AddNotchSight(Gun, 0, 1.6);
    AddFrontSight(Gun, 43.5, 0.8, EGuard::Hood);
    return Gun;
}

FWeapon Ppsh()
{
    FWeapon Gun{"PPSh", "ppsh"};
    FMesh& Mesh = Gun.Body;
    AddStock(
        Mesh, Birch,
        {{-8, -2.5, -7, 1.6}, {-4, -1, -5.3, 1.9}, {0, -0.6, -4.8, 2.15}, {8, -0.6, -4.4, 2.1}, {9.6, -0.6, -3, 1.9}});
    // Places the right hand on the stock and adds the trigger too, so this weapon needs no
    // AddPistolGrip.
    HoldByWrist(Gun);
    AddBody(Mesh, Blued, {{-5.5, 0.3, -1.5, 1.2}, {-4, 1.75, -1.5, 1.7}, {21, 1.75, -2.2, 1.75}}, 0.4);
    AddBarrel(Mesh, Blued, {{21, 1.7}, {48, 1.7}});
    AddVents(Mesh, 22.5, 44, 3, 1.7, 0.72);
    // The front edge slants, reaching 50.5 at the top but only 48.5 at the bottom.
    Mesh.Use(Blued).Slab({{47, -1.6}, {47, 1.6}, {50.5, 1.6}, {48.5, -1.6}}, 2.6, 0.3);
    Mesh.Use(Opening).Box({13, -0.7, 1}, {17, 0.7, 1.78});
    AddPin(Mesh, 19.5, -1.2, 1.7);
    AddHandle(Gun, {8, 1, 0}, {8, 3.1, 0});
    AddDrum(Gun, Blued, {13.5, 0, -8.6}, 7.4, 4.8);
    HoldForeEnd(Gun, 25, -1.9);
    Gun.AimingEye = {-21, 0, 3.2};
    AddNotchSight(Gun, 4, 1.6);
    AddFrontSight(Gun, 45.5, 1.6, EGuard::Hood);
    return Gun;
}

FWeapon Sten()
{
    FWeapon Gun{"Sten", "sten"};
    FMesh& Mesh = Gun.Body;
    AddBarrel(Mesh, Parkerized,
              {{-9, 1.2}, {-8.5, 1.75}, {17, 1.75}, {17, 2}, {23, 2}, {23, 1.65}, {33, 1.65}, {33, 0.8}, {43, 0.75}});
    AddVents(Mesh, 24.5, 33, 3, 1.65, 0.4);
    Mesh.Use(Blackened)
        .Slab({{-8, -1}, {-8, -3.6}, {7, -3.9}, {11, -1}}, 2.6, 0.3)
        .Use(Opening)
        .Box({-3, 0, -0.1}, {12, 1.78, 0.45});
    Mesh.Use(Parkerized).Rod({-8, 0, -2}, {-33, 0, -4}, 1).Box({-33.6, -1.7, -13.5}, {-32.8, 1.7, -2.5}, 0.2);
    Mesh.Rod({-9, 0, -12.5}, {-33, 0, -11}, 0.45, -1, 6).Box({17.5, -7, -1.5}, {22.5, -1, 1.5}, 0.25);
    AddPin(Mesh, 3, -2.6, 1.4);
    AddHandle(Gun, {8, 1, 0.2}, {8, 3.2, 0.4});
    AddPistolGrip(Gun, Walnut, -3.8);
    HoldForeEnd(Gun, 28, -1.9);

    AddBoxMagazine(Gun, {20, -2}, 3.7, 22);
    // The magazine is built hanging down like the others, then rolled a quarter turn about the
    // bore so that down becomes left.
    const FTransform ToLeftSide(FRotator(0, 0, 90), {});
    Gun.Magazine = FMesh().Append(Gun.Magazine, ToLeftSide);
    // A magazine on the left leaves to the left. This and the loading hand replace what suits a
    // hanging magazine, so they have to follow AddBoxMagazine, which sets LoadingHand itself.
    Gun.MagazineOut = {0, -1, 0};
    Gun.LoadingHand = FHandPose::Holding({20, -15, 0}, {0, 1, 0}, {1, 0, 0.4}, Clench);
    Gun.AimingEye = {-25, 0, 3.2};
    AddPeepSight(Gun, -7, 1.7);
    AddFrontSight(Gun, 21.5, 1.9, EGuard::None);
    return Gun;
}

FWeapon Stg44()
{
    FWeapon Gun{"STG44", "mp44"};
    FMesh& Mesh = Gun.Body;
    AddBody(Mesh, Beech, {{-34, 0.2, -11.5, 2}, {-24, 0.8, -8, 2}, {-16, 1, -4, 1.8}, {-11, 1.2, -3, 1.7}});
    AddBody(Mesh, Blued, {{-11.5, 1.3, -3.2, 1.85}, {-8, 2.9, -3.4, 1.75}, {22, 2.9, -2.4, 1.7}}, 0.4);
    Mesh.Use(Blackened).Box({-8, -1.6, -4.2}, {7, 1.6, -1}, 0.3).Box({-6, -1.9, -0.5}, {20, 1.9, 0.1}, 0.15);
    Mesh.Use(Blued).Box({7.5, -1.7, -6}, {15, 1.7, -1}, 0.3).Use(Opening).Box({4, -1.74, 1.2}, {19, 0, 1.65});
    AddPin(Mesh, -9.5, -1.8, 1.85);
    AddPin(Mesh, 5, -3, 1.65);
    AddBody(Mesh, Blackened, {{22, 1.6, -2.8, 2}, {37, 1.6, -2.4, 1.9}}, 0.4);
    // One box goes right through the handguard and shows on both sides, since 2.02 exceeds its
    // half width of 2 at the widest.
    for (const double X : {24, 27, 30, 33})
        Mesh.Use(Opening).Box({X, -2.02, -0.3}, {X + 1.8, 2.02, 0.4});
    // A second tube parallel to the barrel, its axis 2 above the bore; the BAR has one 2.4 below.
    AddBarrel(Mesh, Blued, {{22, 1}, {45, 1}, {45, 0.35}, {50, 0.3}}, 0, 2);
    AddBarrel(Mesh, Blued, {{36, 0.85}, {56, 0.78}, {56, 1}, {58.5, 1}});
    AddBand(Mesh, 42, 3.1, -1.1, 1.15, 2.2);
    AddHandle(Gun, {16, -1, 1.4}, {16, -3.3, 1.4});
    AddPistolGrip(Gun, Beech, -4.1);
    HoldForeEnd(Gun, 28, -1.4);
    // The last argument bends the magazine, carrying its foot 6.5 forward of its top.
    AddBoxMagazine(Gun, {11, -2.5}, 6.2, 22, 6.5);
    Gun.AimingEye = {-24, 0, 4.9};
    AddTangentSight(Gun, 10, 2.9);
    AddFrontSight(Gun, 54, 0.8, EGuard::Hood);
    return Gun;
}

FWeapon Bar()
{
    FWeapon Gun{"BAR", "bar"};
    FMesh& Mesh = Gun.Body;
    AddStock(Mesh, Walnut, {{-8, -2.2, -7, 1.7}, {-4, -0.4, -5.2, 1.9}});
    HoldByWrist(Gun);
    Mesh.Use(Parkerized)
        .Slab({{-4.5, -4.8}, {-4.5, 0.8}, {-3, 1.9}, {10, 1.9}, {12, 2.4}, {19, 2.4}, {22, 1.5}, {22, -4.4}}, 4, 0.45);
    Mesh.Use(Opening).Box({0, -2.03, -1.5}, {17, 0, -1}).Box({9, 0, -0.4}, {17, 2.03, 1.3});
    AddPin(Mesh, -2, -3.2, 2);
    AddPin(Mesh, 20, -3, 2);
    AddHandle(Gun, {15, -1.5, -1.25}, {15, -3.4, -1.25});
    AddBody(Mesh, Walnut, {{22, 0.2, -5, 2.4}, {25, 0.3, -5.3, 2.6}, {42, 0, -4.4, 2.2}, {44, -0.5, -3.8, 1.7}}, 0.4);
    AddBarrel(Mesh, Parkerized, {{22, 1.35}, {45, 1}, {76, 0.85}, {76, 1.15}, {84, 1.15}});
    AddBarrel(Mesh, Blued, {{43, 0.95}, {62, 0.95}, {64, 0.6}}, 0, -2.4);
    AddBand(Mesh, 58, 1.2, -3.5, 1.2, 2.2);
    AddFoldedBipod(Mesh, 77, 50, -1.8);
    HoldForeEnd(Gun, 28, -3.6);
    AddBoxMagazine(Gun, {11.5, -3}, 8.6, 11);
    Gun.AimingEye = {-19, 0, 3.7};
    AddPeepSight(Gun, -1.4, 1.9);
    AddFrontSight(Gun, 73, 0.8, EGuard::Hood);
    Gun.Kick = 1.5;
    return Gun;
}

FWeapon Mg42()
{
    FWeapon Gun{"MG42", "mg42"};
    FMesh& Mesh = Gun.Body;
    Mesh.Use(Bakelite).Slab(
        {{-15, 1.4}, {-22, 0.6}, {-31, 2}, {-33, 1.5}, {-32, -4}, {-33.5, -10}, {-30, -10}, {-24, -4.5}, {-15, -3}},
        3.8, 0.9);
    Mesh.Use(Blued).Box({-15, -2.2, -3.6}, {26, 2.2, 1.6}, 0.5).Box({26, -2.2, -2.4}, {68, 2.2, 2}, 0.8);
    Mesh.Use(Blackened)
        .Slab({{-5, 1.5}, {-4, 3}, {7, 3}, {9, 3.5}, {19, 3.5}, {21, 1.5}}, 4.2, 0.5)
        .Box({9, -3.6, 1}, {18, 3.4, 2.9}, 0.4);
    // One loop makes two unrelated rows of six: the openings in the barrel jacket and the
    // cartridges of the belt.
    for (int32 I = 0; I < 6; ++I)
    {
        const double X = 29 + 6.3 * I;
        // The first box shows on both sides of the jacket, the second on its top and bottom. The
        // last pair ends at 64.7, short of the jacket's end at 68.
        Mesh.Use(Opening).Box({X, -2.24, -1}, {X + 4.2, 2.24, 0.7}, 0.03).Box({X, -0.6, -2.43}, {X + 4.2, 0.6, 2.03});
        // The belt moves left for three steps, then min holds Y at -6.1 while the square term
        // keeps pulling it down: Z goes from 1.6 to -3.9, which ends inside the drum. The rounds
        // go into Magazine, not Body, so they belong to the same mesh as the drum.
        AddCartridge(Gun.Magazine, {9.6, -3.4 - 0.9 * std::min(I, 3), 1.6 - 0.22 * I * I}, 8);
    }
    AddPin(Mesh, -11, -1, 2.2);
    AddPin(Mesh, 23, -1, 2.2);
    AddBarrel(Mesh, Blackened, {{68, 1.7}, {74, 1.7}, {75, 1}, {80, 1.9}});
    AddFoldedBipod(Mesh, 64, 38, -3);
    AddHandle(Gun, {6, 2, -1.5}, {6, 4.5, -1.5});
    AddPistolGrip(Gun, Bakelite, -3.6);
    HoldForeEnd(Gun, 30, -1.4);
    AddDrum(Gun, OliveDrab, {13.5, -7.6, -7}, 5.8, 9.5);
    // The drum hangs low on the left, so it comes away along that diagonal.
    Gun.MagazineOut = {0, -0.7, -0.7};
    Gun.AimingEye = {-23, 0, 5.4};
    AddTangentSight(Gun, 22, 2);
    AddFrontSight(Gun, 66, 2, EGuard::None);
    Gun.Kick = 1.3;
    return Gun;
}
} // namespace

void AddAutomatics(std::vector<FWeapon>& Weapons)
{
    // The builders share one signature, so the list becomes an array of function pointers. Its
    // order is the order in which the weapons are appended.
    for (const auto Model : {Thompson, Mp40, Ppsh, Sten, Stg44, Bar, Mg42})
        Weapons.push_back(Model());
}

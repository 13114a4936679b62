#pragma once

#include "Weapons/Weapons.h"

// The parts that weapons share, in bore space.

constexpr FPaint Walnut{0x62402a, EFinish::Wood, 0.13f};
constexpr FPaint Beech{0x7d5836, EFinish::Wood, 0.13f};
constexpr FPaint Birch{0x70412c, EFinish::Wood, 0.13f};
constexpr FPaint Bakelite{0x452a1e, EFinish::Wood};
constexpr FPaint Blued{0x41464e, EFinish::Metal};
constexpr FPaint Parkerized{0x515552, EFinish::Metal};
constexpr FPaint Blackened{0x2a2c30, EFinish::Metal};
constexpr FPaint BrightSteel{0x8d9298, EFinish::Metal};
constexpr FPaint Brass{0xbf9a48, EFinish::Metal};
constexpr FPaint Opening{0x0c0c0d, EFinish::Matte, 0};
constexpr FPaint Lens{0x35586a, EFinish::Metal, 0};
constexpr FPaint OliveDrab{0x535b38};

constexpr FHandShape TriggerGrip{62, -4, 0, {0.15, -0.75, -0.62}, {-0.25, -0.1, -0.95}, 76};
constexpr FHandShape Cradle{46, 42, 3, {0.55, -0.35, -0.75}, {0.55, -0.25, -0.8}};
constexpr FHandShape Clench{66, 62, 0, {0.35, -0.75, -0.55}, {-0.25, -0.3, -0.9}};
constexpr FHandShape Pinch{62, 42, 0, {0.3, -0.65, -0.7}, {-0.15, -0.25, -0.95}};

// A cross-section of a stock or a receiver.
struct FProfile
{
    double X, Top, Bottom, HalfWidth;
};

namespace Gunsmith
{
void AddBody(FMesh& Mesh, const FPaint& Paint, const std::vector<FProfile>& Profiles, double Boxiness = 0.3);
// A butt with its plate, running on into the given profiles. Drop lowers it below the bore.
void AddStock(FMesh& Mesh, const FPaint& Wood, const std::vector<FProfile>& Forward, double Drop = 0);
// Points are (X, radius).
void AddBarrel(FMesh& Mesh, const FPaint& Paint, const std::vector<FVector2D>& Points, double Y = 0, double Z = 0);
void AddBand(FMesh& Mesh, double X, double Top, double Bottom, double HalfWidth, double Length = 1.4);
void AddTrigger(FMesh& Mesh, double Z);
// Dark slots on both sides and on top of a jacket around the bore.
void AddVents(FMesh& Mesh, double FromX, double ToX, int32 Count, double Radius, double Fill = 0.6, double Z = 0);
// A pin or screw that shows on both sides.
void AddPin(FMesh& Mesh, double X, double Z, double HalfWidth);
void AddCartridge(FMesh& Mesh, const FVector& Base, double Length);
void AddShotShell(FMesh& Mesh, const FVector& Base);

// The sights stand on BaseZ and reach the line of sight, which the weapon's AimingEye gives.
void AddNotchSight(FWeapon& Weapon, double X, double BaseZ);
void AddTangentSight(FWeapon& Weapon, double X, double BaseZ);
void AddPeepSight(FWeapon& Weapon, double X, double BaseZ);

enum class EGuard
{
    None,
    Ears,
    Hood,
};
void AddFrontSight(FWeapon& Weapon, double X, double BaseZ, EGuard Guard);

// Each also puts a hand there.
void AddPistolGrip(FWeapon& Weapon, const FPaint& Paint, double TopZ);
void HoldByWrist(FWeapon& Weapon);
void HoldForeEnd(FWeapon& Weapon, double X, double Z);
// A magazine that hangs from Top, its lower end swept forwards by Curve.
void AddBoxMagazine(FWeapon& Weapon, const FVector2D& Top, double Depth, double Length, double Curve = 0);
// Rounds that are pressed into the top of the receiver at X.
void AddClip(FWeapon& Weapon, double X, int32 Rounds);
void AddHandle(FWeapon& Weapon, const FVector& Root, const FVector& Knob);
} // namespace Gunsmith

void AddRifles(std::vector<FWeapon>& Weapons);
void AddAutomatics(std::vector<FWeapon>& Weapons);
void AddSidearms(std::vector<FWeapon>& Weapons);

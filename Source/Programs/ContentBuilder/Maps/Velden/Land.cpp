#include "Maps/Format/Gameplay.h"
#include "Maps/Velden/Velden.h"

namespace
{
const FPath Stream = {{-40000, -9000}, {-9000, -4200}, {-4600, -3300}, {-2600, -3500},
                      {-900, -3000},   {2600, -3000},  {4400, -3500},  {9000, -3300}};
constexpr double StreamBedZ = -115;

FGround DescribeGround()
{
    return {.HalfSize = {5400, 4600},
            .Height = GetVeldenHeight,
            .Patches = {
                {Cobbles, Area({-1150, -1350}, {1500, 1350}, 40)},
                {Mud, Strip(Stream, 620, 50)},
            }};
}
} // namespace

double GetVeldenHeight(const FVector2D& Point)
{
    const double Outside = DistanceToRectangle(Point, -VeldenHalfSize, VeldenHalfSize);
    const double Hills = FMath::SmoothStep(500, 26000, Outside) * (3600 + 2200 * Undulation(Point, 11000)) +
                         FMath::SmoothStep(300, 5000, Outside) * (260 + 240 * Undulation(Point, 3700));
    const double FromStream = DistanceToPath(Point, Stream);
    return Hills * FMath::SmoothStep(300, 2500, FromStream + std::max(Outside - 4000, 0.0)) +
           StreamBedZ * FMath::MapRangeClamped(130, 400, 1, 0, FromStream);
}

void AddVeldenLand(const FSite& Map)
{
    const FGround Ground = DescribeGround();
    AddGround(Map, Ground);
    AddCountryside(Map, Ground, {FarGrass, FarGrass, FarGrass, FarCrop, FarCrop, FarSoil});
    AddMapBounds(Map, VeldenHalfSize);
}

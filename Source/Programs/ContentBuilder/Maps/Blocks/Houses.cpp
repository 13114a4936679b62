#include "Maps/Blocks/Houses.h"

#include "Maps/Blocks/Climbs.h"
#include "Maps/Blocks/Roofs.h"

namespace
{
constexpr double GroundFloorCm = 4;
constexpr double SlabCm = 20;
constexpr double HalfRun = StoreyCm * StairGoing / 2;

FVector2D InnerHalfSize(const FHouse& House)
{
    return {House.Depth / 2 - WallThicknessCm, House.Width / 2 - WallThicknessCm};
}

// With the stairs that lead up to it.
void AddUpperFloor(const FSite& Site, const FHouse& House, ESurface Surface)
{
    const auto [X, Y] = InnerHalfSize(House);
    const double WellX = -X + StairWidthCm, WellY = -HalfRun + 40;
    AddStairs(Site.Up(-StoreyCm).At(-X + StairWidthCm / 2, -HalfRun, 90), StoreyCm, House.Floors);
    Site.Box(Surface, {WellX, -Y, -SlabCm}, {X, Y, 0});
    Site.Box(Surface, {-X, -Y, -SlabCm}, {WellX, WellY, 0});
    Site.Box(Surface, {-X, HalfRun, -SlabCm}, {WellX, Y, 0});
    // It overhangs the well a little: on a ledge before it, whoever comes down would walk on into the flight above.
    AddRailing(Site, {WellX + 2, WellY + 30, 0}, {WellX + 2, HalfRun - 60, 0});
    for (const double Share : {-0.55, 0.0, 0.55})
        Site.Bar(Timber, {WellX + 1, Y * Share, -SlabCm - 7}, {X, Y * Share, -SlabCm - 7}, 16);
}

// The band between two storeys.
void AddStringCourse(const FSite& Site, const FHouse& House, ESurface Surface)
{
    for (int32 Side = 0; Side < 4; ++Side)
    {
        const double Out = (Side % 2 ? House.Width : House.Depth) / 2,
                     Half = (Side % 2 ? House.Depth : House.Width) / 2;
        Site.Turned(90 * Side).Bar(Surface, {Out - 2, -Half - 5, -8}, {Out - 2, Half + 5, -8}, 14);
    }
}

void AddRoofOf(const FSite& Site, const FHouse& House)
{
    FRoof Roof{House.Depth, House.Width, House.Covering, House.bShelled, House.bChimney};
    if (House.Roof == ERoofShape::GableToFront)
        std::swap(Roof.Span, Roof.Length);
    else if (House.bChimney && !House.bShelled)
        Roof.Dormers = int32(House.Width / 400);
    AddGabledRoof(Site.Turned(House.Roof == ERoofShape::GableToFront ? 90 : 0), Roof, House.Style);
}
} // namespace

void AddWalls(const FSite& Site, double Depth, double Width, double Height,
              const std::array<std::string_view, 4>& Walls, const FWallStyle& Style)
{
    for (int32 Side = 0; Side < 4; ++Side)
    {
        // The front and the back own the corners.
        const double Length = Side % 2 ? Depth - 2 * WallThicknessCm : Width;
        AddWall(Site.Turned(90 * Side).At((Side % 2 ? Width : Depth) / 2, 0), Length, Height, Walls[Side], Style);
    }
}

void AddHouse(const FSite& Site, const FHouse& House)
{
    const bool bRoofed = House.Roof != ERoofShape::None;
    Site.Block(House.Floors, House.Depth - 8, House.Width - 8, 0, GroundFloorCm);
    for (size_t Level = 0; Level < House.Storeys.size(); ++Level)
    {
        const FStorey& Storey = House.Storeys[Level];
        const FSite Floor = Site.Up(Level * StoreyCm);
        AddWalls(Floor, House.Depth, House.Width, StoreyCm, Storey.Walls, House.Style);
        AddFurniture(Floor.Up(Level == 0 ? GroundFloorCm : 0), Storey.Room, InnerHalfSize(House));
        if (Level == 0)
            continue;
        AddUpperFloor(Floor, House, Storey.Room == ERoom::Terrace ? Concrete : House.Floors);
        AddStringCourse(Floor, House, House.Style.bHalfTimbered ? Timber : House.Style.Dressing);
    }

    const double WholeHeight = (House.Storeys.size() - !bRoofed) * StoreyCm;
    for (const double X : {-1, 1})
        for (const double Y : {-1, 1})
            if (WholeHeight > 0)
                Site.At(X * (House.Depth / 2 - 13), Y * (House.Width / 2 - 13))
                    .Block(House.Style.bHalfTimbered ? Timber : House.Style.Dressing, 32, 32, 0, WholeHeight - 3);
    if (bRoofed)
        AddRoofOf(Site.Up(WholeHeight), House);
}

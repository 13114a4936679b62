/*
 * Lays out the open ground of the quarry: railway, stone blocks, boulders, lamps, trees and
 * vehicles. What goes through Map.World joins the world layer, while the train, the lorry, the gun
 * and the stores go into the dressing layer. The rolling stock fits the track only because both
 * use the same gauge and rail height and both lie on Y 0.
 */
#include "Maps/Blocks/Fittings.h"
#include "Maps/Blocks/Plants.h"
#include "Maps/Blocks/Vehicles.h"
#include "Maps/Blocks/Wreckage.h"
#include "Maps/Format/Gameplay.h"
#include "Maps/Quarwin/Quarwin.h"

namespace
{
constexpr double HalfGauge = 45, RailTop = 14;

// Along X.
void AddRailway(const FSite& Site, double Length)
{
    // With a length of 5400 this lays 64 sleepers, the last at 5385, so its 22 cm width still ends
    // before the rails do.
    for (double X = 30; X < Length; X += 85)
        Site.At(X, 0).Block(Trim, 22, 150, 0, 5);
    for (const double Y : {-HalfGauge, HalfGauge})
        Site.Box(Wire, {0, Y - 3, 0}, {Length, Y + 3, RailTop});
}

void AddUndercarriage(const FSite& Site, double Length)
{
    Site.Block(Black, Length, 110, 38, 56);
    for (const double X : {-Length * 0.28, Length * 0.28})
        for (const double Sign : {-1, 1})
            Site.Rod(Rust, {X, Sign * (HalfGauge - 4), RailTop + 22}, {X, Sign * (HalfGauge + 14), RailTop + 22}, 22,
                     8);
}

void AddTipper(const FSite& Site)
{
    AddUndercarriage(Site, 210);
    // The slab's outline lies in X and Z, so the quarter turn sets the flared section across the
    // track and its 180 cm along it. Its foot at 56 meets the top of the undercarriage.
    Site.Turned(90).Add(Rust, FMesh().Slab({{-22, 56}, {22, 56}, {76, 140}, {-76, 140}}, 180));
    Site.Lump(Rock, {-35, 0, 142}, {52, 55, 30});
    Site.Lump(Snow, {30, 0, 144}, {58, 60, 34});
}

void AddLocomotive(const FSite& Site)
{
    AddUndercarriage(Site, 380);
    Site.Rod(Green, {-50, 0, 112}, {140, 0, 112}, 50, 10);
    Site.Rod(Black, {140, 0, 112}, {176, 0, 112}, 52, 10);
    Site.At(150, 0).Lathe(Black, {{155, 13}, {215, 14}, {250, 26}, {262, 20}});
    Site.At(50, 0).Lathe(Brass, {{155, 21}, {190, 20}, {200, 8}});
    Site.Box(Green, {-180, -72, 56}, {-50, 72, 225});
    Site.Box(Snow, {-194, -82, 225}, {-36, 82, 240});
    Site.Box(Red, {190, -66, 34}, {198, 66, 60});
    Site.Rod(Lamplight, {176, 0, 140}, {188, 0, 140}, 10);
    // The cab is centred on X -115 and measures 65 to the back and 72 to the sides, so 67 and 74
    // hold the windows 2 cm clear of the walls. The front has none, as the boiler joins it there.
    for (const double Yaw : {90, 180, 270})
        Site.At(-115, 0, Yaw).Panel(Black, Yaw == 180 ? 67 : 74, {-42, 150}, {42, 205});
}

// A cut block under a cap of snow, which a player can pull himself onto.
void AddStoneBlock(const FSite& Site, double SizeX, double SizeY)
{
    constexpr double Height = 125, Lip = 10;
    Site.Block(Rock, SizeX, SizeY, 0, Height - 8);
    Site.Add(Snow, FMesh().Box({-SizeX / 2 - 2, -SizeY / 2 - 2, Height - 8}, {SizeX / 2 + 2, SizeY / 2 + 2, Height}));
    for (int32 Side = 0; Side < 4; ++Side)
    {
        // Each turn brings another side round to +X, so the two sizes swap on odd sides. For a
        // block of 300 by 320, side 0 has Out 150 and Half 160, and its volume spans X 140 to 152
        // and Z 105 to 125. The 2 cm matches the overhang of the snow cap.
        const double Out = (Side % 2 ? SizeY : SizeX) / 2, Half = (Side % 2 ? SizeX : SizeY) / 2;
        AddMantleVolume(Site.Turned(90 * Side), {{Out - Lip, -Half, Height - 20}, {Out + 2, Half, Height}}, false);
    }
}

void AddStoneYard(const FSite& Map)
{
    AddStoneBlock(Map.At(450, -650), 300, 320);
    AddStoneBlock(Map.At(-900, -500), 340, 280);
    AddStoneBlock(Map.At(-1150, 1150), 280, 360);
    AddStoneBlock(Map.At(1250, -1650), 320, 300);
    AddStoneBlock(Map.At(1100, 2050), 280, 280);
    AddStoneBlock(Map.At({2650, -150, QuarwinBenchZ}), 300, 280);
    for (const FVector2D& At :
         FPath{{1800, -1050}, {1830, 150}, {-1150, -2600}, {-1450, 2620}, {-2950, 2500}, {-2950, -2550}, {450, 2620}})
    {
        Planted(Map, GetQuarwinHeight, At).Lump(Rock, {0, 0, 50}, {150, 120, 130});
        Planted(Map, GetQuarwinHeight, At).Lump(Drift, {70, 0, 0}, {190, 170, 50});
    }
}
} // namespace

void AddQuarwinYard(const FQuarwinLayers& Map)
{
    AddStoneYard(Map.World);
    AddRailway(Map.World.At(-4200, 0), 5400);
    AddBrazier(Map.World.At(-1350, -950));
    AddBrazier(Map.World.At({2450, 2000, QuarwinBenchZ}));
    AddTelegraphLine(Map.World, {{-4600, 480}, {-3000, 480}, {-1500, 480}, {100, 300}}, GetQuarwinHeight);
    for (const FVector2D& At : FPath{{-2600, 800}, {-100, 1250}, {-700, -1100}})
        AddStreetLamp(Map.World.At(At.X, At.Y));
    for (const FVector2D& At : FPath{{-2950, 1050}, {-850, -2450}, {-2800, -2250}})
        AddFir(Planted(Map.World, GetQuarwinHeight, At), true);

    const FSite& Props = Map.Dressing;
    // The engine covers X -1690 to -1310 and the next two tippers start at -1295 and -1075, which
    // leaves gaps of 15 and 10 cm. A longer undercarriage would run them into each other.
    AddLocomotive(Props.At(-1500, 0, 180));
    for (const double X : {-1190, -970, 150, 950})
        AddTipper(Props.At(X, 0));
    AddLorry(Props.At(-550, 1000, 35), Blue);
    AddStores(Props.At(-2980, -620));
    AddStores(Props.At(1500, 1300, 70));
    AddStores(Props.At({3020, -1950, QuarwinBenchZ}));
    AddLogPile(Props.At(650, -1950, 10), 380, 3);
    AddFieldGun(Props.At({2300, 150, QuarwinBenchZ}, {0, 185, 0}));
}

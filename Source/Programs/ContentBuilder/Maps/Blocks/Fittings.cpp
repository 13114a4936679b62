#include "Maps/Blocks/Fittings.h"

#include "Maps/Blocks/Furniture.h"
#include "Maps/Blocks/Roofs.h"
#include "Maps/Format/Gameplay.h"

namespace
{
void AddTrapdoor(const FSite& Site)
{
    Site.Block(Timber, 116, 116, 0, 8);
    Site.Block(Black, 92, 92, 0, 10);
    for (const double X : {-10, 20})
        Site.Bar(Planks, {X, -44, 10}, {X, 44, 10}, 6, 3);
    Site.At({-54, 0, 8}, {8, 0, 0}).Sheet(Trim, {{0, -48, 0}, {0, 48, 0}, {0, 48, 92}, {0, -48, 92}});
}
} // namespace

void AddStreetLamp(const FSite& Site)
{
    Site.Lathe(Black, {{0, 13}, {70, 10}, {85, 5}, {320, 4}}, 5);
    Site.Lathe(Lamplight, {{320, 8}, {360, 15}}, 4);
    Site.Lathe(Black, {{360, 20}, {384, 1}}, 4);
}

void AddTelegraphLine(const FSite& Site, const FPath& Poles, const FField& Ground)
{
    constexpr double Height = 640, Sag = 55;
    const FVector2D Run = Poles.back() - Poles.front();
    const FVector Arm = FVector(-Run.Y, Run.X, 0).GetSafeNormal() * 55;
    const auto Top = [&](size_t I) { return FVector(Poles[I].X, Poles[I].Y, Ground(Poles[I]) + Height); };
    for (size_t I = 0; I < Poles.size(); ++I)
    {
        Site.Rod(Bark, Top(I) - FVector(0, 0, Height + 30), Top(I) + FVector(0, 0, 40), 10, 5);
        Site.Rod(Trim, Top(I) - Arm * 1.2, Top(I) + Arm * 1.2, 5, 4);
        for (int32 Third = 0; I > 0 && Third < 3; ++Third)
        {
            const auto At = [&](int32 N) {
                return FMath::Lerp(Top(I - 1), Top(I), N / 3.0) - FVector(0, 0, N % 3 ? Sag : 0);
            };
            for (const FVector& Side : {Arm, -Arm})
                Site.Bar(Wire, At(Third) + Side, At(Third + 1) + Side, 1.6, 3);
        }
    }
}

void AddAwning(const FSite& Site, double Width, ESurface Stripes)
{
    constexpr double Reach = 130, Drop = 45;
    const int32 Count = int32(Width / 70) * 2 + 1;
    for (int32 I = 0; I < Count; ++I)
    {
        const double From = Width * I / Count - Width / 2, To = From + Width / Count;
        const ESurface Colour = I % 2 ? White : Stripes;
        Site.Sheet(Colour, {{0, From, 0}, {Reach, From, -Drop}, {Reach, To, -Drop}, {0, To, 0}});
        Site.Sheet(Colour, {{Reach, From, -Drop}, {Reach, (From + To) / 2, -Drop - 20}, {Reach, To, -Drop}});
    }
}

void AddHangingSign(const FSite& Site, ESurface Board)
{
    Site.Bar(Wire, {0, 0, 0}, {115, 0, 0}, 4);
    Site.Bar(Wire, {0, 0, 45}, {85, 0, 0}, 3);
    Site.Box(Board, {32, -2, -66}, {108, 2, -3});
    Site.Rod(Brass, {70, -4, -34}, {70, 4, -34}, 19, 6);
}

void AddMarketStall(const FSite& Site, ESurface Stripes)
{
    AddTable(Site.At(20, 0), 80, 220);
    AddAwning(Site.At({-55, 0, 275}), 260, Stripes);
    for (const double Y : {-120, 120})
    {
        Site.Bar(Timber, {-52, Y, 0}, {-52, Y, 272}, 7);
        Site.Bar(Timber, {66, Y, 0}, {66, Y, 231}, 7);
    }
    for (const auto& [Y, Produce] : {std::pair(-68, Red), {0, Green}, {68, Yellow}})
    {
        Site.At({20, double(Y), 76}).Block(Floorboards, 50, 56, 0, 14);
        Site.Lump(Produce, {20, double(Y), 90}, {24, 26, 12});
    }
}

void AddShed(const FSite& Site, double Depth, double Width, ESurface Covering)
{
    constexpr double Low = 230, Rise = 70;
    const double X = Depth / 2, Y = Width / 2;
    Site.Box(BarnBoards, {-X, -Y, 0}, {-X + 8, Y, Low + 8});
    AddPentRoof(Site.At({X + 30, 0, Low}, {0, 180, 0}), Depth + 60, Width + 50, Rise, Covering);
    for (const double Side : {-Y + 10, 0.0, Y - 10})
        Site.Bar(Timber, {X - 10, Side, 0}, {X - 10, Side, Low + Rise - 6}, 15);
}

void AddLogPile(const FSite& Site, double Length, int32 Rows)
{
    constexpr double Radius = 17;
    for (int32 Row = 0; Row < Rows; ++Row)
        for (int32 I = 0; I <= Rows - Row; ++I)
        {
            const FVector Middle(Site.Random(-14, 14), (2 * I - Rows + Row) * Radius, Radius * (1 + Row * 1.7));
            Site.Rod((I + Row) % 2 ? Bark : Timber, Middle - FVector(Length / 2, 0, 0),
                     Middle + FVector(Length / 2, 0, 0), Radius - 1, 6);
        }
}

void AddStores(const FSite& Site)
{
    AddCrate(Site, 90);
    AddCrate(Site.At(6, 92, 12), 70);
    AddCrate(Site.At({0, 5, 90}, {0, 30, 0}), 55);
    AddBarrel(Site.At(10, -84));
}

void AddSecretWay(const FSite& One, const FSite& Other)
{
    AddTrapdoor(One);
    AddTrapdoor(Other);
    AddPassage(One, Other.At(170, 0));
    AddPassage(Other, One.At(170, 0));
}

#include "Maps/Blocks/Furniture.h"

namespace
{
void AddLegs(const FSite& Site, double HalfX, double HalfY, double Height)
{
    for (const double X : {-HalfX, HalfX})
        for (const double Y : {-HalfY, HalfY})
            Site.Bar(Timber, {X, Y, 0}, {X, Y, Height}, 5, 3);
}

// What follows stands with its back to a wall at X = 0.

void AddCupboard(const FSite& Site, ESurface Doors)
{
    Site.Box(Timber, {1, -55, 0}, {52, 55, 195});
    Site.Box(Timber, {1, -61, 195}, {58, 61, 204});
    Site.Panel(Doors, 53.5, {-48, 14}, {-3, 185});
    Site.Panel(Doors, 53.5, {3, 14}, {48, 185});
}

void AddShelves(const FSite& Site)
{
    constexpr ESurface Wares[] = {Red, Green, White, Blue, Yellow};
    Site.Box(Timber, {1, -60, 0}, {34, 60, 200});
    for (double Z = 16; Z < 180; Z += 46)
    {
        Site.Panel(Black, 35, {-54, Z}, {54, Z + 38});
        for (double Y = -52; Y < 36; Y += Site.Random(19, 34))
            Site.Panel(Wares[int32(Site.Random(0, std::size(Wares)))], 36, {Y, Z}, {Y + 17, Z + Site.Random(20, 34)});
    }
}

void AddStove(const FSite& Site)
{
    Site.Box(Black, {4, -45, 0}, {62, 45, 82});
    Site.Panel(Flame, 63.5, {-30, 28}, {-4, 46});
    Site.Bar(Black, {22, 25, 82}, {22, 25, 305}, 15, 5);
    Site.At({38, -18, 82}).Lathe(Brass, {{0, 13}, {20, 15}}, 6);
}

void AddBed(const FSite& Site)
{
    Site.Box(Timber, {1, -52, 0}, {8, 52, 100});
    Site.Box(Timber, {196, -52, 0}, {203, 52, 68});
    Site.Box(White, {8, -47, 20}, {196, 47, 48});
    Site.Box(Site.Random(0, 1) < 0.5 ? Blue : Cloth, {62, -50, 26}, {195, 50, 53});
    Site.Box(White, {14, -30, 48}, {50, 30, 59});
}

void AddSofa(const FSite& Site)
{
    Site.Box(Green, {2, -70, 0}, {22, 70, 92});
    Site.Box(Green, {22, -56, 0}, {74, 56, 42});
    for (const double Y : {-63, 63})
        Site.At(49, Y).Block(Green, 54, 14, 0, 62);
}

void AddRug(const FSite& Site)
{
    Site.Face(Rug, {{-85, -125, 1.5}, {85, -125, 1.5}, {85, 125, 1.5}, {-85, 125, 1.5}});
}

void AddDiningSet(const FSite& Site)
{
    AddTable(Site, 80, 110);
    AddChair(Site.At(-48, 0, Site.Random(-15, 15)));
    AddChair(Site.At(48, 10, Site.Random(165, 195)));
    Site.At({8, 20, 76}).Lathe(Green, {{0, 4}, {17, 4}, {28, 1}}, 4);
}

void AddLamp(const FSite& Site)
{
    Site.Bar(Wire, {0, 0, 262}, {0, 0, 315}, 2, 3);
    Site.Lathe(Lamplight, {{248, 15}, {264, 5}}, 5);
}
} // namespace

void AddFurniture(const FSite& Site, ERoom Room, const FVector2D& HalfSize)
{
    // Against the side walls, in the two front corners; and beside the stairs.
    const FSite Left = Site.At(HalfSize.X - 75, -HalfSize.Y, 90), Right = Site.At(HalfSize.X - 75, HalfSize.Y, -90);
    const FSite Rear = Site.At(-HalfSize.X + 160, 20);
    const FSite Middle = Site.At(HalfSize.X - 150, HalfSize.Y * 0.45);
    switch (Room)
    {
    case ERoom::Bare:
    case ERoom::Terrace: return;
    case ERoom::Kitchen:
        AddStove(Left);
        AddCupboard(Rear, Blue);
        AddBarrel(Right.At(38, 30));
        AddDiningSet(Middle);
        return AddLamp(Site);
    case ERoom::Bedroom:
        AddBed(Left);
        AddCupboard(Right, Planks);
        AddChair(Rear.At(30, 0, 20));
        return AddRug(Site.At(40, 30));
    case ERoom::Parlour:
        AddSofa(Left);
        AddShelves(Right);
        AddTable(Rear.At(35, 0), 60, 120);
        AddRug(Site.At(50, 0));
        return AddLamp(Site);
    case ERoom::Taproom:
        Rear.Box(Planks, {0, -130, 0}, {55, 130, 100});
        Rear.Box(Timber, {-6, -138, 100}, {66, 138, 107});
        AddBarrel(Rear.At({28, 90, 107}).Scaled(0.55));
        AddShelves(Right);
        AddDiningSet(Left.At(90, 25, 90));
        AddDiningSet(Middle);
        return AddLamp(Site);
    case ERoom::Store:
        AddCrate(Left.At(45, -20, 4));
        AddCrate(Left.At({42, -20, 80}, {0, 25, 0}), 55);
        AddBarrel(Right.At(40, 30));
        return AddSacks(Rear.At(35, 0));
    case ERoom::Hayloft:
        for (const FSite& Corner : {Left, Right})
        {
            AddBale(Corner.At(36, 0));
            AddBale(Corner.At(100, 4, 8));
            AddBale(Corner.At({40, 0, 48}, {0, -7, 0}));
        }
        return;
    case ERoom::Wrecked:
        AddTable(Middle.At({0, 0, 40}, {90, 30, 0}));
        AddChair(Left.At({60, 0, 22}, {88, 40, 0}));
        return Site.Bar(Timber, {HalfSize.X - 20, -HalfSize.Y + 10, 190}, {HalfSize.X - 60, -HalfSize.Y + 190, -5}, 18);
    }
}

void AddTable(const FSite& Site, double SizeX, double SizeY)
{
    Site.Block(Planks, SizeX, SizeY, 70, 76);
    AddLegs(Site, SizeX / 2 - 8, SizeY / 2 - 8, 70);
}

void AddChair(const FSite& Site)
{
    Site.Block(Planks, 40, 40, 42, 46);
    Site.Sheet(Planks, {{-19, -19, 46}, {-19, 19, 46}, {-25, 19, 92}, {-25, -19, 92}});
    AddLegs(Site, 16, 16, 42);
}

void AddBench(const FSite& Site, double Length)
{
    Site.Block(Planks, 42, Length, 40, 46);
    Site.Box(Planks, {-24, -Length / 2, 58}, {-19, Length / 2, 90});
    for (const double Y : {-Length / 2 + 8, Length / 2 - 8})
        Site.Add(Timber, FMesh().Slab({{-28, 0}, {18, 0}, {18, 40}, {-18, 40}, {-24, 88}, {-28, 88}}, 6, 0, Y));
}

void AddCrate(const FSite& Site, double Size)
{
    const double Half = Size / 2, Batten = Size * 0.11, X = Half + 1.5;
    Site.Block(Floorboards, Size, Size, 0, Size);
    for (int32 Side = 0; Side < 4; ++Side)
    {
        const FSite Face = Site.Turned(90 * Side);
        Face.Panel(Trim, X, {-X, 0}, {Batten - Half, Size});
        Face.Panel(Trim, X, {Half - Batten, 0}, {X, Size});
        Face.Face(Trim, {{X, -Half, 0}, {X, Batten * 1.5 - Half, 0}, {X, Half, Size}, {X, Half - Batten * 1.5, Size}});
    }
}

void AddBarrel(const FSite& Site)
{
    Site.Lathe(Planks, {{0, 26}, {30, 33}, {62, 33}, {92, 26}}, 7);
    for (const double Z : {30, 57})
        Site.Add(Wire, FMesh().Loft({{Oval({0, 0, Z}, {34.5, 0, 0}, {0, 34.5, 0}, 7)},
                                     {Oval({0, 0, Z + 5}, {34.5, 0, 0}, {0, 34.5, 0}, 7)}},
                                    false));
}

void AddSacks(const FSite& Site)
{
    for (const FVector& At : {FVector(0, -32, 28), FVector(4, 24, 28), FVector(0, -2, 62)})
        Site.Lump(Sacking, At, {30, 34, 32});
}

void AddBale(const FSite& Site)
{
    Site.Block(Hay, 58, 110, 0, 48);
}

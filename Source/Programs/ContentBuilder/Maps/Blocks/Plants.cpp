#include "Maps/Blocks/Plants.h"

namespace
{
void AddLimb(const FSite& Site, const FVector& From, const FVector& To, double Radius, double EndRadius, int32 Sides)
{
    Site.Add(Bark, FMesh().Rod(From, To, Radius, EndRadius, Sides));
}
} // namespace

void AddOak(const FSite& Site)
{
    constexpr int32 Boughs = 4;
    const FVector Fork(10, 0, 290);
    AddLimb(Site, {0, 0, -30}, Fork, 30, 19, 5);
    Site.Lump(LightLeaves, {0, 0, 680}, {200, 200, 160});
    for (int32 I = 0; I < Boughs; ++I)
    {
        const FVector Tip =
            FRotator(0, I * 360 / Boughs, 0).RotateVector({Site.Random(140, 200), 0, Site.Random(450, 570)});
        Site.Bar(Bark, Fork - FVector(0, 0, 30), Tip, 17, 3);
        Site.Lump(I % 2 ? Leaves : Hedge, Tip, FVector(175, 175, 135) * Site.Random(0.85, 1.15));
    }
}

void AddPoplar(const FSite& Site)
{
    Site.Bar(Bark, {0, 0, -30}, {0, 0, 400}, 36, 5);
    Site.Lump(Leaves, {0, 0, 540}, {150, 150, 300});
    Site.Lump(Leaves, {15, 0, 840}, {125, 125, 300});
    Site.Lump(LightLeaves, {0, 10, 1120}, {75, 75, 260});
}

void AddFir(const FSite& Site, bool bSnowy)
{
    constexpr int32 Sides = 6;
    Site.Bar(Bark, {0, 0, -40}, {0, 0, 260}, 32, 4);
    for (int32 Tier = 0; Tier < 3; ++Tier)
    {
        const double Bottom = 210 + Tier * 200, Radius = 190 - Tier * 50;
        const FSite Cone = Site.Turned(Tier * 30).Up(Bottom);
        const std::vector<FVector> Rim = Oval({}, {Radius, 0, 0}, {0, Radius, 0}, Sides);
        const FVector Tip(0, 0, 370);
        Cone.Face(Needles, {Rim.rbegin(), Rim.rend()});
        for (int32 I = 0; I < Sides; ++I)
        {
            const FVector &A = Rim[I], &B = Rim[(I + 1) % Sides];
            const FVector Snowline = FMath::Lerp((A + B) / 2, Tip, 0.12);
            if (!bSnowy)
            {
                Cone.Face(Needles, {A, B, Tip});
                continue;
            }
            const FVector HighA = FMath::Lerp(A, Tip, 0.42), HighB = FMath::Lerp(B, Tip, 0.42);
            Cone.Face(Needles, {A, B, HighB, Snowline, HighA});
            Cone.Face(Drift, {Snowline, HighB, Tip, HighA});
        }
    }
}

void AddDeadTree(const FSite& Site)
{
    const FVector Top(25, 10, 520);
    AddLimb(Site, {0, 0, -30}, Top, 26, 6, 5);
    for (int32 I = 0; I < 4; ++I)
    {
        const FVector Root = Top * (0.45 + I * 0.12), Out = FRotator(35, I * 137, 0).Vector() * (170 - I * 22);
        AddLimb(Site, Root, Root + Out, 9, 5, 3);
        AddLimb(Site, Root + Out, Root + Out * 1.25 + FVector(0, 0, 90), 5, 1, 3);
    }
}

void AddBush(const FSite& Site)
{
    Site.Lump(Hedge, {0, 0, 45}, {85, 85, 75});
    Site.Lump(Leaves, {65, 25, 30}, {60, 60, 52});
}

void AddTuft(const FSite& Site, double Height)
{
    for (const double Yaw : {0, 120, 240})
        Site.Turned(Yaw).Sheet(Reeds, {{2, -4, -4}, {2, 4, -4}, {Height * 0.4, 0, Height * Site.Random(0.7, 1.1)}});
}

void AddHedge(const FSite& Site, const FPath& Path, double Height, const FField& Ground)
{
    constexpr double SpacingCm = 210;
    for (size_t Leg = 1; Leg < Path.size(); ++Leg)
    {
        const FVector2D Span = Path[Leg] - Path[Leg - 1];
        const FVector Across = FVector(-Span.Y, Span.X, 0).GetSafeNormal() * (Height * 0.36);
        const int32 Steps = FMath::CeilToInt(Span.Size() / SpacingCm);
        std::vector<FRing> Rings;
        for (int32 I = 0; I <= Steps; ++I)
        {
            const FVector2D At = Path[Leg - 1] + Span * (double(I) / Steps);
            const FVector Foot(At.X, At.Y, Ground(At) - 10);
            const auto Corner = [&](double Out, double Up) {
                return Foot + Across * (Out + Site.Random(-0.25, 0.25)) +
                       FVector(0, 0, Height * Up * Site.Random(0.82, 1.18));
            };
            Rings.push_back({{Corner(-0.8, 0), Corner(-1, 0.66), Corner(0, 1), Corner(1, 0.66), Corner(0.8, 0)}});
        }
        Site.Add(Hedge, FMesh().Loft(Rings));
    }
}

FSite Planted(const FSite& Site, const FField& Ground, const FVector2D& Point, double Size)
{
    const double Yaw = Site.Random(0, 360);
    return Site.At({Point.X, Point.Y, Ground(Point)}, {0, Yaw, 0}).Scaled(Size * Site.Random(0.85, 1.2));
}

void Scatter(const FSite& Site, const FVector2D& HalfSize, int32 Count, const FField& Where,
             const std::function<void(const FVector2D&)>& Plant)
{
    while (Count > 0)
    {
        const FVector2D Point{Site.Random(-HalfSize.X, HalfSize.X), Site.Random(-HalfSize.Y, HalfSize.Y)};
        if (Where(Point) >= 0)
            continue;
        Plant(Point);
        --Count;
    }
}

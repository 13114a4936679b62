#include "Maps/Blocks/Climbs.h"

#include "Maps/Format/Gameplay.h"

void AddStairs(const FSite& Site, double Rise, ESurface Surface)
{
    constexpr double Waist = 26, Half = StairWidthCm / 2;
    const int32 Steps = FMath::RoundToInt(Rise / 23);
    const double Run = Rise * StairGoing, Tread = Run / Steps, Riser = Rise / Steps;

    std::vector<FVector2D> Outline = {{Run, Rise - Waist - Riser}, {(Waist + Riser) * StairGoing, 0}};
    for (int32 I = 0; I < Steps; ++I)
        Outline.insert(Outline.end(), {{I * Tread + Tread / 2, I * Riser}, {I * Tread + Tread / 2, (I + 1) * Riser}});
    Outline.emplace_back(Run, Rise);
    Site.Add(Surface, FMesh().Slab(Outline, StairWidthCm));

    // Players walk on a ramp over the noses of the steps, so that the view does not jolt.
    std::vector<FVector> Ramp;
    for (const double Y : {-Half, Half})
        Ramp.insert(
            Ramp.end(),
            {{-Tread / 2, Y, 0}, {Tread, Y, 0}, {Run - Tread / 2, Y, Rise}, {Run, Y, Rise}, {Run, Y, Rise - Waist}});
    AddClipHull(Site, Ramp);
}

void AddLadder(const FSite& Site, double Height, ESurface Surface)
{
    constexpr double Half = 27, StandOff = 9, RungSpacing = 34;
    for (const double Y : {-Half, Half})
        Site.Bar(Surface, {StandOff, Y, 0}, {StandOff, Y, Height}, 7);
    for (double Z = RungSpacing; Z < Height - 5; Z += RungSpacing)
        Site.Bar(Surface, {StandOff, -Half, Z}, {StandOff, Half, Z}, 4, 3);
    AddLadderVolume(Site, {{0, -Half - 6, 0}, {StandOff + 6, Half + 6, Height}});
}

void AddRailing(const FSite& Site, const FVector& From, const FVector& To, ESurface Surface)
{
    const FVector Up(0, 0, 92);
    const int32 Spans = FMath::CeilToInt(FVector::Dist(From, To) / 190);
    for (int32 I = 0; I <= Spans; ++I)
        Site.At(FMath::Lerp(From, To, double(I) / Spans)).Block(Surface, 9, 9, 0, Up.Z + 7);
    Site.Bar(Surface, From + Up, To + Up, 7);
    Site.Bar(Surface, From + Up / 2, To + Up / 2, 5);
}

void AddStaging(const FSite& Site, double SizeX, double SizeY, double Height, ESurface Deck, ESurface Posts)
{
    const double X = SizeX / 2 - 12, Y = SizeY / 2 - 12, Under = Height - 14;
    Site.Block(Deck, SizeX, SizeY, Under, Height);
    for (const FVector& Foot : {FVector(X, Y, 0), FVector(X, -Y, 0), FVector(-X, Y, 0), FVector(-X, -Y, 0)})
    {
        Site.Bar(Posts, Foot, Foot + FVector(0, 0, Under), 17);
        const FVector Knee = Foot + FVector(0, 0, Under - 70);
        Site.Bar(Posts, Knee, Knee + FVector(0, -FMath::Sign(Foot.Y) * 70, 72), 10);
        Site.Bar(Posts, Knee, Knee + FVector(-FMath::Sign(Foot.X) * 70, 0, 72), 10);
    }
}

void AddChute(const FSite& Site, double Drop, ESurface Surface)
{
    constexpr double Half = 80, Side = 34;
    const double Run = Drop * 0.85;
    Site.Add(Surface, FMesh().Slab({{0, 0}, {Run, -Drop}, {Run - 12, -Drop}, {0, -14}}, 2 * Half));
    for (const double Y : {-Half - 2, Half + 2})
        Site.Add(Timber,
                 FMesh().Slab({{0, Side}, {Run, Side - Drop}, {Run, -Drop}, {Run - 16, -Drop}, {0, -18}}, 4, 0, Y));
}

void AddLift(const FSite& Site, const std::string& Name, double Height, ESurface Frame)
{
    constexpr double Half = 100, Deck = 16, CmPerSecond = 190, WaitSeconds = 2.5;
    const FSite Platform = AddBrush(Site, Name);
    Platform.Block(Planks, 2 * Half - 8, 2 * Half - 8, 1, Deck);
    Platform.Block(Rust, 2 * Half, 2 * Half, 2, Deck - 3);

    const FVector Travel(0, 0, Height - Deck);
    const double Seconds = Travel.Z / CmPerSecond;
    AddTrigger(Site, Name + "_lever", {{-Half, -Half, 0}, {Half, Half, 160}}, ETrigger::Use);
    TriggerBrush(Site, Name, {Name + "_lever"}, {{Seconds, Travel}, {WaitSeconds}, {Seconds, -Travel}});

    const double Top = Height + 290, Guide = Half + 14;
    for (const double Y : {-Guide, Guide})
        Site.Bar(Frame, {0, Y, 0}, {0, Y, Top}, 20);
    Site.Block(Frame, 26, 2 * Guide + 50, Top, Top + 24);
    Site.Rod(Rust, {0, -6, Top - 30}, {0, 6, Top - 30}, 32, 8);
    Site.Box(Yellow, {10, Guide - 9, 100}, {22, Guide + 9, 135});
    Site.Rod(Red, {20, Guide, 118}, {44, Guide, 146}, 3, 4);
}

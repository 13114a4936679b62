/*
 * Makes the leavings of battle: rubble, loose debris, craters and fire. Mounds are lofted from
 * rings with shaken points, and loose pieces are thrown around a site at random bearings and
 * tilts. A fire is two looping brushes of flames with a sound and a volume that hurts, and the
 * brazier is a drum with a small fire in it.
 */
#include "Maps/Blocks/Wreckage.h"

#include "Maps/Format/Gameplay.h"

namespace
{
// An uneven mound with a profile of (radius, height).
FMesh MakeMound(const FSite& Site, const std::vector<FVector2D>& Profile)
{
    std::vector<FRing> Rings;
    for (const auto& [Radius, Height] : Profile)
    {
        Rings.push_back({Oval({0, 0, Height}, {Radius, 0, 0}, {0, Radius, 0}, 9)});
        // Height is scaled along with the radius, so a ring meant to lie below the ground stays
        // below it.
        for (FVector& Point : Rings.back().Points)
            Point *= Site.Random(0.9, 1.1);
    }
    return FMesh().Loft(Rings);
}

FSite Strewn(const FSite& Site, double Distance, double Z)
{
    // The bearing is turned first, so that Distance is measured outwards along it.
    const FSite Spoke = Site.Turned(Site.Random(0, 360));
    return Spoke.At({Distance, 0, Z}, {Site.Random(-25, 25), Site.Random(0, 180), Site.Random(-25, 25)});
}
} // namespace

void AddRubble(const FSite& Site, double Radius, double Height, ESurface Pieces)
{
    Site.Add(Gravel, MakeMound(Site, {{Radius, -6}, {Radius * 0.55, Height * 0.55}, {Radius * 0.15, Height}}));
    // A radius of 100 gives nine pieces, of which every third is plaster.
    for (int32 I = 0; I < Radius / 12; ++I)
    {
        // Pieces further out lie lower, following the mound: nearly its full height close to the
        // middle and almost none at the rim, less 8 to bed them in.
        const double Out = Site.Random(0.1, 1), Size = Site.Random(20, 44);
        Strewn(Site, Out * Radius, Height * (1.12 - Out * 1.1) - 8)
            .Block(I % 3 ? Pieces : Plaster, Size, Size * 0.6, 0, Size * 0.4);
    }
    for (int32 I = 0; I < 2; ++I)
        Strewn(Site, Radius * 0.4, Height * 0.75).Rod(Trim, {-Radius * 0.5, 0, 0}, {Radius * 0.5, 0, 0}, 7, 4);
    // Feet ride over the loose pieces.
    AddClipMesh(Site, FMesh().Lathe({}, FVector::UpVector, {{0, Radius * 1.05}, {Height + 10, Radius * 0.15}}, 8),
                false);
}

void AddDebris(const FSite& Site, double Radius, int32 Count)
{
    for (int32 I = 0; I < Count; ++I)
        Strewn(Site, Site.Random(0, Radius), -3).Block(I % 3 ? Brick : Stone, 26, 13, 0, 10);
}

void AddCrater(const FSite& Site, double Radius, ESurface Earth)
{
    // For a radius of 200 the rim rises to 32 at 136 from the middle and falls to 3 at 60. The
    // scorched disc covers that floor.
    Site.Add(Earth, MakeMound(Site, {{Radius, -4}, {Radius * 0.68, Radius * 0.16}, {Radius * 0.3, 3}}));
    Site.Lathe(Scorched, {{0, Radius * 0.42}, {Radius * 0.05, Radius * 0.42}}, 9);
}

void AddFire(const FSite& Site, double Radius)
{
    constexpr int32 Tongues = 6, DamagePerSecond = 15;
    // Two sets of flames that turn against each other.
    for (const double Spin : {360, -360})
    {
        // The brush count serves as a unique name, so it must be read before AddBrush, and
        // LoopBrush needs the same name.
        const std::string Name = "flames_" + std::to_string(Site.Map.Brushes.size());
        const FSite Flames = AddBrush(Site, Name);
        for (int32 I = 0; I < Tongues; ++I)
        {
            const double Height = Radius * Site.Random(1, Spin > 0 ? 2.8 : 1.8), Wide = Radius * 0.26;
            Flames.Turned(I * 360 / Tongues)
                .At({Radius * Site.Random(0.2, 0.6), 0, 0}, {Site.Random(0, 12), 0, 14})
                .Lathe(Spin > 0 ? Flame : Lamplight, {{0, Wide * 0.7}, {Height * 0.3, Wide}, {Height, 0.2}}, 3);
        }
        // A whole turn brings the uneven tongues back to where they began, so the loop has no
        // jump.
        LoopBrush(Site, Name, {{.Seconds = Spin > 0 ? 1.3 : 0.9, .Turn = {0, Spin, 0}, .bPassable = true}});
    }
    AddFireSound(Site);
    // A player is touched within 40 cm of a volume, so it is smaller than the flames.
    const double Half = Radius * 0.25;
    // For a radius of 58 the volume reaches 14.5, and with the 40 a player is hurt from 54.5, just
    // inside the flames.
    AddHurtVolume(Site, {{-Half, -Half, 0}, {Half, Half, Radius * 1.5}}, DamagePerSecond, true);
}

void AddBrazier(const FSite& Site)
{
    Site.Lathe(Rust, {{0, 36}, {88, 36}, {88, 31}, {78, 31}}, 8);
    // The fire starts 2 below the drum's inner floor at 78, and its radius of 26 fits within the
    // opening of 31.
    AddFire(Site.Up(76), 26);
}

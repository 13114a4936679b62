/*
 * Builds roofs out of sloping slabs, flat faces and beams, all drawn through the site that is
 * passed in. A gabled roof is one pitch drawn twice, the second time on a site turned by half a
 * circle, then closed by a gable at each end and filled in with ties, dormers and a chimney.
 * Slabs, gables and dormers derive their heights from RoofPitch, so they meet only while they
 * share it. The lean-to reuses the slab with a pitch of its own, and the spire is built of lathed
 * shapes instead.
 */
#include "Maps/Blocks/Roofs.h"

namespace
{
constexpr double Eaves = 42, Verge = 28, Depth = 14;

// A sloping slab between two (X, Z) points of its underside, of which the first is the higher and has the lower X.
void AddSlope(const FSite& Site, const FVector2D& High, const FVector2D& Low, double FromY, double ToY,
              ESurface Covering)
{
    const FVector A(High.X, FromY, High.Y), B(Low.X, FromY, Low.Y), C(Low.X, ToY, Low.Y), D(High.X, ToY, High.Y);
    // Depth is measured straight up, not square to the slope: at RoofPitch the slab is about 9.5
    // thick.
    const FVector Up(0, 0, Depth);
    Site.Face(Covering, {A + Up, B + Up, C + Up, D + Up});
    Site.Face(RoofBoards, {D, C, B, A});
    const FVector Corners[] = {A, B, C, D, A};
    for (int32 I = 0; I < 4; ++I)
        Site.Face(Timber, {Corners[I], Corners[I + 1], Corners[I + 1] + Up, Corners[I] + Up});
}

// The slope on the side of +X.
void AddPitch(const FSite& Site, const FRoof& Roof, bool bShelled)
{
    const double Half = Roof.Span / 2, End = Roof.Length / 2 + Verge;
    // The underside passes through the top outer edge of the wall, at X = Half and Z = 0, and goes
    // on down beyond it: the eaves end 42 further out and about 45 lower.
    const auto At = [&](double X) { return FVector2D(X, (Half - X) * RoofPitch); };
    if (!bShelled)
        return AddSlope(Site, At(0), At(Half + Eaves), -End, End, Roof.Covering);

    constexpr int32 Rafters = 5;
    // The torn strips run from -0.3 to 0.1 of the length. For a length of 1000 that is -300 to
    // 100, in strips of 80.
    const double From = -Roof.Length * 0.3, Step = Roof.Length * 0.4 / Rafters;
    AddSlope(Site, At(0), At(Half + Eaves), -End, From, Roof.Covering);
    AddSlope(Site, At(0), At(Half + Eaves), From + Rafters * Step, End, Roof.Covering);
    for (int32 I = 0; I < Rafters; ++I)
    {
        // Torn is 0.31, 0.81, 1, 0.81, 0.31 over the strips, so the hole is widest in the middle.
        // There the upper slab can stop at 0.1 of Half and the lower one start at the wall.
        const double Y = From + I * Step, Torn = std::sin((I + 0.5) * Pi / Rafters);
        AddSlope(Site, At(0), At(Half * (0.45 - 0.35 * Torn * Site.Random(0.7, 1))), Y, Y + Step, Roof.Covering);
        AddSlope(Site, At(Half * (0.6 + 0.4 * Torn * Site.Random(0.7, 1))), At(Half + Eaves), Y, Y + Step,
                 Roof.Covering);
        Site.Bar(Timber, {0, Y + Step / 2, At(0).Y - 6}, {Half - 10, Y + Step / 2, At(Half - 10).Y - 6}, 11);
    }
}

// The gable whose outer face is at X = 0.
void AddGable(const FSite& Site, double Half, const FWallStyle& Style)
{
    const double Rise = Half * RoofPitch;
    Site.Face(Style.Outside, {{0, -Half, 0}, {0, Half, 0}, {0, 0, Rise}});
    Site.Face(Style.Inside, {{-WallThicknessCm, Half, 0}, {-WallThicknessCm, -Half, 0}, {-WallThicknessCm, 0, Rise}});
    Site.Panel(Style.bHalfTimbered ? Trim : Style.Dressing, 2, {-36, Rise * 0.25 - 10}, {36, Rise * 0.25 + 80});
    Site.Panel(Black, 4, {-26, Rise * 0.25}, {26, Rise * 0.25 + 70});
    if (!Style.bHalfTimbered)
        return;
    Site.Panel(Trim, 2, {-8, 0}, {8, Rise - 10});
    // At 0.55 of the rise the gable reaches 0.45 of Half to each side, so a beam of 0.42 stays
    // within it.
    Site.Panel(Trim, 2, {-Half * 0.42, Rise * 0.55 - 8}, {Half * 0.42, Rise * 0.55 + 8});
    for (const double Y : {-Half * 0.4, Half * 0.4})
        Site.Panel(Trim, 2, {Y - 8, 0}, {Y + 8, Rise * 0.55});
}

// The site is where the dormer's face meets the slope.
void AddDormer(const FSite& Site, ESurface Covering, ESurface Cheeks)
{
    constexpr double Half = 52, Tall = 105, Peak = 150;
    Site.Face(Cheeks, {{0, -Half, 0}, {0, Half, 0}, {0, Half, Tall}, {0, 0, Peak}, {0, -Half, Tall}});
    Site.Panel(Black, 2, {-30, 26}, {30, 98});
    Site.Panel(WhiteTrim, 4, {-3, 26}, {3, 98});
    for (const double Sign : {-1, 1})
    {
        // The cheek runs back until the main slope has risen to its top: 105 / 1.08, about 97.
        Site.Sheet(Cheeks, {{0, Sign * Half, 0}, {0, Sign * Half, Tall}, {-Tall / RoofPitch, Sign * Half, Tall}});
        const double Edge = Sign * (Half + 14), Low = Tall - 10;
        Site.Sheet(Covering, {{16, 0, Peak + 2},
                              {16, Edge, Low},
                              {-Low / RoofPitch, Edge, Low},
                              {-(Peak + 2) / RoofPitch, 0, Peak + 2}});
    }
}

void AddChimney(const FSite& Site)
{
    // The foot is sunk 90 below the ridge, because the slopes have already dropped by 45 at the
    // chimney's sides.
    Site.Block(Brick, 84, 60, -90, 105);
    Site.Block(Concrete, 98, 74, 105, 117);
    for (const double X : {-20, 20})
        Site.Rod(Rust, {X, 0, 117}, {X, 0, 152}, 10, 5);
}
} // namespace

void AddGabledRoof(const FSite& Site, const FRoof& Roof, const FWallStyle& Gables)
{
    const double Half = Roof.Span / 2, Rise = Half * RoofPitch, End = Roof.Length / 2;
    AddPitch(Site, Roof, Roof.bShelled);
    // Only the side of +X is ever shelled.
    AddPitch(Site.Turned(180), Roof, false);
    Site.Rod(Roof.Covering, {0, -End - Verge - 2, Rise + Depth}, {0, End + Verge + 2, Rise + Depth}, 9, 4);
    // The move comes after the turn, so it goes along the turned X and puts each outer face at one
    // end of the ridge.
    for (const double Yaw : {90, 270})
        AddGable(Site.Turned(Yaw).At(End, 0), Half, Gables);

    // An odd number, so that a lamp can hang from the middle one.
    const int32 Ties = int32(Roof.Length / 280) | 1;
    for (int32 I = 1; I <= Ties; ++I)
    {
        // A length of 1000 gives three ties, at -250, 0 and 250.
        const double Y = Roof.Length * I / (Ties + 1) - End;
        Site.Bar(Timber, {-Half + 22, Y, 10}, {Half - 22, Y, 10}, 18);
        Site.Bar(Timber, {0, Y, 10}, {0, Y, Rise - 5}, 14);
    }
    // At 0.75 of Half the underside has a quarter of the rise left, and Depth lifts the dormer
    // onto the covering.
    for (int32 I = 0; I < Roof.Dormers; ++I)
        AddDormer(Site.At({Half * 0.75, Roof.Length * (I + 0.5) / Roof.Dormers - End, Rise * 0.25 + Depth}),
                  Roof.Covering, Gables.Outside);
    if (Roof.bChimney)
        AddChimney(Site.At({0, End - 75, Rise}));
}

void AddPentRoof(const FSite& Site, double RoofDepth, double Width, double Rise, ESurface Covering)
{
    AddSlope(Site, {0, Rise}, {RoofDepth, 0}, -Width / 2, Width / 2, Covering);
}

void AddSpire(const FSite& Site, double Width, double Height)
{
    const double Half = Width / 2;
    Site.Block(PaleStone, Width + 36, Width + 36, -1, 22);
    Site.Lathe(Shingles, {{22, Half + 40}, {190, Half * 0.55}}, 4);
    // The eight-sided spire starts inside the four-sided skirt, which ends at 190, so Height must
    // be well above that.
    Site.Lathe(Shingles, {{120, Half * 0.66}, {Height, 5}}, 8);
    Site.Lump(Brass, {0, 0, Height}, FVector(20));
    Site.Bar(Brass, {0, 0, Height}, {0, 0, Height + 170}, 9);
    Site.Rod(Brass, {0, -48, Height + 115}, {0, 48, Height + 115}, 4, 4);
}

/*
 * Turns a string of characters into a wall, one bay for each. AddWall places the bays from +Y to
 * -Y, and each FBay draws the shape that its character stands for: a plain face, a hole with
 * masonry around it, or a broken outline. AddWall then closes the tops and those ends that no
 * full-height neighbour hides, and decorates the bays whose foot is whole. Outlines are (Y, Z)
 * points, and their direction decides which way the faces look, so the order of points matters
 * throughout.
 */
#include "Maps/Blocks/Walls.h"

namespace
{
constexpr double Thickness = WallThicknessCm;
// A bay must be more than 104 wide and 235 high to hold a window. Open shutters reach about 98
// from its middle.
constexpr double WindowHalfWidth = 52, SillHeight = 95, WindowTop = 235;
constexpr double ParapetHeight = 92;
// How far flat decoration stands off the wall: enough not to flicker from across the map.
constexpr double Relief = 2;

// (Y, Z) points.
using FOutline = std::vector<FVector2D>;

// The two sides of a hole, each from the bottom up. Both give their distance from the middle of the bay.
struct FOpening
{
    FOutline Left, Right;
};

FOutline Arch(double Half, double Bottom, double Top)
{
    // The side stops at 0.12 of Half short of the middle, so the top is a short flat and the piece
    // above has an edge to stand on. Top must be more than 1.1 times Half above Bottom.
    return {{Half, Bottom}, {Half, Top - Half * 1.1}, {Half * 0.72, Top - Half * 0.42}, {Half * 0.12, Top}};
}

bool IsPlastered(ESurface Surface)
{
    return Surface == Plaster || Surface == Limewash || Surface == Ochre || Surface == Rose || Surface == Wallpaper;
}

// One bay of a wall, centred on its site.
struct FBay
{
    FSite Site;
    double Half;
    double Height;
    // Only a reference, so a bay must not outlive the style given to AddWall.
    const FWallStyle& Style;

    // The outline must run anticlockwise in (Y, Z).
    void AddFaces(const FOutline& Outline) const
    {
        std::vector<FVector> Outer, Inner;
        for (const FVector2D& Point : Outline)
        {
            Outer.emplace_back(0, Point.X, Point.Y);
            // Inserting at the front reverses the order, which makes the inner face look into the
            // room.
            Inner.emplace(Inner.begin(), -Thickness, Point.X, Point.Y);
        }
        Site.Face(Style.Outside, Outer);
        Site.Face(Style.Inside, Inner);
    }

    // The cut through the wall along a line that has the masonry on its left.
    void AddEdge(ESurface Surface, const FOutline& Line) const
    {
        // A line of N points gives N - 1 quads and is not closed by itself. Repeat the first point
        // to go all the way round.
        for (size_t I = 1; I < Line.size(); ++I)
        {
            const FVector2D &A = Line[I - 1], &B = Line[I];
            Site.Face(Surface, {{0, A.X, A.Y}, {-Thickness, A.X, A.Y}, {-Thickness, B.X, B.Y}, {0, B.X, B.Y}});
        }
    }

    // What a break lays bare. Stone, or a wall that is the same on both sides, is solid; plaster
    // outside and wallpaper inside give brick.
    ESurface GetCore() const { return Style.Outside == Style.Inside || Style.Outside == Stone ? Style.Outside : Brick; }

    void AddPierced(const FOpening& Opening, ESurface Reveal) const
    {
        // Low climbs the side of -Y and High comes down the side of +Y, so one after the other
        // they trace the hole with the masonry on the left. A window gives (-52, 95), (-52, 235),
        // (52, 235), (52, 95).
        FOutline Low = Opening.Left, High = Opening.Right;
        for (FVector2D& Point : Low)
            Point.X *= -1;
        std::ranges::reverse(High);

        const auto Flank = [&](const FVector2D& First, FOutline Side, const FVector2D& Last) {
            Side.insert(Side.begin(), First);
            Side.push_back(Last);
            AddFaces(Side);
        };
        Flank({-Half, 0}, Low, {-Half, Height});
        Flank({Half, Height}, High, {Half, 0});
        AddFaces({{Half, Height}, {-Half, Height}, Low.back(), High.front()});

        FOutline Rim = Low;
        Rim.insert(Rim.end(), High.begin(), High.end());
        // A hole that starts at the floor gets neither a piece below it nor a cut along the
        // ground. Only the left side is tested, so both sides must start at the same height.
        if (Low.front().Y > 0)
        {
            AddFaces({{-Half, 0}, {Half, 0}, High.back(), Low.front()});
            Rim.push_back(Low.front());
        }
        AddEdge(Reveal, Rim);
    }

    void AddPierced(const FOutline& Side) const { AddPierced({Side, Side}, Style.Outside); }

    void AddShutters() const
    {
        constexpr double Leaf = WindowHalfWidth - 6;
        for (const double Sign : {-1, 1})
        {
            // A single draw settles the shutter: below 0.07 it is gone, from there to 0.16 it
            // hangs askew, otherwise it is straight.
            const double Fate = Site.Random(0, 1);
            if (Fate < 0.07)
                continue;
            const double Swing = Site.Random(3, 16), Sag = Fate < 0.16 ? 9 * Sign : 0;
            // The signs make the free edge swing out from the wall, and sag downwards, on either
            // side of the window.
            const FSite Hinge = Site.At({4, Sign * WindowHalfWidth, SillHeight}, {0, -Sign * Swing, Sag});
            const double Top = WindowTop - SillHeight;
            // Shutters must be set here; AddWindow checks that before it calls.
            Hinge.Sheet(*Style.Shutters, {{0, 0, 3}, {0, Sign * Leaf, 3}, {0, Sign * Leaf, Top}, {0, 0, Top}});
        }
    }

    void AddWindow(bool bBoarded) const
    {
        constexpr double W = WindowHalfWidth, Frame = 7, X = -10, Transom = WindowTop - 38;
        AddPierced({{W, SillHeight}, {W, WindowTop}});
        Site.Box(Style.Dressing, {-4, -W - 10, SillHeight - 10}, {8, W + 10, SillHeight + 2});
        Site.Panel(Style.bHalfTimbered ? Trim : Style.Dressing, Relief, {-W - 14, WindowTop}, {W + 14, WindowTop + 20});

        // The panes are long gone, and the lower light is left clear to shoot through.
        const auto Strip = [&](double Y0, double Z0, double Y1, double Z1) {
            Site.Sheet(WhiteTrim, {{X, Y0, Z0}, {X, Y1, Z0}, {X, Y1, Z1}, {X, Y0, Z1}});
        };
        // The frame sits 10 back in the opening. The transom is at 197, which leaves everything
        // from the sill up to there open.
        Strip(-W, SillHeight, -W + Frame, WindowTop);
        Strip(W - Frame, SillHeight, W, WindowTop);
        Strip(-W, Transom, W, Transom + Frame);
        Strip(-3, Transom, 3, WindowTop);

        if (!bBoarded && Style.Shutters)
            AddShutters();
        // The boards are centred at 120, 164 and 208 and are 22 wide, so there are gaps of about
        // 22 between them.
        for (int32 Board = 0; bBoarded && Board < 3; ++Board)
            Site.At({4, 0, SillHeight + 25 + Board * 44}, {0, 0, Site.Random(-9, 9)})
                .Sheet(BarnBoards, {{0, -70, -11}, {0, 70, -11}, {0, 70, 11}, {0, -70, 11}});
    }

    void AddDoorway(double HalfWidth, double Top) const
    {
        AddPierced({{HalfWidth, 0}, {HalfWidth, Top}});
        const ESurface Surround = Style.bHalfTimbered ? Timber : Style.Dressing;
        for (const double Sign : {-1, 1})
            Site.At(1, Sign * (HalfWidth + 8)).Block(Surround, 10, 18, 0, Top - 1);
        // The lintel reaches 24 beyond the opening. A gate leaves 26 on each side, so its lintel
        // stays within the bay.
        Site.Box(Surround, {-4, -HalfWidth - 24, Top - 1}, {9, HalfWidth + 24, Top + 22});
    }

    void AddShellHole() const
    {
        // Called once for each side, so the two differ. Heights shift by at most 14 and lie at
        // least 43 apart, so the points stay in order. The foot stays at exactly 0, or AddPierced
        // would put masonry under it.
        const auto Side = [&] {
            FOutline Points;
            for (const auto& [Y, Z] : FOutline{{78, 0}, {92, 60}, {82, 110}, {98, 165}, {74, 225}, {34, 268}})
                Points.emplace_back(std::min(Y + Site.Random(-9, 9), Half - 6), Z == 0 ? 0 : Z + Site.Random(-14, 14));
            return Points;
        };
        AddPierced({Side(), Side()}, GetCore());
    }

    // Broken along its courses, from one height at -Y to another at +Y.
    void AddBroken(double From, double To) const
    {
        constexpr int32 Steps = 5;
        FOutline Outline = {{Half, 0}};
        for (int32 I = Steps; I > 0; --I)
        {
            // From is the height at -Y. Falling from 320 to 45, the steps are about 292, 237, 182,
            // 127 and 72 before the random part. The lower limit of 12 keeps the outline above its
            // own foot.
            const double Z = FMath::Clamp(FMath::Lerp(From, To, (I - 0.5) / Steps) + Site.Random(-22, 22), 12, Height);
            const double Y = Half * (2.0 * I / Steps - 1);
            // The outermost points sit exactly on the bay's edges, while the risers between steps
            // are shifted to make them slant.
            Outline.emplace_back(I == Steps ? Half : Y - Site.Random(2, 12), Z);
            Outline.emplace_back(I == 1 ? -Half : Y - 2 * Half / Steps, Z);
        }
        Outline.emplace_back(-Half, 0);
        AddFaces(Outline);
        // The outline is left open at the bottom, so both ends and the top are closed but not the
        // underside. That is why AddWall leaves broken bays alone.
        AddEdge(GetCore(), Outline);
    }

    void AddTimbers(bool bBraced) const
    {
        constexpr double Wide = 16;
        // Half a post: the neighbouring bay supplies the other half.
        Site.Panel(Trim, Relief, {-Half, 0}, {-Half + Wide / 2, Height});
        Site.Panel(Trim, Relief, {Half - Wide / 2, 0}, {Half, Height});
        Site.Panel(Trim, Relief, {-Half, Height - Wide}, {Half, Height});
        const double Rail = bBraced ? Height : SillHeight - 12;
        if (!bBraced)
            Site.Panel(Trim, Relief, {-Half, Rail - Wide}, {Half, Rail});
        for (const double Sign : {-1, 1})
        {
            // With bracing, each timber ends above the other's foot and the two cross over the
            // full height. Without it, they lean together under the rail, which stays below the
            // sill.
            const double Foot = Sign * (Half - Wide), Head = bBraced ? -Foot : 0, W = bBraced ? 9 : 14;
            Site.Face(Trim, {{Relief, Foot - W, 0},
                             {Relief, Foot + W, 0},
                             {Relief, Head + W, Rail - 4},
                             {Relief, Head - W, Rail - 4}});
        }
    }

    // A ragged patch somewhere in the bay.
    void AddScar(ESurface Surface, double Radius) const
    {
        // Points go out to at most 1.15 times the radius, so a margin of 1.3 keeps the patch
        // inside the bay. In a narrow bay it stays in the middle.
        const double Reach = std::max(Half - Radius * 1.3, 0.0);
        const FVector Center(Relief, Site.Random(-Reach, Reach), Site.Random(70 + Radius, Height - Radius - 20));
        std::vector<FVector> Outline = Oval({}, {0, Radius, 0}, {0, 0, Radius * 0.75}, Radius > 10 ? 8 : 5);
        for (FVector& Point : Outline)
            Point = Center + Point * Site.Random(0.55, 1.15);
        Site.Face(Surface, Outline);
    }

    void AddWear() const
    {
        constexpr int32 BulletHoles = 7;
        // The same draw decides both kinds of damage, so no bay gets both, and from 0.4 to 0.7 it
        // gets none.
        const double Fate = Site.Random(0, 1);
        if (Fate < 0.4 && IsPlastered(Style.Outside))
            AddScar(Brick, Site.Random(40, 75));
        for (int32 Hole = 0; Fate > 0.7 && Hole < BulletHoles; ++Hole)
            AddScar(Scorched, Site.Random(3, 6));
    }

    // The panelling of a living room, and perhaps a picture.
    void AddWainscot(bool bBlank) const
    {
        const FSite Inner = Site.At(-Thickness, 0, 180);
        Inner.Panel(Planks, 1, {-Half, 0}, {Half, SillHeight - 6});
        // Only a blank bay has room for the picture, and about three in ten get one.
        if (!bBlank || Site.Random(0, 1) > 0.3)
            return;
        Inner.Panel(Brass, 1, {-32, 150}, {32, 205});
        Inner.Panel(Blue, 2, {-27, 172}, {27, 200});
        Inner.Panel(Green, 2, {-27, 155}, {27, 172});
    }

    // For a bay whose foot is unbroken.
    void Decorate(bool bBlank) const
    {
        // The storey is told by the height of its foot alone: a wall that starts at 1 or higher
        // counts as an upper one, without a plinth and with timbers if the style has them.
        const bool bOnGround = Site.Frame.Location.Z < 1, bTimbered = Style.bHalfTimbered && !bOnGround;
        if (bOnGround)
            Site.Panel(Style.Dressing, Relief, {-Half, 0}, {Half, 55});
        if (bTimbered)
            AddTimbers(bBlank);
        else if (bBlank)
            AddWear();
        if (Style.Shutters && IsPlastered(Style.Inside))
            AddWainscot(bBlank);
    }

    void Add(char Kind) const
    {
        constexpr double Stump = 45;
        switch (Kind)
        {
        // A space matches no case and draws nothing.
        case '.': return AddFaces({{-Half, 0}, {Half, 0}, {Half, Height}, {-Half, Height}});
        case 'w':
        case 'b': return AddWindow(Kind == 'b');
        case 'i': return AddPierced({{20, 110}, {20, 230}});
        case 'D': return AddDoorway(DoorWidthCm / 2, DoorHeightCm);
        case 'G': return AddDoorway(Half - 26, Height - 46);
        case 'a': return AddPierced(Arch(std::min(Half - 40, 62.0), Height * 0.3, Height - 50));
        case 'A': return AddPierced(Arch(std::min(Half - 30, 100.0), 0, std::min(Height - 30, 340.0)));
        case 'B': return AddShellHole();
        case '<': return AddBroken(Height, Stump);
        case '>': return AddBroken(Stump, Height);
        case '_': return AddBroken(Stump, Stump);
        case 'p':
            Site.Box(Style.Outside, {-Thickness, -Half, 0}, {0, Half, ParapetHeight - 10});
            return Site.Box(Style.Dressing, {-Thickness - 4, -Half - 2, ParapetHeight - 10},
                            {6, Half + 2, ParapetHeight});
        }
    }
};

bool IsFullHeight(std::string_view Bays, size_t Index)
{
    // For the first bay the caller's I - 1 wraps round to the largest size_t. It fails the size
    // test, so the end of the wall counts as open and gets closed.
    return Index < Bays.size() && std::string_view(" p<>_").find(Bays[Index]) == std::string_view::npos;
}
} // namespace

void AddWall(const FSite& Site, double Length, double Height, std::string_view Bays, const FWallStyle& Style)
{
    const double Half = Length / Bays.size() / 2;
    for (size_t I = 0; I < Bays.size(); ++I)
    {
        // A length of 1200 with four bays gives a Half of 150 and centres at 450, 150, -150 and
        // -450.
        const FBay Bay{Site.At(0, Length / 2 - (2 * I + 1) * Half), Half, Height, Style};
        Bay.Add(Bays[I]);
        if (!IsFullHeight(Bays, I))
            continue;

        Bay.AddEdge(Bay.GetCore(), {{Half, Height}, {-Half, Height}});
        // The previous bay lies towards +Y and the next towards -Y. A side against a full-height
        // bay can't be seen and is left out.
        if (!IsFullHeight(Bays, I - 1))
            Bay.AddEdge(Style.Outside, {{Half, 0}, {Half, Height}});
        if (!IsFullHeight(Bays, I + 1))
            Bay.AddEdge(Style.Outside, {{-Half, Height}, {-Half, 0}});

        // Doors, gates, archways and shell holes reach the floor, where a plinth would run across
        // the opening.
        if (std::string_view(".wbia").find(Bays[I]) != std::string_view::npos)
            Bay.Decorate(Bays[I] == '.');
    }
}

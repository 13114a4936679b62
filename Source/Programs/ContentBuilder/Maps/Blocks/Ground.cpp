#include "Maps/Blocks/Ground.h"

namespace
{
constexpr double RaggedWavelengthCm = 330;
// The rings of the countryside, as multiples of the ground's size.
constexpr double RingScales[] = {1, 1.15, 1.4, 1.75, 2.2, 2.8, 3.5, 4.4, 5.5, 7};

FVector OnGround(const FGround& Ground, const FVector2D& Point)
{
    return {Point.X, Point.Y, Ground.Height(Point)};
}

// Cuts the first patch's share off a convex piece of ground, and hands the rest to the patches after it.
void AddPiece(const FSite& Site, const std::vector<FVector>& Piece, std::span<const FGroundPatch> Patches,
              ESurface Base)
{
    if (Piece.size() < 3)
        return;
    if (Patches.empty())
        return Site.Face(Base, Piece);

    std::vector<FVector> Inside, Outside;
    for (size_t I = 0; I < Piece.size(); ++I)
    {
        const FVector &A = Piece[I], &B = Piece[(I + 1) % Piece.size()];
        const double AtA = Patches[0].Distance({A.X, A.Y}), AtB = Patches[0].Distance({B.X, B.Y});
        (AtA < 0 ? Inside : Outside).push_back(A);
        if ((AtA < 0) == (AtB < 0))
            continue;
        Inside.push_back(FMath::Lerp(A, B, AtA / (AtA - AtB)));
        Outside.push_back(Inside.back());
    }
    AddPiece(Site, Inside, {}, Patches[0].Surface);
    AddPiece(Site, Outside, Patches.subspan(1), Base);
}

// The corners of the cells along the ground's edge, in order.
FPath EdgeOf(const FVector2D& Half)
{
    const FVector2D Corners[] = {-Half, {Half.X, -Half.Y}, Half, {-Half.X, Half.Y}, -Half};
    FPath Edge;
    for (int32 Side = 0; Side < 4; ++Side)
    {
        const FVector2D Span = Corners[Side + 1] - Corners[Side];
        for (double Done = 0; Done < Span.Size(); Done += GroundCellCm)
            Edge.push_back(Corners[Side] + Span.GetSafeNormal() * Done);
    }
    return Edge;
}

uint32 Scramble(int32 A, int32 B)
{
    uint32 Bits = uint32(A) * 0x8DA6B343u + uint32(B) * 0xD8163841u;
    Bits = (Bits ^ Bits >> 15) * 0x2C1B3C6Du;
    return (Bits ^ Bits >> 13) >> 8;
}
} // namespace

void AddGround(const FSite& Site, const FGround& Ground)
{
    constexpr double Cell = GroundCellCm;
    for (double X = -Ground.HalfSize.X; X < Ground.HalfSize.X; X += Cell)
        for (double Y = -Ground.HalfSize.Y; Y < Ground.HalfSize.Y; Y += Cell)
        {
            const FVector Middle(X + Cell / 2, Y + Cell / 2, 0);
            if (std::ranges::any_of(Ground.Holes, [&](const FBox& Hole) { return Hole.IsInsideOrOn(Middle); }))
                continue;
            const FVector A = OnGround(Ground, {X, Y}), B = OnGround(Ground, {X + Cell, Y}),
                          C = OnGround(Ground, {X + Cell, Y + Cell}), D = OnGround(Ground, {X, Y + Cell});
            AddPiece(Site, {A, B, C}, Ground.Patches, Ground.Surface);
            AddPiece(Site, {A, C, D}, Ground.Patches, Ground.Surface);
        }
}

void AddCountryside(const FSite& Site, const FGround& Ground, const std::vector<ESurface>& Fields)
{
    constexpr size_t CellsPerSector = 4;
    constexpr double HazeCm = 2500;
    const FPath Edge = EdgeOf(Ground.HalfSize);
    const auto At = [&](size_t Ring, size_t I) { return OnGround(Ground, Edge[I % Edge.size()] * RingScales[Ring]); };
    const size_t LastRing = std::size(RingScales) - 1;

    for (size_t I = 0; I < Edge.size(); I += CellsPerSector)
    {
        // The first ring meets every cell of the ground, so that no crack opens.
        const size_t Next = I + CellsPerSector, Middle = I + CellsPerSector / 2;
        for (size_t Cell = I; Cell < Next; ++Cell)
            Site.Face(Fields[0], {At(0, Cell), At(1, Cell < Middle ? I : Next), At(0, Cell + 1)});
        Site.Face(Fields[0], {At(0, Middle), At(1, I), At(1, Next)});

        for (size_t Ring = 1; Ring < LastRing; ++Ring)
        {
            const ESurface Field = Fields[Scramble(int32(I / CellsPerSector / 2), int32(Ring)) % Fields.size()];
            Site.Face(Field, {At(Ring, I), At(Ring + 1, I), At(Ring + 1, Next)});
            Site.Face(Field, {At(Ring, I), At(Ring + 1, Next), At(Ring, Next)});
        }
        // Shown only when there is no art style, and so no fog to soften the skyline.
        const FVector A = At(LastRing, I), B = At(LastRing, Next), Rise(0, 0, HazeCm);
        Site.Face(Horizon, {A, A + Rise, B + Rise, B});
    }
}

double Undulation(const FVector2D& Point, double WavelengthCm)
{
    const FVector2D P = Point / WavelengthCm;
    const int32 X = FMath::FloorToInt(P.X), Y = FMath::FloorToInt(P.Y);
    const auto Corner = [&](int32 DX, int32 DY) { return Scramble(X + DX, Y + DY) % 2001 / 1000.0 - 1; };
    const double U = FMath::SmoothStep(0, 1, P.X - X), V = FMath::SmoothStep(0, 1, P.Y - Y);
    return FMath::Lerp(FMath::Lerp(Corner(0, 0), Corner(1, 0), U), FMath::Lerp(Corner(0, 1), Corner(1, 1), U), V);
}

double DistanceToPath(const FVector2D& Point, const FPath& Path)
{
    double Nearest = INFINITY;
    for (size_t I = 1; I < Path.size(); ++I)
    {
        const FVector2D Leg = Path[I] - Path[I - 1], Offset = Point - Path[I - 1];
        Nearest = std::min(Nearest, (Offset - Leg * FMath::Clamp(Offset.Dot(Leg) / Leg.SizeSquared(), 0, 1)).Size());
    }
    return Nearest;
}

double DistanceToRectangle(const FVector2D& Point, const FVector2D& Min, const FVector2D& Max)
{
    const double X = std::max(Min.X - Point.X, Point.X - Max.X), Y = std::max(Min.Y - Point.Y, Point.Y - Max.Y);
    return X > 0 && Y > 0 ? std::hypot(X, Y) : std::max(X, Y);
}

FField Strip(FPath Path, double Width, double Ragged)
{
    return [=](const FVector2D& P) {
        return DistanceToPath(P, Path) - Width / 2 + Ragged * Undulation(P, RaggedWavelengthCm);
    };
}

FField Area(const FVector2D& Min, const FVector2D& Max, double Ragged)
{
    return [=](const FVector2D& P) {
        return DistanceToRectangle(P, Min, Max) + Ragged * Undulation(P, RaggedWavelengthCm);
    };
}

FField Spot(const FVector2D& Center, double Radius)
{
    return [=](const FVector2D& P) {
        return (P - Center).Size() - Radius * (1 + 0.3 * Undulation(P, RaggedWavelengthCm));
    };
}

/*
 * Finds the links by which bots use ladders, mantles, lifts, teleporters and slides, by testing
 * map geometry with downward traces. Each finder takes one candidate and returns a link, or
 * nothing as soon as a condition fails. Floor points lie HoverCm above the ground that was hit,
 * and GetGroundZ takes this off again where a height is compared with a box. Slides take two
 * steps: FindSteepPieces joins steep triangles into pieces, and FindSlide follows those pieces
 * down from one of them.
 */
#include "Map/VornBotLinkFinders.h"

#include "Engine/World/PrimitiveComponent.h"

#include <algorithm>
#include <set>

namespace VornBotLinkFinders
{
namespace
{
using FPlane = FVornLadder::FPlane;

// A normal with this Z belongs to a slope of about 45.6 degrees; anything steeper is no floor.
constexpr double WalkableNormalZ = 0.7;
constexpr FVector Sides[] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}};

// A climbable face may lean about 17 degrees from the vertical.
constexpr double MaxLadderFaceNormalZ = 0.3;
constexpr double MinLadderRiseCm = 100;
constexpr double TopInFrontPenaltyCm = 1;

constexpr double MinMantleEdgeCm = 40;
constexpr double MinMantleHeightCm = 58.34;
constexpr double MaxMantleHeightCm = 144.78;

constexpr double MinSteepAreaCm2 = 2000;
// Together with WalkableNormalZ this takes slopes from about 45.6 to 72.5 degrees as steep.
constexpr double MinSteepNormalZ = 0.3;
constexpr double MinSlideDropCm = 300;
// The limit also ends a walk through pieces that lead back to each other.
constexpr int32 MaxSlidePieces = 6;

constexpr double LiftEdgeMarginCm = 50;

// Straight down through Spot, whose own height plays no part. Clip brushes count: they stop pawns.
FHitResult TraceDown(const UWorld& World, const FVector& Spot, double FromZ, double ToZ)
{
    FHitResult Hit;
    World.LineTraceSingleByChannel(Hit, {Spot.X, Spot.Y, FromZ}, {Spot.X, Spot.Y, ToZ}, ECC_Pawn);
    return Hit;
}

std::optional<FVector> GetFloorPoint(const FHitResult& Hit)
{
    if (!Hit.bBlockingHit || Hit.ImpactNormal.Z < WalkableNormalZ)
        return {};
    return Hit.Location + FVector(0, 0, FVornBotLink::HoverCm);
}

std::optional<FVector> FindFloor(const UWorld& World, const FVector& Spot, double Z, double AboveCm, double BelowCm)
{
    // A negative AboveCm starts the trace below Z: with Z at 100, -10 and 300 trace from 90 down
    // to -200.
    return GetFloorPoint(TraceDown(World, Spot, Z + AboveCm, Z - BelowCm));
}

double GetGroundZ(const FVector& FloorPoint)
{
    return FloorPoint.Z - FVornBotLink::HoverCm;
}

// From the middle of a box, a distance past its side in a flat direction.
FVector GetSpotBeyond(const FBox& Box, const FVector& Direction, double DistanceCm)
{
    // The dot product is the box's reach along the direction. Extents of 50 and 20 give 50 along
    // X, but 0.6 * 50 + 0.8 * 20 = 46 along (0.6, 0.8). The height stays that of the box's centre,
    // so callers give the trace its heights separately.
    return Box.GetCenter() + Direction * (Direction.GetAbs().Dot(Box.GetExtent()) + DistanceCm);
}

bool IsStrictlyInside(const FBox& Box, const FVector& Point)
{
    // A point on a side counts as outside.
    return (Point - Box.Min).GetMin() > 0 && (Box.Max - Point).GetMin() > 0;
}

// Measures from the face to the farthest plane that looks roughly the other way, within about 26
// degrees. For a front at X = 10 and a back with normal -X and W = 0, this gives 0 - (-10) = 10.
// Without such a plane the depth is 0.
double GetDepthBehind(const FPlane& Face, const FVector& FacePoint, std::span<const FPlane> Planes)
{
    double DepthCm = 0;
    for (const FPlane& Back : Planes)
        if (Back.Normal.Dot(Face.Normal) < -0.9)
            DepthCm = FMath::Max(DepthCm, Back.W - Back.Normal.Dot(FacePoint));
    return DepthCm;
}

std::optional<FVector> FindLadderTop(const UWorld& World, const FBox& Box, const FVector& Spot)
{
    const std::optional<FVector> Top = FindFloor(World, Spot, Box.Max.Z, 150, 260);
    return Top && Top->Z > Box.Max.Z - 250 ? Top : std::nullopt;
}

std::optional<FVornBotLink> FindLadderOnFace(const UWorld& World, const FBox& Box, const FVector& FacePoint,
                                             const FVector& Outward, double DepthCm)
{
    const FVector InFront = FacePoint + Outward * 65;
    const std::optional<FVector> Foot = FindFloor(World, InFront, Box.Min.Z, 120, 80);
    if (!Foot || FMath::Abs(Foot->Z - Box.Min.Z) > 90)
        return {};

    // The spot behind the ladder goes first, since most of the box's depth must be crossed to step
    // off there; the spot in front serves where the upper floor is on the climber's side.
    std::optional<FVector> Top = FindLadderTop(World, Box, FacePoint - Outward * (DepthCm + 60));
    if (!Top)
        Top = FindLadderTop(World, Box, InFront);
    // On a low ladder the trace in front may find the ground at its foot again. With a box from 0
    // to 200 that ground passes as a top, and the missing rise rejects it here.
    if (!Top || Top->Z - Foot->Z < MinLadderRiseCm)
        return {};
    return FVornBotLink{EVornBotLinkKind::Ladder, *Foot, *Top, Outward, INDEX_NONE, FacePoint};
}

std::optional<FVornBotLink> FindMantleOnSide(const UWorld& World, const FBox& Box, const FVector& Side)
{
    // The width of the side itself: a side that faces along X runs along Y.
    const double EdgeCm = Side.X != 0 ? Box.GetSize().Y : Box.GetSize().X;
    if (EdgeCm < MinMantleEdgeCm)
        return {};

    const double TopZ = Box.Max.Z;
    // Starting 10 cm below the top keeps ground level with it from being taken as the place to
    // stand.
    const std::optional<FVector> Stand = FindFloor(World, GetSpotBeyond(Box, Side, 70), TopZ, -10, 300);
    if (!Stand || TopZ - GetGroundZ(*Stand) < MinMantleHeightCm || TopZ - GetGroundZ(*Stand) > MaxMantleHeightCm)
        return {};

    // The landing lies past the far side, so the box is crossed and not merely climbed. Behind a
    // free-standing fence the ground is out of this trace's reach, and no link is made.
    const std::optional<FVector> Landing = FindFloor(World, GetSpotBeyond(Box, -Side, 50), TopZ, 150, 40);
    if (!Landing || FMath::Abs(GetGroundZ(*Landing) - TopZ) > 40)
        return {};

    // The top of a wall is no place to go: the ground must run on.
    const std::optional<FVector> Onward = FindFloor(World, GetSpotBeyond(Box, -Side, 120), TopZ, 150, 40);
    if (!Onward || FMath::Abs(Onward->Z - Landing->Z) > 30)
        return {};
    return FVornBotLink{EVornBotLinkKind::Mantle, *Stand, *Landing, Side};
}

bool MovesLikeALift(const FVornLiftCandidate& Lift)
{
    // The exit is sought where the first move ends, so there must be such a move, without a turn,
    // and the mover must not loop.
    return Lift.NumSteps > 1 && !Lift.FirstMove.IsNearlyZero() && Lift.FirstRotate.Equals({}) && !Lift.bLoop &&
           Lift.MoverBounds.IsValid();
}

std::optional<FVector> FindLiftExit(const UWorld& World, const FVornLiftCandidate& Lift)
{
    std::vector<FVector> Directions(std::begin(Sides), std::end(Sides));
    // A lift that also travels sideways is first tried in its direction of travel. A purely
    // vertical move has no flat direction, which leaves the four sides.
    if (const FVector Onward = Lift.FirstMove.GetSafeNormal2D(); !Onward.IsZero())
        Directions.insert(Directions.begin(), Onward);

    const FBox Raised = Lift.MoverBounds.ShiftBy(Lift.FirstMove);
    for (const FVector& Direction : Directions)
    {
        const std::optional<FVector> Exit =
            FindFloor(World, GetSpotBeyond(Raised, Direction, 80), Raised.Max.Z, 150, 100);
        if (Exit && FMath::Abs(GetGroundZ(*Exit) - Raised.Max.Z) <= 60)
            return Exit;
    }
    return {};
}

std::optional<FSteepPiece> MakeSteepPiece(const FTriangle& Triangle)
{
    const FVector Cross = (Triangle.B - Triangle.A).Cross(Triangle.C - Triangle.A);
    // Flipping the normal upwards makes the order of the triangle's corners irrelevant.
    const FVector Up = (Cross.Z < 0 ? -Cross : Cross).GetSafeNormal();
    // The cross product is twice as long as the triangle's area.
    if (Cross.Size() / 2 < MinSteepAreaCm2 || Up.Z < MinSteepNormalZ || Up.Z >= WalkableNormalZ)
        return {};

    // The flat part of an upward normal points downhill: (0.8, 0, 0.6) gives (1, 0, 0).
    FSteepPiece Piece{.Downhill = Up.GetSafeNormal2D()};
    for (const FVector& Corner : {Triangle.A, Triangle.B, Triangle.C})
        Piece.Box += Corner;
    return Piece;
}

// Joins each steep triangle to the oldest piece beside it that slopes the same way. Rocky ground has tens of thousands
// of pieces, so they are kept in a grid, which wraps around to suit a map of any size.
class FSteepPieceJoiner
{
public:
    void Add(const FSteepPiece& Added)
    {
        const FBox Reach = Added.Box.ExpandBy(JoinGapCm);
        // The number of pieces stands for none found. Lowering it to each smaller match leaves the
        // oldest piece, in whatever order the cells are visited.
        int32 Joined = Num(Pieces);
        // Cells are shared by distant places because the grid wraps, so the boxes themselves must
        // still be compared.
        ForEachCell(GetCells(Reach), [&](const std::set<int32>& Cell) {
            for (const int32 Index : Cell)
                if (Index < Joined && Pieces[Index].Downhill.Dot(Added.Downhill) > 0.9 &&
                    Pieces[Index].Box.Intersect(Reach))
                    Joined = Index;
        });

        const bool bNew = Joined == Num(Pieces);
        FBox& Box = (bNew ? Pieces.emplace_back(Added) : Pieces[Joined]).Box;
        const FCells Before = GetCells(Box);
        // The box grows inside this condition, after its former cells were noted. A piece is
        // entered again when its cells have changed, and the sets ignore the cells that already
        // have it.
        if (const FCells After = GetCells(Box += Added.Box); bNew || After != Before)
            ForEachCell(After, [&](std::set<int32>& Cell) { Cell.insert(Joined); });
    }

    std::vector<FSteepPiece> Pieces;

private:
    static constexpr double JoinGapCm = 30;
    static constexpr double CellCm = 300;
    static constexpr int32 GridSize = 64;

    // The first and the last along X, then along Y.
    using FCells = std::array<int32, 4>;

    static FCells GetCells(const FBox& Box)
    {
        // Rounding down keeps both sides of the origin apart: -10 cm falls in cell -1 and 10 cm in
        // cell 0.
        const auto ToCell = [](double Cm) { return FMath::FloorToInt(Cm / CellCm); };
        return {ToCell(Box.Min.X), ToCell(Box.Max.X), ToCell(Box.Min.Y), ToCell(Box.Max.Y)};
    }

    void ForEachCell(const FCells& Cells, const auto& Visit)
    {
        const auto [MinX, MaxX, MinY, MaxY] = Cells;
        // After 64 cells the grid repeats, so a longer box would visit the same cells again. The
        // mask puts cell 64 in column 0 and cell -1 in column 63.
        for (int32 X = MinX; X <= MaxX && X < MinX + GridSize; ++X)
            for (int32 Y = MinY; Y <= MaxY && Y < MinY + GridSize; ++Y)
                Visit(Grid[(X & (GridSize - 1)) * GridSize + (Y & (GridSize - 1))]);
    }

    std::vector<std::set<int32>> Grid{GridSize * GridSize};
};

std::optional<FVector> FindSlideFoot(const UWorld& World, const FSteepPiece& Top, std::span<const FSteepPiece> Pieces)
{
    const FSteepPiece* Piece = &Top;
    for (int32 Count = 0; Count < MaxSlidePieces; ++Count)
    {
        const double LowestZ = Piece->Box.Min.Z;
        // The trace looks 120 cm past the lower side of the piece, from a little above its lowest
        // point.
        const FHitResult Hit =
            TraceDown(World, GetSpotBeyond(Piece->Box, Piece->Downhill, 120), LowestZ + 150, LowestZ - 3000);
        if (!Hit.bBlockingHit)
            return {};
        if (const std::optional<FVector> Foot = GetFloorPoint(Hit))
        {
            // Walkable ground 300 cm or more below the piece is reached by falling, so the slide
            // has no foot.
            const bool bEndsInAFall = LowestZ - Hit.Location.Z >= 300;
            return bEndsInAFall ? std::nullopt : Foot;
        }

        // The ground there is steep too, so the walk goes on with the first other piece whose
        // widened box holds the hit point. If none does, the slide leads nowhere known.
        const auto Next = std::ranges::find_if(Pieces, [&](const FSteepPiece& Other) {
            return &Other != Piece && IsStrictlyInside(Other.Box.ExpandBy(60), Hit.Location);
        });
        if (Next == Pieces.end())
            return {};
        Piece = &*Next;
    }
    return {};
}
} // namespace

// Of the faces that can be climbed, the one with the least behind it: a ladder is climbed on its flat side.
std::optional<FVornBotLink> FindLadder(const UWorld& World, int32 Index, const FVornLadder& Ladder)
{
    const auto& [Box, Planes] = Ladder;
    std::optional<FVornBotLink> Best;
    double BestScore = INFINITY;
    for (const FPlane& Face : Planes)
    {
        if (FMath::Abs(Face.Normal.Z) > MaxLadderFaceNormalZ)
            continue;
        // Moves the box's centre onto the face's plane by its signed distance: a centre at X = 5
        // and a face at X = 10 with normal +X give -5, and so a point at X = 10.
        const FVector FacePoint = Box.GetCenter() - Face.Normal * (Face.Normal.Dot(Box.GetCenter()) - Face.W);
        const double DepthCm = GetDepthBehind(Face, FacePoint, Planes);
        const auto Link = FindLadderOnFace(World, Box, FacePoint, Face.Normal.GetSafeNormal2D(), DepthCm);
        if (!Link)
            continue;

        // The back of a ladder on a house is as deep as its front, and has the ground floor and the roof before it.
        const bool bTopInFront = (Link->To - FacePoint).Dot(Link->Normal) > 0;
        // The penalty settles near ties: of two faces with 10 cm behind them, the one with its top
        // in front scores 11 and loses. On an equal score the earlier face stays.
        if (const double Score = DepthCm + (bTopInFront ? TopInFrontPenaltyCm : 0); Score < BestScore)
        {
            Best = Link;
            Best->LadderIndex = Index;
            BestScore = Score;
        }
    }
    return Best;
}

std::optional<FVornBotLink> FindMantle(const UWorld& World, const FBox& Box)
{
    // The first side that works wins, so a box yields at most one mantle, even where several sides
    // would do.
    for (const FVector& Side : Sides)
        if (const std::optional<FVornBotLink> Link = FindMantleOnSide(World, Box, Side))
            return Link;
    return {};
}

std::optional<FVornBotLink> FindLift(const UWorld& World, const FVornLiftCandidate& Lift)
{
    if (!MovesLikeALift(Lift))
        return {};

    // On the platform, as near to the button as one can stand.
    FVector Stand = Lift.MoverBounds.ExpandBy(-LiftEdgeMarginCm).GetClosestPointTo(Lift.TriggerBox.GetCenter());
    // The closest point may take its height from the button, so the platform's top replaces it.
    Stand.Z = Lift.MoverBounds.Max.Z + FVornBotLink::HoverCm;
    // The button has to be within reach from the platform: less than 55 cm from its box sideways
    // and 100 cm up or down.
    if (!IsStrictlyInside(Lift.TriggerBox.ExpandBy({55, 55, 100}), Stand))
        return {};

    const std::optional<FVector> Exit = FindLiftExit(World, Lift);
    if (!Exit)
        return {};
    return FVornBotLink{.Kind = EVornBotLinkKind::Lift,
                        .From = Stand,
                        .To = *Exit,
                        .MoverIndex = Lift.MoverIndex,
                        .Time = Lift.FirstTime,
                        .Duration = Lift.Duration};
}

std::optional<FVornBotLink> FindTeleporter(const UWorld& World, const FVornTeleporterCandidate& Teleporter)
{
    const FBox& Box = Teleporter.TriggerBox;
    // The trigger may hang above the floor, so the trace runs on 200 cm below it.
    const std::optional<FVector> Entry = GetFloorPoint(TraceDown(World, Box.GetCenter(), Box.Max.Z, Box.Min.Z - 200));
    const std::optional<FVector> Exit = FindFloor(World, Teleporter.Destination, Teleporter.Destination.Z, 100, 200);
    if (!Entry || !Exit)
        return {};
    return FVornBotLink{.Kind = EVornBotLinkKind::Teleporter,
                        .From = *Entry,
                        .To = *Exit,
                        .TriggerCenter = Box.GetCenter(),
                        .bUse = Teleporter.bUse};
}

std::vector<FSteepPiece> FindSteepPieces(const UPrimitiveComponent& WorldMesh)
{
    FSteepPieceJoiner Joiner;
    if (const FCollisionMesh* Mesh = WorldMesh.GetCollisionMesh())
    {
        // The triangles come in world space, so that area, slope and downhill direction hold for a
        // mesh that is turned or scaled.
        Mesh->ForEachSectionTriangle(WorldMesh.GetComponentTransform(), [&](const FTriangle& Triangle) {
            if (const std::optional<FSteepPiece> Piece = MakeSteepPiece(Triangle))
                Joiner.Add(*Piece);
        });
    }
    // A member of a local object is not moved implicitly on return, so without the move the pieces
    // would be copied.
    return std::move(Joiner.Pieces);
}

std::optional<FVornBotLink> FindSlide(const UWorld& World, const FSteepPiece& Top, std::span<const FSteepPiece> Pieces)
{
    if (Top.Box.GetSize().Z < MinSlideDropCm)
        return {};

    // The head is sought on the uphill side, 80 cm past the piece, where a bot can stand before
    // the slope begins.
    const std::optional<FVector> Head =
        FindFloor(World, GetSpotBeyond(Top.Box, -Top.Downhill, 80), Top.Box.Max.Z, 60, 200);
    const std::optional<FVector> Foot = Head ? FindSlideFoot(World, Top, Pieces) : std::nullopt;
    // A foot is sought when there is a head, so Head can be read once Foot is set. The drop is
    // measured again because it now spans the whole chain of pieces.
    if (!Foot || Head->Z - Foot->Z < MinSlideDropCm)
        return {};
    // As with a ladder, the low end comes first and the high end second.
    return FVornBotLink{EVornBotLinkKind::Slide, *Foot, *Head, Top.Downhill};
}
} // namespace VornBotLinkFinders

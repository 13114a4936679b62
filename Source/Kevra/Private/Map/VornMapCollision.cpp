/*
 * Sorts the elements of a parsed collision file into hulls, triangles and climb volumes. Read
 * walks the lists of the file, and a helper for each kind of element picks its destination by its
 * flags.
 */
#include "Map/VornMapCollision.h"

#include "Map/VornMapValues.h"

using namespace VornMapData;

namespace
{
// Of a tetrahedron, the simplest solid.
constexpr int32 MinHullPoints = 4;
constexpr int32 MinHullPlanes = 4;

bool IsSet(const FJson& Flag)
{
    return Flag.AsBool().value_or(false);
}

FBox GetBox(const std::vector<FVector>& Points)
{
    FBox Box;
    for (const FVector& Point : Points)
        Box += Point;
    return Box;
}

// A point is inside when its dot product with each normal is at most that plane's distance, hence
// the minus signs on the lower sides. For X from 10 to 50 the distances are 50 and -10, and X = 30
// passes both: 30 <= 50 and -30 <= -10.
std::vector<FVornLadder::FPlane> GetFaces(const FBox& Box)
{
    return {{{1, 0, 0}, Box.Max.X},   {{-1, 0, 0}, -Box.Min.X}, {{0, 1, 0}, Box.Max.Y},
            {{0, -1, 0}, -Box.Min.Y}, {{0, 0, 1}, Box.Max.Z},   {{0, 0, -1}, -Box.Min.Z}};
}

FVornLadder ReadLadder(const FBox& Box, const FJson& Planes)
{
    FVornLadder Ladder{Box, {}};
    for (const FJson& Plane : Planes.GetElements())
    {
        const std::optional<FVector> Normal = ReadTriple(Plane);
        const std::optional<double> Distance = ReadNumber(Plane[3]);
        // The world's Y axis is the mirror of the file's. The distance keeps its sign, as
        // mirroring both normal and points leaves their dot product alone: 0, 1, 0, 10 becomes the
        // normal (0, -1, 0) at 25.4 cm.
        if (Num(Plane.GetElements()) == 4 && Normal && !Normal->IsNearlyZero() && Distance)
            Ladder.Planes.push_back({{Normal->X, -Normal->Y, Normal->Z}, *Distance * CmPerInch});
    }
    // Fewer than four planes cannot enclose a volume, so the box then replaces whatever was read.
    if (Num(Ladder.Planes) < MinHullPlanes)
        Ladder.Planes = GetFaces(Box);
    return Ladder;
}

void AddHull(FVornMapCollision& Out, const FJson& Json)
{
    std::vector<FVector> Points = ReadPointList(Json["p"]);
    if (Num(Points) < MinHullPoints)
        return;
    // A ladder also goes into one of the hull lists below, where noFall wins over shots. Its box
    // must be taken first, because the points are moved away there.
    if (IsSet(Json["ladder"]))
        Out.ClimbVolumes.Ladders.push_back(ReadLadder(GetBox(Points), Json["planes"]));
    (IsSet(Json["noFall"])  ? Out.NoFallHulls
     : IsSet(Json["shots"]) ? Out.ShotHulls
                            : Out.PawnHulls)
        .push_back(std::move(Points));
}

void AddTriangles(FVornMapCollision& Out, const FJson& Json)
{
    const std::vector<FVector> Points = ReadPointList(Json["v"]);
    std::vector<FVector3f>& Corners = IsSet(Json["noFall"]) ? Out.NoFallTriangles : Out.Triangles;
    // Rounds down to whole triangles: of 8 points the first 6 are used.
    for (int32 Index = 0; Index < Num(Points) / 3 * 3; ++Index)
        Corners.emplace_back(Points[Index]);
}

// One without points is kept, as a box that holds nothing, so that every later one keeps its index in the file.
void AddMantle(FVornMapCollision& Out, const FJson& Json)
{
    Out.ClimbVolumes.Mantles.push_back({GetBox(ReadPointList(Json["p"])), ReadInteger(Json["over"]).value_or(0) != 0});
}
} // namespace

FVornMapCollision FVornMapCollision::Read(const FJson& File)
{
    FVornMapCollision Collision;
    for (const FJson& Hull : File["hulls"].GetElements())
        AddHull(Collision, Hull);
    for (const FJson& Triangles : File["tris"].GetElements())
        AddTriangles(Collision, Triangles);
    for (const FJson& Mantle : File["mantle"].GetElements())
        AddMantle(Collision, Mantle);
    for (const std::string& Name : ReadTextList(File["noFallSections"]))
        Collision.NoFallSections.insert(Name);
    for (const std::string& Name : ReadTextList(File["nonSolidSections"]))
        Collision.NonSolidSections.insert(Name);
    return Collision;
}

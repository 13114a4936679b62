/*
 * Gathers a map in memory, as OBJ text for each mesh stem and as JSON elements for each file and
 * list, until Write puts it all into the sandbox. World units are centimetres with Z up; the
 * meshes are written in metres with Y up, the JSON places in inches with Y negated. Each stem has
 * its own vertex count, because face indices run through a whole OBJ file.
 */
#include "Support/Game/MapFolder.h"

#include "Support/Engine/Sandbox.h"

namespace
{
FVector GetCorner(const FBox& Box, int32 Bits)
{
    // Bits 1, 2 and 4 pick the maximum of X, Y and Z. Corner 5 is 1 + 4, so it has the greatest X
    // and Z and the least Y.
    return {(Bits & 1 ? Box.Max : Box.Min).X, (Bits & 2 ? Box.Max : Box.Min).Y, (Bits & 4 ? Box.Max : Box.Min).Z};
}

std::string FormatQuad(const std::vector<FVector>& Corners, int32& VertexCount)
{
    std::string Text;
    // Y and Z change places: (100, 200, 300) is written as "v 1 3 2".
    for (const FVector& Corner : Corners)
        Text += Printf("v %f %f %f\n", Corner.X / 100, Corner.Z / 100, Corner.Y / 100);
    // OBJ counts vertices from 1. For the second quad of a mesh the count is 4, so First is 5 and
    // the triangles are 5 6 7 and 5 7 8.
    const int32 First = std::exchange(VertexCount, VertexCount + 4) + 1;
    return Text + Printf("f %d %d %d\nf %d %d %d\n", First, First + 1, First + 2, First, First + 2, First + 3);
}
} // namespace

FJson FMapFolder::Point(const FVector& Location)
{
    return FJson::Array({Location.X / CmPerInch, -Location.Y / CmPerInch, Location.Z / CmPerInch});
}

FJson FMapFolder::Corners(const FBox& Box)
{
    FJson List;
    for (int32 Bits = 0; Bits < 8; ++Bits)
    {
        const FJson Corner = Point(GetCorner(Box, Bits));
        for (const FJson& Number : Corner.GetElements())
            List.Add(Number);
    }
    return List;
}

void FMapFolder::AddQuad(const std::string& Section, const FVector& A, const FVector& B, const FVector& C,
                         const FVector& D)
{
    Meshes["world"] += "usemtl " + Section + "\n" + FormatQuad({A, B, C, D}, VertexCounts["world"]);
}

void FMapFolder::AddBox(const std::string& Section, const FBox& Box, const std::string& Stem)
{
    // Corner numbers as in GetCorner, for the faces at least Z, greatest Z, least Y, greatest Y,
    // least X and greatest X. All go round the same way seen from outside, which is
    // counter-clockwise in the file once Y and Z are swapped. Reordering one would turn that face
    // inside out.
    constexpr int32 Faces[][4] = {{0, 1, 3, 2}, {4, 6, 7, 5}, {0, 4, 5, 1}, {2, 3, 7, 6}, {0, 2, 6, 4}, {1, 5, 7, 3}};
    Meshes[Stem] += "usemtl " + Section + "\n";
    for (const auto& [A, B, C, D] : Faces)
        Meshes[Stem] += FormatQuad({GetCorner(Box, A), GetCorner(Box, B), GetCorner(Box, C), GetCorner(Box, D)},
                                   VertexCounts[Stem]);
}

// The reference points into a vector, so set further keys before adding another entity, which may
// move the elements.
FJson& FMapFolder::AddPoint(const std::string& ClassName, const FVector& Origin, const std::string& Name)
{
    return Lists["entities.json"]["entities"].emplace_back(
        FJson::Object({{"classname", ClassName}, {"origin", Point(Origin)}, {"targetname", Name}}));
}

FJson& FMapFolder::AddVolume(const std::string& ClassName, const FBox& Box, const std::string& Name)
{
    // The entity's origin is zero, so its bounds are places in the map.
    FJson& Entity = AddPoint(ClassName, {}, Name);
    Entity.Set("modelIndex", 1);
    Entity.Set("mins", Point(Box.Min));
    Entity.Set("maxs", Point(Box.Max));
    return Entity;
}

FJson& FMapFolder::AddBrush(const std::string& Name, const FVector& Origin, const FBox& LocalBox)
{
    // Named by the number of entities before this one is added: after two others it is "brush_2".
    // As each brush adds an entity, no two share a stem. The mesh is in local coordinates, and the
    // entity's origin moves it into place.
    const std::string Stem = Printf("brush_%d", Num(Lists["entities.json"]["entities"]));
    AddBox("planks", LocalBox, Stem);
    FJson& Entity = AddPoint("script_brushmodel", Origin, Name);
    Entity.Set("modelIndex", 1);
    Entity.Set("meshFile", Stem);
    return Entity;
}

void FMapFolder::AddTo(const std::string& File, const std::string& List, FJson Element)
{
    Lists[File][List].push_back(std::move(Element));
}

void FMapFolder::Write(const FSandbox& Sandbox, const std::string& MapName) const
{
    for (const auto& [Stem, Text] : Meshes)
        Sandbox.WriteFile(Printf("Content/Maps/%s/%s.obj", MapName, Stem), Text);
    for (const auto& [File, ItsLists] : Lists)
    {
        // All lists of one file become arrays in a single object.
        FJson Json;
        for (const auto& [List, Elements] : ItsLists)
            Json.Set(List, FJson::Array(Elements));
        Sandbox.WriteFile(Printf("Content/Maps/%s/%s", MapName, File), Json.ToString());
    }
}

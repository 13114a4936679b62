/*
 * Builds a component from the text of an .obj and its .mtl, and answers questions about its
 * sections afterwards. LoadObjMesh parses both, makes one material for each section name and
 * passes the sections to AddSection. That keeps SectionNames in step with the mesh's section
 * indexes, on which FindSectionName and GetBoundsWithoutSky depend. Sky sections are known by
 * their name alone.
 */
#include "Map/VornMapMeshComponent.h"

#include "Engine/Core/Log.h"
#include "Map/VornMapData.h"
#include "Map/VornObjFile.h"

namespace
{
constexpr std::string_view WalkSuffix = "__walk";
constexpr FLinearColor ColorWithoutMtl(0.6, 0.6, 0.6);

bool IsSky(std::string_view SectionName)
{
    return Str::Contains(SectionName, "sky");
}

// Corners come in threes, one triangle each, so their number must be a multiple of three.
std::vector<FVector3f> MakeFaceNormals(const std::vector<FVector3f>& Corners)
{
    std::vector<FVector3f> Normals;
    Normals.reserve(Corners.size());
    for (size_t First = 0; First < Corners.size(); First += 3)
    {
        const FVector A = Corners[First], B = Corners[First + 1], C = Corners[First + 2];
        // The order of the product sets the side that is lit: A (0,0,0), B (1,0,0), C (0,1,0) give
        // (0,0,-1). All three corners share the normal, which makes the face look flat. A triangle
        // without area gets a zero normal.
        Normals.insert(Normals.end(), 3, FVector3f((C - A).Cross(B - A).GetSafeNormal()));
    }
    return Normals;
}

FVornSectionMaterial CreateMaterial(std::string_view SectionName, const FVornObjColors& Colors)
{
    // Looked up before the suffix goes: "grass__walk" takes the colour listed under that full
    // name, but the material of "grass".
    const FLinearColor* Color = FindValue(Colors, SectionName);
    if (Str::EndsWith(SectionName, WalkSuffix))
        SectionName.remove_suffix(WalkSuffix.size());
    return VornStyle::CreateSurfaceMaterial(VornStyle::Get(), SectionName, Color ? *Color : ColorWithoutMtl);
}
} // namespace

void UVornMapMeshComponent::LoadObjMesh(const FVornMapData& Map, const std::string& Stem)
{
    std::string Damage;
    const std::optional<std::string> ObjText = Map.LoadText(Stem + ".obj", &Damage);
    if (!ObjText)
    {
        // The folder is worked out for the message alone; LoadText has already done its own
        // search.
        const std::string Folder = Map.Folder.empty() ? VornMapData::GetMapFolder(Map.Name) : Map.Folder;
        const std::string Path = Printf("%s/%s.obj", Folder, Stem);
        if (Damage.empty())
            Log::Error("Kan %s niet lezen", Path);
        else
            Log::Error("Kan %s niet lezen: %s", Path, Damage);
        return;
    }

    // A missing .mtl is no error: its text counts as empty, and sections without a colour get
    // ColorWithoutMtl.
    const FVornObjColors Colors = VornObj::ParseColors(Map.LoadText(Stem + ".mtl").value_or(""));
    std::map<std::string, FMaterialInstancePtr, Str::FLess> Materials;
    // A solid component measures all its sections again for each one that is added.
    SetCollisionEnabled(false);
    FVornObjDroppedFaces Dropped;
    for (const FVornObjSection& Section : VornObj::ParseSections(*ObjText, &Dropped))
    {
        // A reference into the map: null for a new name, and then filled for the next section that
        // bears it.
        FMaterialInstancePtr& Material = Materials[Section.Name];
        if (!Material)
            Material = SectionMaterials.emplace_back(CreateMaterial(Section.Name, Colors)).Material;
        // Must come before SetMaterial, which takes the last section to be the new one.
        AddSection(Section);
        SetMaterial(GetNumSections() - 1, Material);
    }
    SetCollisionEnabled(true);
    if (Dropped.WithoutPoint > 0)
        Log::Warning("Map %s: %s.obj: %d vlakken overgeslagen, want een hoek bestaat niet of ligt niet binnen 100 km "
                     "(of is geen getal)",
                     Map.Name, Stem, Dropped.WithoutPoint);
}

void UVornMapMeshComponent::AddSection(const FVornObjSection& Section)
{
    // Taken before the section exists, so it is also the place its name gets in SectionNames. The
    // two must grow together.
    const int32 Index = GetNumSections();
    CreateTriangleSection(Index, Section.Corners, MakeFaceNormals(Section.Corners));
    SectionNames.push_back(Section.Name);
    // A style brings a sky of its own.
    if (VornStyle::Get().IsOn() && IsSky(Section.Name))
        SetMeshSectionVisible(Index, false);
}

const std::string* UVornMapMeshComponent::FindSectionName(const FHitResult& Hit) const
{
    // A hit on another component becomes INDEX_NONE and so null. The pointer leads into
    // SectionNames and does not outlast a change to that list.
    const int32 Section = Hit.GetComponent() == this ? GetSectionOfFace(Hit.FaceIndex) : INDEX_NONE;
    return IsValidIndex(SectionNames, Section) ? &SectionNames[Section] : nullptr;
}

FBox UVornMapMeshComponent::GetBoundsWithoutSky() const
{
    // Adds up local boxes and transforms the sum once. With no sections but sky, it falls back on
    // the bounds of the whole component.
    FBox Box;
    for (int32 Section = 0; Section < GetNumSections(); ++Section)
        if (!IsSky(SectionNames[Section]))
            Box += GetSectionLocalBox(Section);
    return Box.IsValid() ? GetComponentTransform().TransformBox(Box) : GetBounds();
}

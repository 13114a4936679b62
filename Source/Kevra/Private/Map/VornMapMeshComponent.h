#pragma once

#include "Engine/Scene/ProceduralMeshComponent.h"
#include "Weather/VornArtStyle.h"

struct FVornMapData;
struct FVornObjSection;

// The world mesh or a brush: flat-shaded, solid triangles in named sections, with materials in the art style.
class UVornMapMeshComponent : public UProceduralMeshComponent
{
public:
    // From the map's files Stem.obj and Stem.mtl. Without the first it logs an error and stays empty.
    void LoadObjMesh(const FVornMapData& Map, const std::string& Stem);

    // In section order, as the file spells them.
    const std::vector<std::string>& GetSectionNames() const { return SectionNames; }
    // Null unless the hit is on one of this component's sections.
    const std::string* FindSectionName(const FHitResult& Hit) const;
    // One for each name: sections of the same name share theirs.
    const std::vector<FVornSectionMaterial>& GetSectionMaterials() const { return SectionMaterials; }
    // Of all sections but those of the sky, unless there are no others.
    FBox GetBoundsWithoutSky() const;

private:
    void AddSection(const FVornObjSection& Section);

    std::vector<std::string> SectionNames;
    std::vector<FVornSectionMaterial> SectionMaterials;
};

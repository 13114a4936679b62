/*
 * Tells what a surface is made of, for a hit or for the ground below a place, and starts the map's
 * fires. LoadSurfacesAndAmbience fills SectionSurfaces and DefaultSurface from the map's files;
 * until then GetSectionSurface has only the initial default to give for the world mesh. Other
 * components are judged by the name of their material.
 */
#include "Engine/World/World.h"
#include "Map/VornMap.h"
#include "Map/VornMapData.h"
#include "Map/VornMapMeshComponent.h"
#include "Map/VornMapValues.h"
#include "Sound/VornSounds.h"

namespace
{
constexpr double StepTraceCm = 150;

// Outside the world mesh, the first of these words in a material's name tells what it is.
constexpr struct
{
    const char* Word;
    const char* Surface;
} MaterialWords[] = {
    {"hessian", "Dirt"}, {"thatch", "Dirt"}, {"leaves", "Dirt"},
    {"plank", "Wood"},   {"wood", "Wood"},   {"metal", "Metal"},
};

// Rows are tried from the top, so a name with both "plank" and "metal" in it is Wood. Only the
// first material counts; no mesh, no material or no known word gives Concrete.
FName GuessSurface(const UPrimitiveComponent& Component)
{
    const UMeshComponent* Mesh = Cast<UMeshComponent>(&Component);
    if (const UMaterial* Material = Mesh ? Mesh->GetMaterial(0) : nullptr)
        for (const auto& Row : MaterialWords)
            if (Str::Contains(Material->GetName(), Row.Word))
                return Row.Surface;
    return "Concrete";
}
} // namespace

void AVornMap::LoadSurfacesAndAmbience()
{
    const FJson File = Data->LoadJson("surfaces.json");
    // A missing or empty entry leaves the default as it was.
    if (const std::string Default = VornMapData::ReadText(File["default"]); !Default.empty())
        DefaultSurface = Default;
    for (const auto& [Section, Value] : File["surfaces"].GetMembers())
        if (const std::string Surface = VornMapData::ReadText(Value); !Surface.empty())
            SectionSurfaces[Section] = Surface;
    StartFires();
}

void AVornMap::StartFires() const
{
    if (GetNetMode() == NM_DedicatedServer)
        return;

    const FJson File = Data->LoadJson("ambience.json");
    for (const FJson& Fire : File["fires"].GetElements())
    {
        // Unlike all other places in a map's files, these are in world units.
        if (const std::optional<FVector> Location = VornMapData::ReadTriple(Fire["loc"]))
            VornSound::PlayAtLocation(GetWorld(), "Amb_Fire", *Location);
    }
}

FName AVornMap::GetSectionSurface(const FHitResult& Hit) const
{
    // A hit without a component goes on to the world mesh's lookup, where an unknown section ends
    // as the default.
    if (Hit.GetComponent() && Hit.GetComponent() != Mesh)
        return GuessSurface(*Hit.GetComponent());

    const std::string* Section = Mesh->FindSectionName(Hit);
    const FName* Surface = Section ? FindValue(SectionSurfaces, *Section) : nullptr;
    return Surface ? *Surface : DefaultSurface;
}

FName AVornMap::TraceSurface(const FVector& Location, const AActor* Ignored) const
{
    FHitResult Hit;
    const FVector Below = Location - FVector(0, 0, StepTraceCm);
    // Nothing within reach below, as in mid-air, also gives the default.
    return GetWorld()->LineTraceSingleByChannel(Hit, Location, Below, ECC_Visibility, Ignored) ? GetSectionSurface(Hit)
                                                                                               : DefaultSurface;
}

/*
 * Turns a sound's name into a cue and plays it flat, at a place or attached to a component. The
 * play functions first pass through LoadCueFor, which checks the world, and then LoadCue, which
 * finds the asset through the sound table and caches it; each play draws a new pitch. The last
 * functions only choose names: they map weapons and surfaces to entries for the others to play.
 */
#include "Sound/VornSounds.h"

#include "Armory/VornWeaponStats.h"
#include "Engine/Audio/SoundCue.h"
#include "Engine/Audio/SoundScene.h"
#include "Engine/Core/Log.h"

namespace VornSound
{
namespace
{
// Weak, so that a world that has been destroyed reads as null and PlayUi falls silent instead of
// using it.
TWeakObjectPtr<const UWorld> UiWorld;

const USoundCue* LoadCueFor(const UWorld* World, const FName& Name)
{
    // The world is checked before LoadCue is called, so a dedicated server neither loads the asset
    // nor fills the cache.
    return World && World->GetNetMode() != NM_DedicatedServer ? LoadCue(Name) : nullptr;
}

const char* GetCategoryStem(EVornWeaponCategory Category)
{
    switch (Category)
    {
    case EVornWeaponCategory::Bolt: return "Kar98k";
    case EVornWeaponCategory::Rifle: return "Garand";
    case EVornWeaponCategory::Shotgun:
    case EVornWeaponCategory::Special: return "Shotgun";
    case EVornWeaponCategory::MG: return "BAR";
    case EVornWeaponCategory::Pistol: return "Colt";
    default: return "Thompson";
    }
}
} // namespace

const USoundCue* LoadCue(const FName& Name)
{
    static std::unordered_map<FName, const USoundCue*> Cache;
    // The new entry starts as null and stays so when the name or its asset is missing. Later calls
    // return that null at once, without another load or warning.
    const auto [Entry, bNew] = Cache.try_emplace(Name);
    if (!bNew)
        return Entry->second;

    // The path takes the table's spelling: file names mind their case.
    if (const auto Row = GetSoundTable().find(Name); Row != GetSoundTable().end())
        Entry->second =
            LoadSoundCue(Printf("/Game/Audio/Cues/%s/SC_%s.SC_%s", Row->second.Folder, Row->first, Row->first));
    if (!Entry->second)
        Log::Warning("[geluid] cue niet gevonden: %s", Name);
    return Entry->second;
}

float RandomPitch(const FName& Name)
{
    const FVornSoundInfo* Info = FindValue(GetSoundTable(), Name);
    // With a range of 0.9 to 1.1, a draw of 0.25 gives 0.95. A name outside the table plays at its
    // own pitch.
    return Info ? std::lerp(Info->MinPitch, Info->MaxPitch, FMath::FRand()) : 1;
}

UAudioComponent* Play2D(const UWorld* World, const FName& Name, float Volume, bool bAutoDestroy)
{
    const USoundCue* Cue = LoadCueFor(World, Name);
    return Cue ? World->GetSubsystem<USoundScene>().Play2D(*Cue, {Volume, RandomPitch(Name), bAutoDestroy}) : nullptr;
}

void PlayAtLocation(const UWorld* World, const FName& Name, const FVector& Location, float Volume)
{
    if (const USoundCue* Cue = LoadCueFor(World, Name))
        World->GetSubsystem<USoundScene>().PlayAtLocation(*Cue, Location, {Volume, RandomPitch(Name)});
}

UAudioComponent* PlayAttached(const USceneComponent* Component, const FName& Name, float Volume,
                              const FName& AttachPoint)
{
    // A null component gives a null world, which LoadCueFor turns into a null cue, so World is not
    // touched below.
    const UWorld* World = Component ? Component->GetWorld() : nullptr;
    const USoundCue* Cue = LoadCueFor(World, Name);
    if (!Cue)
        return nullptr;
    return World->GetSubsystem<USoundScene>().PlayAttached(*Cue, *Component, AttachPoint, {Volume, RandomPitch(Name)});
}

void PlayUi(const FName& Name)
{
    Play2D(UiWorld, Name);
}

void SetUiWorld(const UWorld* World)
{
    UiWorld = World;
}

std::string GetWeaponFireSound(const FName& WeaponId, EVornWeaponCategory Category)
{
    static const std::unordered_map<FName, const char*> Aliases = {
        {"SMG", "Thompson"}, {"M1Garand", "Garand"}, {"Colt1911", "Colt"}};
    // The order matters: an alias wins over the weapon's own entry, and the category is the last
    // resort. "M1Garand" gives "Garand" at once; a pistol with neither alias nor "_Fire" entry
    // gives "Colt".
    if (const auto* Alias = FindValue(Aliases, WeaponId))
        return *Alias;
    if (GetSoundTable().contains(WeaponId.ToString() + "_Fire"))
        return WeaponId.ToString();
    return GetCategoryStem(Category);
}

FName GetImpactSound(const FName& Surface)
{
    static const std::unordered_map<FName, FName> Impacts = {{"Wood", "Impact_Wood"},
                                                             {"Metal", "Impact_Metal"},
                                                             {"Grass", "Impact_Dirt"},
                                                             {"Dirt", "Impact_Dirt"},
                                                             {"Gravel", "Impact_Dirt"}};
    const FName* Impact = FindValue(Impacts, Surface);
    // A surface that is not listed sounds like concrete.
    return Impact ? *Impact : "Impact_Concrete";
}
} // namespace VornSound

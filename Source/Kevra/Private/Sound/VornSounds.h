#pragma once

#include "Engine/Audio/AudioComponent.h"

#include <unordered_map>

enum class EVornWeaponCategory : uint8;

struct FVornSoundInfo
{
    // Below /Game/Audio/Cues.
    const char* Folder = "";
    float MinPitch = 1;
    float MaxPitch = 1;
};

// Every sound of the game is asked for by its name in the table. Nothing plays, or loads, without a world or on a
// dedicated server. Hold what the play functions return in a TWeakObjectPtr.
namespace VornSound
{
const std::unordered_map<FName, FVornSoundInfo>& GetSoundTable();
// Null, with one warning for each name, when there is no such cue.
const USoundCue* LoadCue(const FName& Name);
float RandomPitch(const FName& Name);

UAudioComponent* Play2D(const UWorld* World, const FName& Name, float Volume = 1, bool bAutoDestroy = true);
void PlayAtLocation(const UWorld* World, const FName& Name, const FVector& Location, float Volume = 1);
UAudioComponent* PlayAttached(const USceneComponent* Component, const FName& Name, float Volume = 1,
                              const FName& AttachPoint = {});

// For widgets, which know no world. It plays in the one that the local player's controller last gave to SetUiWorld.
void PlayUi(const FName& Name);
void SetUiWorld(const UWorld* World);

// To be followed by "_Fire" or "_Reload".
std::string GetWeaponFireSound(const FName& WeaponId, EVornWeaponCategory Category);
FName GetImpactSound(const FName& Surface);
} // namespace VornSound

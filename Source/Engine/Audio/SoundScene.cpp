/*
 * Creates the sounds of a world and drops them when they are done. The located and attached plays
 * go through Play2D, which picks the wave or answers null, and then set the place on what it
 * returns. The scene owns each sound; callers get a plain pointer.
 */
#include "Engine/Audio/SoundScene.h"

#include "Engine/Audio/SoundCue.h"

UAudioComponent* USoundScene::Play2D(const USoundCue& Cue, const FSoundParameters& Parameters)
{
    if (GetWorld()->GetNetMode() == NM_DedicatedServer)
        return nullptr;
    return Sounds.emplace_back(std::make_unique<UAudioComponent>(*GetWorld(), Cue, PickWave(Cue), Parameters)).get();
}

UAudioComponent* USoundScene::PlayAtLocation(const USoundCue& Cue, const FVector& Location,
                                             const FSoundParameters& Parameters)
{
    UAudioComponent* Sound = Play2D(Cue, Parameters);
    if (Sound)
        Sound->Location = Location;
    return Sound;
}

UAudioComponent* USoundScene::PlayAttached(const USoundCue& Cue, const USceneComponent& Parent, const FName& Socket,
                                           const FSoundParameters& Parameters)
{
    UAudioComponent* Sound = Play2D(Cue, Parameters);
    if (Sound)
    {
        Sound->Parent = &Parent;
        Sound->Socket = Socket;
    }
    return Sound;
}

void USoundScene::Tick(float)
{
    // Pointers to auto-destroyed sounds die here; a sound without that flag stays listed after it
    // ends.
    std::erase_if(Sounds, [](const auto& Sound) { return Sound->Parameters.bAutoDestroy && Sound->IsOver(); });
}

// Never the same twice running: the ear picks that out at once in a burst or a walk.
const USoundWave& USoundScene::PickWave(const USoundCue& Cue)
{
    int32& Index = LastWave[&Cue];
    // A step from 1 to one less than the count cannot come back to the same wave: of 3 waves,
    // index 2 and a step of 2 give 4 % 3 = 1.
    if (Num(Cue.Waves) > 1)
        Index = (Index + Random.RandRange(1, Num(Cue.Waves) - 1)) % Num(Cue.Waves);
    return *Cue.Waves[Index];
}

#pragma once

#include "Engine/Audio/AudioComponent.h"
#include "Engine/Core/Random.h"
#include "Engine/World/World.h"

#include <unordered_map>

// What sounds in a world: plain data, which FAudioDevice makes heard. Reached with World->GetSubsystem<USoundScene>().
class USoundScene : public UWorldSubsystem
{
public:
    // All three give null on a dedicated server.
    UAudioComponent* Play2D(const USoundCue& Cue, const FSoundParameters& Parameters = {});
    UAudioComponent* PlayAtLocation(const USoundCue& Cue, const FVector& Location,
                                    const FSoundParameters& Parameters = {});
    // It follows the socket, and stops when the component is destroyed.
    UAudioComponent* PlayAttached(const USoundCue& Cue, const USceneComponent& Parent, const FName& Socket = {},
                                  const FSoundParameters& Parameters = {});

    // Oldest first; some may have ended.
    const std::vector<std::unique_ptr<UAudioComponent>>& GetSounds() const { return Sounds; }

protected:
    void Tick(float DeltaSeconds) override;

private:
    const USoundWave& PickWave(const USoundCue& Cue);

    std::vector<std::unique_ptr<UAudioComponent>> Sounds;
    std::unordered_map<const USoundCue*, int32> LastWave;
    FRandomStream Random;
};

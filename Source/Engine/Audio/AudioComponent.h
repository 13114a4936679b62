#pragma once

#include "Engine/Core/Name.h"
#include "Engine/Core/Vector.h"
#include "Engine/World/Object.h"

#include <optional>

class USceneComponent;
class USoundCue;
class USoundWave;
class UWorld;

struct FSoundParameters
{
    float Volume = 1;
    float Pitch = 1;
    // Freed when it has ended or been stopped: hold it with a TWeakObjectPtr. Otherwise it lasts as long as its world.
    bool bAutoDestroy = true;
};

// One play of a cue, started by USoundScene. It runs on its world's clock, whether or not anybody hears it.
class UAudioComponent : public UObject
{
public:
    UAudioComponent(const UWorld& InWorld, const USoundCue& InCue, const USoundWave& InWave,
                    const FSoundParameters& InParameters);

    bool IsPlaying() const { return !bStopped && GetSecondsLeft() > 0; }
    void Stop() { bStopped = true; }
    void SetVolumeMultiplier(float Volume) { Parameters.Volume = Volume; }
    float GetVolumeMultiplier() const { return Parameters.Volume; }
    float GetPitchMultiplier() const { return Parameters.Pitch; }

    // Nothing for a 2D sound.
    std::optional<FVector> GetLocation() const;
    // How far the wave has been played; a loop counts on past its end.
    double GetPlaybackSeconds() const;

    const USoundCue& Cue;
    const USoundWave& Wave;

private:
    friend class FAudioDevice;
    friend class USoundScene;

    double GetSecondsLeft() const;
    // Stopped, or ended so long ago that the output has surely played it to its end too.
    bool IsOver() const;

    const UWorld& World;
    const double StartTime;
    FSoundParameters Parameters;
    std::optional<FVector> Location;
    std::optional<TWeakObjectPtr<const USceneComponent>> Parent;
    FName Socket;
    bool bStopped = false;
};

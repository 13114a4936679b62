/*
 * Works out where a playing sound is and how far it has got. Nothing is advanced per frame:
 * position and time left follow from the world's clock, the start time and the pitch.
 */
#include "Engine/Audio/AudioComponent.h"

#include "Engine/Assets/SoundWave.h"
#include "Engine/Audio/SoundCue.h"
#include "Engine/World/World.h"

namespace
{
constexpr float MinPitch = 0.25f, MaxPitch = 4;
// The output starts a sound up to a frame after the world does, and a click is shorter than a frame.
constexpr double OutputLagSeconds = 0.25;
} // namespace

UAudioComponent::UAudioComponent(const UWorld& InWorld, const USoundCue& InCue, const USoundWave& InWave,
                                 const FSoundParameters& InParameters)
    : Cue(InCue), Wave(InWave), World(InWorld), StartTime(InWorld.GetTimeSeconds()), Parameters(InParameters)
{
    // The lower limit also keeps GetSecondsLeft from dividing by zero.
    Parameters.Pitch = FMath::Clamp(Parameters.Pitch, MinPitch, MaxPitch);
}

std::optional<FVector> UAudioComponent::GetLocation() const
{
    if (Parent && Parent->IsValid())
        return (*Parent)->GetSocketLocation(Socket);
    return Location;
}

// Seconds of the wave, not of the world: 2 seconds at pitch 1.5 have played 3.
double UAudioComponent::GetPlaybackSeconds() const
{
    return (World.GetTimeSeconds() - StartTime) * Parameters.Pitch;
}

// In world seconds: a 4 second wave at pitch 2 has (4 - 2) / 2 = 1 left after 1 second. A sound
// whose parent is gone ends at once, even a loop.
double UAudioComponent::GetSecondsLeft() const
{
    if (Parent && !Parent->IsValid())
        return -INFINITY;
    return Cue.bLooping ? INFINITY : (Wave.GetDuration() - GetPlaybackSeconds()) / Parameters.Pitch;
}

// For the first 0.25 seconds after its end a sound no longer counts as playing but is not over
// either, so the device does not cut off its tail.
bool UAudioComponent::IsOver() const
{
    return bStopped || GetSecondsLeft() < -OutputLagSeconds;
}

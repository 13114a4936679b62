/*
 * Shares out the output's limited voices among a world's sounds. Each Update fades the sound
 * mixes, works out how every sound reaches the listener and keeps the most important ones. Voices
 * whose sound is still among them are updated, the others are stopped, and only then do newcomers
 * start in the freed voices. A sound without a voice loses no time, since its position follows the
 * world's clock and StartVoice joins it there. Entry N of Voices stands for voice N of the output.
 */
#include "Engine/Audio/AudioDevice.h"

#include "Engine/Assets/SoundWave.h"
#include "Engine/Audio/SoundCue.h"
#include "Engine/Audio/SoundScene.h"
#include "Engine/World/ViewInfo.h"

#include <algorithm>

namespace
{
// A sound that is younger than this is heard from its start, so that a slow frame does not cut off its attack.
constexpr double FreshSeconds = 0.3;
// Air dulls a sound: at this distance it has lost all above half the open cutoff.
constexpr double HalfBrightnessCm = 1500;
// Also the step that lifts every loop above the other sounds in FindLoudest.
constexpr float MaxGain = 2;

// The part of a whole fade that this frame covers: 0.1 of 0.5 seconds is 0.2. Without a fade time
// it is the whole way at once.
float Step(float DeltaSeconds, float FadeSeconds)
{
    return FadeSeconds > 0 ? DeltaSeconds / FadeSeconds : 1;
}
} // namespace

// All voices start out free, so the next Update starts what should be heard on the new output.
// With a null output there are none.
void FAudioDevice::SetOutput(std::unique_ptr<IAudioOutput> NewOutput)
{
    Output = std::move(NewOutput);
    Voices.assign(Output ? Output->GetNumVoices() : 0, std::nullopt);
}

// There is one entry per mix name. Pushing a mix again while it fades out keeps its weight, so it
// rises from there without a jump.
void FAudioDevice::PushSoundMix(const FSoundMix& Mix)
{
    auto Active = std::ranges::find(Mixes, Mix.Name, [](const FActiveMix& Other) { return Other.Mix.Name; });
    if (Active == Mixes.end())
        Active = Mixes.emplace(Active);
    *Active = {Mix, true, Mix.FadeInSeconds > 0 ? Active->Weight : 1};
}

// Only marks the mix. FadeMixes lowers its weight and removes it at zero, so it goes on affecting
// classes until then.
void FAudioDevice::PopSoundMix(const FName& Name)
{
    for (FActiveMix& Active : Mixes)
        if (Active.Mix.Name == Name)
            Active.bPushed = false;
}

bool FAudioDevice::IsSoundMixPushed(const FName& Name) const
{
    return std::ranges::any_of(Mixes,
                               [&](const FActiveMix& Active) { return Active.bPushed && Active.Mix.Name == Name; });
}

// Volumes of several mixes multiply, while of their cutoffs the lowest wins. At weight 0.5 an
// adjuster volume of 0.5 counts as 0.75, and a cutoff of a sixteenth of the open one counts as a
// quarter.
FSoundClassAdjuster FAudioDevice::GetClassAdjustment(const USoundClass* SoundClass) const
{
    FSoundClassAdjuster Result{SoundClass};
    if (!SoundClass)
        return Result;

    Result.Volume = SoundClass->Volume;
    for (const FActiveMix& Active : Mixes)
    {
        for (const FSoundClassAdjuster& Adjuster : Active.Mix.Adjusters)
        {
            if (Adjuster.SoundClass != SoundClass)
                continue;
            Result.Volume *= std::lerp(1.0f, Adjuster.Volume, Active.Weight);
            // By octaves, which is how a moving cutoff is heard.
            const float CutoffHz = OpenLowPassHz * std::pow(Adjuster.LowPassHz / OpenLowPassHz, Active.Weight);
            Result.LowPassHz = FMath::Min(Result.LowPassHz, CutoffHz);
        }
    }
    return Result;
}

void FAudioDevice::Update(const UWorld* World, const FViewInfo& Listener, float DeltaSeconds)
{
    // Comes before the early return, so that mixes fade even without an output.
    FadeMixes(DeltaSeconds);
    if (!Output)
        return;

    // Without a world nothing is heard, and the loop below stops every voice.
    std::vector<FHeardSound> Unvoiced = World ? FindLoudest(*World, Listener) : std::vector<FHeardSound>();
    for (int32 Voice = 0; Voice < Num(Voices); ++Voice)
    {
        if (!Voices[Voice])
            continue;
        const auto Heard = std::ranges::find(Unvoiced, Voices[Voice]->Get(), &FHeardSound::Sound);
        if (Heard != Unvoiced.end())
        {
            Output->Update(Voice, Heard->State);
            // What is left after the loop are the sounds that have no voice yet.
            Unvoiced.erase(Heard);
        }
        else
        {
            Output->Stop(Voice);
            Voices[Voice].reset();
        }
    }
    for (const FHeardSound& Heard : Unvoiced)
        StartVoice(Heard);
}

void FAudioDevice::FadeMixes(float DeltaSeconds)
{
    for (FActiveMix& Active : Mixes)
    {
        const float Change = Active.bPushed ? Step(DeltaSeconds, Active.Mix.FadeInSeconds)
                                            : -Step(DeltaSeconds, Active.Mix.FadeOutSeconds);
        Active.Weight = FMath::Clamp(Active.Weight + Change, 0, 1);
    }
    // A pushed mix stays even at weight 0, where its fade in may begin.
    std::erase_if(Mixes, [](const FActiveMix& Active) { return !Active.bPushed && Active.Weight <= 0; });
}

// Combines the volumes and cutoffs of the cue, its class and this play as heard from the listener.
// A 2D sound has no location, so it gets neither an offset nor attenuation.
FVoiceState FAudioDevice::Hear(const UAudioComponent& Sound, const FViewInfo& Listener) const
{
    const FSoundClassAdjuster Class = GetClassAdjustment(Sound.Cue.SoundClass);
    FVoiceState State{MasterVolume * Class.Volume * Sound.Cue.Volume * Sound.GetVolumeMultiplier(),
                      Sound.GetPitchMultiplier(), Class.LowPassHz};
    if (const std::optional<FVector> Location = Sound.GetLocation())
    {
        State.Offset = Listener.Rotation.UnrotateVector(*Location - Listener.Location);
        const double DistanceCm = State.Offset->Size();
        if (!std::isfinite(DistanceCm))
            State.Gain = 0;
        else if (Sound.Cue.Attenuation)
        {
            State.Gain *= Sound.Cue.Attenuation->GetGain(DistanceCm);
            // At 1500 cm this is half the open cutoff, at 4500 cm a quarter.
            const double AirCutoffHz = OpenLowPassHz / (1 + DistanceCm / HalfBrightnessCm);
            State.LowPassHz = FMath::Min(State.LowPassHz, static_cast<float>(AirCutoffHz));
        }
    }
    State.Gain = FMath::Clamp(State.Gain, 0, MaxGain);
    return State;
}

// No more than the output has voices. Loops come first; of the rest, what has mostly rung out gives way.
std::vector<FAudioDevice::FHeardSound> FAudioDevice::FindLoudest(const UWorld& World, const FViewInfo& Listener) const
{
    std::vector<FHeardSound> Heard;
    for (const auto& Sound : World.GetSubsystem<USoundScene>().GetSounds())
        if (!Sound->IsOver())
            if (const FVoiceState State = Hear(*Sound, Listener); State.Gain > 0)
                Heard.push_back({Sound.get(), State});

    // The ranking matters only when voices are short. A loop scores above MaxGain and any other
    // sound at most MaxGain, so loops always win. A one-shot halfway through counts with 0.5
    // cubed, an eighth of its gain. The stable sort keeps equal scores in the scene's order.
    if (Heard.size() > Voices.size())
    {
        std::ranges::stable_sort(Heard, std::greater(), [](const FHeardSound& Entry) {
            const UAudioComponent& Sound = *Entry.Sound;
            const double ShareLeft = FMath::Max(1 - Sound.GetPlaybackSeconds() / Sound.Wave.GetDuration(), 0);
            return Sound.Cue.bLooping ? MaxGain + Entry.State.Gain : Entry.State.Gain * std::pow(ShareLeft, 3);
        });
        Heard.resize(Voices.size());
    }
    return Heard;
}

void FAudioDevice::StartVoice(const FHeardSound& Heard)
{
    const UAudioComponent& Sound = *Heard.Sound;
    // Freshness is tested before IsPlaying, so a click that ended within its first frame is still
    // heard, from its start. An older one-shot joins at its current position, or not at all once
    // it has ended.
    double FromSeconds = Sound.GetPlaybackSeconds();
    if (Sound.Cue.bLooping)
    {
        // Two fires lit in the same frame would play the same samples in step, and sound like one.
        FromSeconds = std::fmod(FromSeconds + Sound.GetLocation().value_or(FVector()).Size(), Sound.Wave.GetDuration());
    }
    else if (FromSeconds < FreshSeconds)
        FromSeconds = 0;
    else if (!Sound.IsPlaying())
        return;

    // There is a free voice: Update has stopped the voices that lost their sound, and FindLoudest
    // returns no more sounds than there are voices.
    const int32 Voice = IndexOf(Voices, std::nullopt);
    Voices[Voice] = &Sound;
    Output->Start(Voice, Sound.Wave, Sound.Cue.bLooping, FromSeconds, Heard.State);
}

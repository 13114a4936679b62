#pragma once

#include "Engine/Audio/SoundMix.h"
#include "Engine/World/Object.h"

class UAudioComponent;
class UWorld;
struct FViewInfo;

// The ears of the person at this machine. It outlives every world, and so do its volume and mixes.
class FAudioDevice : FNonCopyable
{
public:
    // Silent until it has one.
    void SetOutput(std::unique_ptr<IAudioOutput> NewOutput);

    void SetMasterVolume(float Volume) { MasterVolume = Volume; }
    float GetMasterVolume() const { return MasterVolume; }

    // A mix is known by its name: pushing it again only changes its settings, and one pop removes it.
    void PushSoundMix(const FSoundMix& Mix);
    void PopSoundMix(const FName& Name);
    bool IsSoundMixPushed(const FName& Name) const;
    // What the class's own volume and all mixes come to at this moment.
    FSoundClassAdjuster GetClassAdjustment(const USoundClass* SoundClass) const;

    // Once a frame: fades the mixes and makes the output play what sounds in the world, which may be null.
    void Update(const UWorld* World, const FViewInfo& Listener, float DeltaSeconds);

private:
    struct FActiveMix
    {
        FSoundMix Mix;
        bool bPushed = true;
        float Weight = 0;
    };

    struct FHeardSound
    {
        const UAudioComponent* Sound;
        FVoiceState State;
    };

    void FadeMixes(float DeltaSeconds);
    FVoiceState Hear(const UAudioComponent& Sound, const FViewInfo& Listener) const;
    std::vector<FHeardSound> FindLoudest(const UWorld& World, const FViewInfo& Listener) const;
    void StartVoice(const FHeardSound& Heard);

    std::unique_ptr<IAudioOutput> Output;
    // For each voice of the output, the sound that it was given; nothing for a free one.
    std::vector<std::optional<TWeakObjectPtr<const UAudioComponent>>> Voices;
    std::vector<FActiveMix> Mixes;
    float MasterVolume = 1;
};

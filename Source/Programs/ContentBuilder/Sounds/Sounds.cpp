/*
 * Turns the cue recipes into files: 16-bit WAV takes, and JSON that describes each cue and sound
 * class. WriteFolder goes through a folder's recipes, WriteCue writes the takes of each and then
 * the cue that refers to them, and Record makes the samples. The paths written here and the /Game/
 * references must agree, so both come from the same strings.
 */
#include "Sounds/Sounds.h"

#include "Engine/Core/Json.h"
#include "Engine/Core/Printf.h"
#include "Kit/Output.h"
#include "Sounds/CueRecipe.h"

#include <cmath>

namespace Sounds
{
namespace
{
// Room for the overshoot of resampling.
constexpr double WavePeak = 0.89;
// Bass below this goes unheard but would still use up the peak level, leaving the rest quieter.
constexpr double LowestHeardHz = 22;

void AppendLittleEndian(std::string& Bytes, uint32 Value, int32 Size)
{
    // The cast keeps the lowest 8 bits, so a negative sample comes out as two's complement.
    for (int32 I = 0; I < Size; ++I)
        Bytes += static_cast<char>(Value >> (8 * I));
}

// 16 bits. The channels are of one length.
std::string EncodeWav(const std::vector<FSignal>& Channels)
{
    // A frame holds one sample of each channel. There must be at least one channel.
    const uint32 FrameBytes = 2 * Num(Channels);
    const uint32 DataBytes = FrameBytes * Num(Channels[0].Samples);
    constexpr uint32 FormatBytes = 16, Pcm = 1;

    std::string Bytes = "RIFF";
    // Counts all that follows this field: 4 bytes for WAVE, two chunk headers of 8, the format and
    // the data. One second of mono has 88200 data bytes and gives 88236.
    AppendLittleEndian(Bytes, 20 + FormatBytes + DataBytes, 4);
    Bytes += "WAVEfmt ";
    AppendLittleEndian(Bytes, FormatBytes, 4);
    AppendLittleEndian(Bytes, Pcm, 2);
    AppendLittleEndian(Bytes, Num(Channels), 2);
    AppendLittleEndian(Bytes, SampleRateHz, 4);
    AppendLittleEndian(Bytes, SampleRateHz * FrameBytes, 4);
    AppendLittleEndian(Bytes, FrameBytes, 2);
    AppendLittleEndian(Bytes, 16, 2);
    Bytes += "data";
    AppendLittleEndian(Bytes, DataBytes, 4);
    for (size_t I = 0; I < Channels[0].Samples.size(); ++I)
        for (const FSignal& Channel : Channels)
            AppendLittleEndian(Bytes, static_cast<uint32>(std::lround(Channel.Samples[I] * INT16_MAX)), 2);
    return Bytes;
}

std::vector<FSignal> Record(const FCueRecipe& Recipe, int32 Take)
{
    // All channels of a take share one synth, so each continues its random numbers and gets its
    // own variation; a new synth per channel would make them identical.
    FSynth Synth(Recipe.Name, Take);
    std::vector<FSignal> Channels;
    while (Num(Channels) < Recipe.Channels)
    {
        // The order matters: the bass goes before trimming, which would else count it as sound,
        // and the peak is set last, after the steps that change it.
        const FSignal Raw = Recipe.Make(Synth).HighPass(LowestHeardHz);
        Channels.push_back(
            (Recipe.LoopSeconds > 0 ? Raw.Looped(Recipe.LoopSeconds) : Raw.Trimmed()).Normalized(WavePeak));
    }
    return Channels;
}

void WriteCue(FOutput& Output, const FCueFolder& Folder, const FCueRecipe& Recipe)
{
    FJson Waves;
    for (int32 Take = 1; Take <= Recipe.Takes; ++Take)
    {
        // Without the extension, as the cue refers to the wave by this same path under /Game/.
        const std::string Path = Printf("Audio/Waves/%s/SW_%s_%d", Folder.Name, Recipe.Name, Take);
        Output.Write(Path + ".wav", EncodeWav(Record(Recipe, Take)));
        Waves.Add("/Game/" + Path);
    }

    FJson Cue = FJson::Object({{"waves", Waves},
                               {"class", Printf("/Game/Audio/Mix/SCL_%s", Folder.SoundClass)},
                               {"volume", Recipe.Volume},
                               {"looping", Recipe.LoopSeconds > 0}});
    // An outer radius of 0 means that the cue gets no attenuation at all.
    if (Recipe.Range.OuterCm > 0)
        Cue.Set("attenuation",
                FJson::Object({{"innerRadius", Recipe.Range.InnerCm}, {"outerRadius", Recipe.Range.OuterCm}}));
    Output.Write(Printf("Audio/Cues/%s/SC_%s.json", Folder.Name, Recipe.Name), Cue.ToString(true));
}

void WriteFolder(FOutput& Output, const FCueFolder& Folder)
{
    for (const FCueRecipe& Recipe : Folder.Cues)
        WriteCue(Output, Folder, Recipe);
}
} // namespace
} // namespace Sounds

void BuildSounds(FOutput& Output)
{
    using namespace Sounds;
    // A folder's SoundClass must be one of these names, or its cues refer to a class that is not
    // written here.
    for (const char* Class : {"Music", "SFX", "Ambience", "UI", "Voice"})
        Output.Write(Printf("Audio/Mix/SCL_%s.json", Class), FJson::Object({{"volume", 1}}).ToString(true));
    for (const FCueFolder& Folder : {WeaponCues(), MeleeCues(), ImpactCues(), ExplosionCues(), FootstepCues(),
                                     ZombieCues(), PlayerCues(), InterfaceCues()})
        WriteFolder(Output, Folder);
}

void BuildAmbience(FOutput& Output)
{
    // Writes no sound classes; those come from BuildSounds.
    Sounds::WriteFolder(Output, Sounds::AmbienceCues());
}

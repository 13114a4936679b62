/*
 * Turns JSON data files into sound classes and cues, and works out how loud a placed sound is at a
 * distance. Both loaders share one template that parses a file at its first request and keeps the
 * outcome, even a failure, in a static map. Nothing is erased from that map, so the pointers
 * handed out stay valid. A cue loads its class through the same template while it is being read.
 */
#include "Engine/Audio/SoundCue.h"

#include "Engine/Assets/DataAsset.h"
#include "Engine/Assets/SoundWave.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Scalar.h"

#include <map>

namespace
{
constexpr double MaxVolume = 4;
// Gentler than nature's 1: a player must still place a shot across the map.
constexpr double RolloffExponent = 0.8;

float ReadVolume(const FJson& Json)
{
    return static_cast<float>(FMath::Clamp(Json["volume"].AsDouble().value_or(1), 0, MaxVolume));
}

FSoundAttenuation ReadAttenuation(const FJson& Json)
{
    FSoundAttenuation Result;
    // At least 1 cm: with 0 the power in GetGain would be 0 at every distance beyond it.
    Result.InnerRadiusCm = FMath::Max(Json["innerRadius"].AsDouble().value_or(Result.InnerRadiusCm), 1);
    Result.OuterRadiusCm = Json["outerRadius"].AsDouble().value_or(Result.OuterRadiusCm);
    return Result;
}

std::optional<USoundClass> ReadClass(const UDataAsset& File)
{
    USoundClass Class;
    Class.Volume = ReadVolume(File.Json);
    return Class;
}

std::optional<USoundCue> ReadCue(const UDataAsset& File)
{
    const FJson& Json = File.Json;
    USoundCue Cue;
    for (const FJson& Path : Json["waves"].GetElements())
        if (const USoundWave* Wave = LoadAsset<USoundWave>(Path.AsString().value_or(""));
            Wave && !Wave->Samples.empty())
            Cue.Waves.push_back(Wave);
    // Refusing such a cue lets PickWave take an element without checking for an empty list.
    if (Cue.Waves.empty())
    {
        Log::Warning("[audio] %s names no wave that can be played", File.GetPathName());
        return {};
    }

    if (const std::optional<std::string> ClassPath = Json["class"].AsString())
        Cue.SoundClass = LoadSoundClass(*ClassPath);
    if (Json["attenuation"].IsObject())
        Cue.Attenuation = ReadAttenuation(Json["attenuation"]);
    Cue.Volume = ReadVolume(Json);
    Cue.bLooping = Json["looping"].AsBool().value_or(false);
    return Cue;
}

template <typename T>
const T* LoadOnce(std::string_view Path, std::optional<T> (*Read)(const UDataAsset&))
{
    const UDataAsset* File = LoadAsset<UDataAsset>(Path);
    if (!File)
        return nullptr;

    static std::map<const UDataAsset*, std::optional<T>> Loaded;
    const auto [Entry, bNew] = Loaded.try_emplace(File);
    std::optional<T>& Asset = Entry->second;
    if (bNew && (Asset = Read(*File)))
        Asset->SetPathName(File->GetPathName());
    return Asset ? &*Asset : nullptr;
}
} // namespace

float FSoundAttenuation::GetGain(double DistanceCm) const
{
    if (DistanceCm <= InnerRadiusCm)
        return 1;
    // Written as a negation so that a NaN distance is silent. It also covers an outer radius no
    // larger than the inner one, so the divisor below is positive.
    if (!(DistanceCm < OuterRadiusCm))
        return 0;
    const double Along = (DistanceCm - InnerRadiusCm) / (OuterRadiusCm - InnerRadiusCm);
    // The second factor brings the gain down to 0 at the outer radius without a jump. With radii
    // 400 and 4000, 2200 cm gives Along 0.5 and a gain of about 0.256 * 0.75 = 0.19.
    return static_cast<float>(std::pow(InnerRadiusCm / DistanceCm, RolloffExponent) * (1 - Along * Along));
}

const USoundCue* LoadSoundCue(std::string_view Path)
{
    return LoadOnce(Path, ReadCue);
}

const USoundClass* LoadSoundClass(std::string_view Path)
{
    return LoadOnce(Path, ReadClass);
}

/*
 * Finds sound classes by their short names and builds the mix that dims and muffles them. Both
 * results stay in function statics, so the assets are looked up once and the returned mix can be
 * held by reference.
 */
#include "Settings/VornSoundMixes.h"

#include "Engine/Audio/SoundCue.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Text.h"

#include <map>

namespace
{
constexpr float ShockLowPassHz = 1200;

const USoundClass* LoadNamedClass(std::string_view Name)
{
    return LoadSoundClass(Printf("/Game/Audio/Mix/SCL_%s.SCL_%s", Name, Name));
}

FSoundMix MakeShockMix()
{
    // "UI" is not listed, so this mix has no adjuster for it. A class that fails to load is left
    // out.
    const std::pair<const char*, float> Volumes[] = {
        {"SFX", 0.4f}, {"Ambience", 0.1f}, {"Voice", 0.2f}, {"Music", 0.1f}};
    FSoundMix Mix{.Name = "VornShockMix", .FadeInSeconds = 0.25f, .FadeOutSeconds = 2.5f};
    for (const auto& [Name, Volume] : Volumes)
        if (const USoundClass* SoundClass = LoadNamedClass(Name))
            Mix.Adjusters.push_back({SoundClass, Volume, ShockLowPassHz});
    return Mix;
}
} // namespace

const USoundClass* VornSound::GetSoundClass(std::string_view Name)
{
    static std::map<std::string, const USoundClass*, Str::FLess> Classes;
    // A failed load stays in the map as null, which keeps it from being tried and logged again.
    const auto [Entry, bNew] = Classes.try_emplace(std::string(Name));
    if (bNew && !(Entry->second = LoadNamedClass(Name)))
        Log::Warning("[settings] sound class SCL_%s ontbreekt", Name);
    return Entry->second;
}

const FSoundMix& VornSound::GetShockMix()
{
    static const FSoundMix Mix = MakeShockMix();
    return Mix;
}

#pragma once

#include "Engine/Audio/SoundMix.h"

#include <string_view>

namespace VornSound
{
// "Music", "SFX", "Ambience", "UI" or "Voice". Null, with one warning, when the asset is missing.
const USoundClass* GetSoundClass(std::string_view Name);
// Muffles the world for as long as it is pushed.
const FSoundMix& GetShockMix();
} // namespace VornSound

#pragma once

#include "Engine/Core/Math.h"

#include <span>

class UWorld;

// A spawn point with room and ground for a standing character, and if possible with nobody on it. Never fails: when
// none is fit, it gives one as it is.
FTransform VornChooseSpawnPoint(const UWorld& World, std::span<const FTransform> Spawns);

#pragma once

#include "Engine/Core/Types.h"

// A one-shot action of a figure. The numbers are part of the killcam's byte format.
enum class EVornAnimAction : uint8
{
    None,
    Fire,
    Reload,
    Melee,
    ZombieAttack
};

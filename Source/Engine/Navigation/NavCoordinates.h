#pragma once

#include "Engine/Core/Vector.h"

#include <array>

// Recast and Detour have Y up.
inline std::array<float, 3> ToRecast(const FVector& V)
{
    return {static_cast<float>(V.X), static_cast<float>(V.Z), static_cast<float>(V.Y)};
}

inline FVector FromRecast(const float* V)
{
    return {V[0], V[2], V[1]};
}

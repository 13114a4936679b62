/*
 * Turns vectors and boxes into text, the box by way of the vector's overload.
 */
#pragma once

#include "Engine/Core/Printf.h"
#include "Engine/Core/Vector.h"

// For the log.
inline std::string ToString(const FVector& V)
{
    return Printf("X=%3.3f Y=%3.3f Z=%3.3f", V.X, V.Y, V.Z);
}

inline std::string ToString(const FBox& Box)
{
    // An invalid box shows zero corners, not its own.
    const FBox Shown = Box.IsValid() ? Box : FBox({}, {});
    return Printf("IsValid=%s, Min=(%s), Max=(%s)", Box.IsValid() ? "true" : "false", ToString(Shown.Min),
                  ToString(Shown.Max));
}

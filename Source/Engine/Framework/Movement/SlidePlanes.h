#pragma once

#include "Engine/Core/Math.h"

#include <array>

// The surfaces that one move has run into so far.
class FSlidePlanes
{
public:
    static constexpr int32 MaxPlanes = 6;

    void Add(const FVector& Normal)
    {
        if (Count < MaxPlanes)
            Normals[Count++] = Normal;
    }

    // The nearest motion that enters none of them: along one surface, along the crease of two, or none at all.
    FVector Clip(const FVector& Motion) const;

private:
    bool Allows(const FVector& Motion) const;

    std::array<FVector, MaxPlanes> Normals;
    int32 Count = 0;
};

#pragma once

#include "Engine/Core/Math.h"

#include <vector>

class FJson;

struct FVornMapScriptStep
{
    FVector Move;
    FRotator Rotate;
    float Time = 0;
    bool bHide = false;
    bool bNotSolid = false;
};

struct FVornMapScriptState
{
    FVector Offset;
    FRotator Rotation;
    bool bHidden = false;
    bool bNotSolid = false;
};

// What a mover does, as a function of time alone: all machines that agree on the clock agree on where it is.
struct FVornMapScript
{
    static FVornMapScript Parse(const FJson& StepArray);

    FVornMapScriptState Evaluate(float Seconds) const;
    float GetDuration() const;

    std::vector<FVornMapScriptStep> Steps;
};

// The progress through triggers that must be used in order.
struct FVornTriggerSequence
{
    // True when this use completes the sequence, which then starts over. A use out of order changes nothing.
    bool Advance(int32 Position);

    // 0 for a mover with a single trigger name.
    int32 Count = 0;
    int32 Next = 0;
};

#include "Map/VornMapScript.h"

#include "Map/VornMapValues.h"

using namespace VornMapData;

namespace
{
FVornMapScriptStep ParseStep(const FJson& Json)
{
    // A step with a malformed move still takes its time, so that the steps after it keep theirs.
    FVornMapScriptStep Step{.Move = ReadPosition(Json["move"]).value_or(FVector()),
                            .Rotate = ReadAngles(Json["rotate"]).value_or(FRotator()),
                            .bHide = ReadNumber(Json["hide"]).has_value(),
                            .bNotSolid = ReadNumber(Json["notsolid"]).has_value()};
    // The last of these that the step has is its time.
    for (const char* Key : {"wait", "time", "hide", "notsolid"})
        Step.Time = ReadNumber(Json[Key]).value_or(Step.Time);
    return Step;
}
} // namespace

FVornMapScript FVornMapScript::Parse(const FJson& StepArray)
{
    FVornMapScript Script;
    for (const FJson& Element : StepArray.GetElements())
        if (Element.IsObject())
            Script.Steps.push_back(ParseStep(Element));
    return Script;
}

FVornMapScriptState FVornMapScript::Evaluate(float Seconds) const
{
    FVornMapScriptState State;
    // Summed as GetDuration sums, so that at the duration the last step is over whatever the rounding.
    float Start = 0;
    for (const FVornMapScriptStep& Step : Steps)
    {
        const float End = Start + Step.Time;
        const bool bOver = Step.Time <= 0 || Seconds >= End;
        const double Share = bOver ? 1 : FMath::Clamp((Seconds - Start) / Step.Time, 0.f, 1.f);
        State.Offset += Step.Move * Share;
        State.Rotation += Step.Rotate * Share;
        if (Seconds > Start && !bOver)
        {
            State.bHidden = Step.bHide;
            State.bNotSolid = Step.bHide || Step.bNotSolid;
        }
        if (Seconds < End)
            break;
        Start = End;
    }
    return State;
}

float FVornMapScript::GetDuration() const
{
    float Duration = 0;
    for (const FVornMapScriptStep& Step : Steps)
        Duration += Step.Time;
    return Duration;
}

bool FVornTriggerSequence::Advance(int32 Position)
{
    if (Count < 1 || Position != Next)
        return false;
    Next = (Next + 1) % Count;
    return Next == 0;
}

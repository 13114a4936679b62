/*
 * Checks that a mover's script gives its whole state from a number of seconds alone, with no
 * memory of earlier calls, and that a trigger sequence, which does remember how far it is,
 * completes in the right order only. Script lengths come out in centimetres with Y mirrored.
 */
#include "Map/VornMapScript.h"

#include "Engine/Core/Json.h"

#include <gtest/gtest.h>

TEST(MapScript, AMoversStateFollowsFromTheTimeAlone)
{
    const char* Door = R"([{"move": [300, 0, 0], "time": 2}, {"wait": 3}, {"move": [-300, 0, 0], "time": 2}])";
    const char* Turns = R"([{"rotate": [0, 90, 0], "time": 1}, {"rotate": [0, 90, 0], "time": 1}])";
    const char* Ghost = R"([{"notsolid": 3}])";
    // Door moves 300 x 2.54 = 762 cm in 2 s, so 381 at 1 s, and is back after 2 + 3 + 2 = 7 s. A
    // "hide" of 2 replaces the "time" of 9: at 1 s half of 254 cm is done. A step without time
    // counts in full even at -5 s. The 7 is skipped, while the move with two numbers shifts
    // nothing but still takes its second.
    const struct
    {
        const char* Steps;
        float Duration, Seconds;
        FVornMapScriptState State;
    } Cases[] = {
        {Door, 7, -1, {}},
        {Door, 7, 1, {.Offset = {381, 0, 0}}},
        {Door, 7, 3, {.Offset = {762, 0, 0}}},
        {Door, 7, 7, {}},
        {Turns, 2, 1, {.Rotation = {0, -90, 0}}},
        {Turns, 2, 9, {.Rotation = {0, -180, 0}}},
        {Ghost, 3, 0, {}},
        {Ghost, 3, 1, {.bNotSolid = true}},
        {Ghost, 3, 3.5f, {}},
        {R"([{"move": [0, 100, 0], "time": 9, "hide": 2}])",
         2,
         1,
         {.Offset = {0, -127, 0}, .bHidden = true, .bNotSolid = true}},
        {R"([{"move": [0, 0, 100]}])", 0, -5, {.Offset = {0, 0, 254}}},
        {R"([7, {"move": [1, 2], "time": 1}, {"move": [100, 0, 0], "time": 1}])", 2, 1.5f, {.Offset = {127, 0, 0}}},
    };
    for (const auto& Case : Cases)
    {
        SCOPED_TRACE(testing::Message() << Case.Steps << " at " << Case.Seconds);
        const FVornMapScript Script = FVornMapScript::Parse(FJson::Parse(Case.Steps));
        const FVornMapScriptState State = Script.Evaluate(Case.Seconds);
        EXPECT_EQ(Script.GetDuration(), Case.Duration);
        EXPECT_TRUE(State.Offset.Equals(Case.State.Offset));
        EXPECT_TRUE(State.Rotation.Equals(Case.State.Rotation));
        EXPECT_EQ(State.bHidden, Case.State.bHidden);
        EXPECT_EQ(State.bNotSolid, Case.State.bNotSolid);
    }
}

TEST(MapScript, AtItsDurationTheLastStepIsOverWhateverTheRounding)
{
    for (int32 Tenths = 1; Tenths < 50; ++Tenths)
    {
        const FVornMapScript Script{{{.Time = Tenths * 0.1f}, {.Time = 0.3f}, {.Time = 0.7f, .bHide = true}}};
        // The sum of the times is rounded differently for each first step from 0.1 to 4.9 s; a
        // last step left running by a hair would still hide the mover.
        EXPECT_FALSE(Script.Evaluate(Script.GetDuration()).bHidden) << Tenths;
    }
}

TEST(MapScript, ASequenceIgnoresUsesOutOfOrderAndStartsOver)
{
    FVornTriggerSequence Sequence{.Count = 3};
    for (int32 Round = 0; Round < 2; ++Round)
    {
        // Of these, 1 and the first 2 come too early and are ignored; 0 and the last 1 count, so
        // the 2 below completes it. The second round shows that completing starts it over.
        for (const int32 Position : {1, 0, 2, 1})
            EXPECT_FALSE(Sequence.Advance(Position));
        EXPECT_TRUE(Sequence.Advance(2));
    }
    EXPECT_FALSE(FVornTriggerSequence().Advance(0));
}

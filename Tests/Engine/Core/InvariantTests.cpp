/*
 * Breaks an INVARIANT on purpose and checks what follows in either kind of build: with
 * KEVRA_STRICT_INVARIANTS the process dies naming the place, otherwise the macro yields false and
 * one line goes to the sandbox's log.
 */
#include "Engine/Core/Invariant.h"
#include "Support/Engine/Sandbox.h"

#include <gmock/gmock.h>

namespace
{
bool KeepsOrBreaks(bool bHolds)
{
    return INVARIANT(bHolds);
}
} // namespace

#if KEVRA_STRICT_INVARIANTS
TEST(Invariant, ABrokenRuleStopsAStrictBuildAndNamesItsPlace)
{
    EXPECT_TRUE(KeepsOrBreaks(true));
    EXPECT_DEATH(KeepsOrBreaks(false), "invariant\\] broken at .*InvariantTests.cpp:[0-9]+ .*: bHolds");
}
#else
TEST(Invariant, ABrokenRuleIsLoggedOnceForEachPlaceAndTheCallerGoesOn)
{
    const FSandbox Sandbox;
    EXPECT_TRUE(KeepsOrBreaks(true));
    EXPECT_EQ(Sandbox.GetLog(), "");

    // Both calls break the INVARIANT inside KeepsOrBreaks, one place in the source. The pattern
    // has to match the whole log, so a second line would fail it.
    EXPECT_FALSE(KeepsOrBreaks(false));
    EXPECT_FALSE(KeepsOrBreaks(false));
    EXPECT_THAT(Sandbox.GetLog(), testing::MatchesRegex("\\[invariant\\] broken at .*InvariantTests.cpp:[0-9]+ in "
                                                        "[^\n]*KeepsOrBreaks[^\n]*: bHolds \\(logged once\\)\n"));

    // Another place in the source gets a line of its own, although an earlier one was already
    // reported.
    EXPECT_FALSE(INVARIANT(1 + 1 == 3));
    EXPECT_THAT(Sandbox.GetLog(), testing::HasSubstr(": 1 + 1 == 3 (logged once)"));
}
#endif

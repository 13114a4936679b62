#pragma once

#include <source_location>

// A rule that the code keeps itself: never for input from outside, which is refused quietly where it arrives.
// A broken rule stops a sanitizer or fuzz build at once, so that a test or a fuzz run shows it; a release build logs it
// once for each place and goes on, so that a player's match is not lost to it. The condition's value is returned, so
// that the caller can take the safe way out:
//
//     if (!INVARIANT(!Points.empty()))
//         return;
#define INVARIANT(Condition)                                                                                           \
    (static_cast<bool>(Condition) || Invariant::Broken(#Condition, std::source_location::current()))

namespace Invariant
{
// Always false. Aborts in the strict builds.
bool Broken(const char* Condition, const std::source_location& Where);
} // namespace Invariant

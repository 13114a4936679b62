#pragma once

#include "Engine/Core/Types.h"

#include <string>
#include <vector>

// Finding a loosely typed name in a list. Case and colour codes never matter, and results are spelt as in the list.

struct FVornSuggestion
{
    // One of the two is empty.
    std::string Match = {};
    std::string Error = {};
};

// The one candidate that the text stands for. KindName is what the error calls a candidate: "weapon".
FVornSuggestion VornSuggestClosest(std::string_view Typed, const std::vector<std::string>& Candidates,
                                   std::string_view KindName);
// Closest first, however far.
std::vector<std::string> VornClosestMatches(std::string_view Typed, std::vector<std::string> Candidates,
                                            int32 MaxCount);
// Those that begin with the text, then those that contain it, each once.
std::vector<std::string> VornMatchValues(const std::vector<std::string>& Values, std::string_view Partial);

#pragma once

#include "Game/VornMatchTypes.h"

#include <span>
#include <string>
#include <string_view>
#include <vector>

struct FVornTargetCandidate
{
    int32 Id = 0;
    // With its colour codes.
    std::string Name;
    EVornTeam Team = EVornTeam::Spectator;
};

// Whom an argument names. With an error there are no ids; a team may be empty without one.
struct FVornTargets
{
    std::vector<int32> Ids = {};
    // Empty for one player; else the team's word, "everyone" or "selected".
    std::string GroupLabel = {};
    std::string Error = {};
};

// Reads a part of a name, "#3" (the third candidate), and with groups also "#1,3", "#-1" (everyone) and "$hunters".
// Without groups, a result without an error has exactly one id.
FVornTargets VornParseTarget(std::string_view Text, std::span<const FVornTargetCandidate> Candidates,
                             bool bAllowGroups = false, int32 Rights = 0);
// Indices of the names that the text names: the first that it spells out whole, or else every one that holds it.
std::vector<int32> VornFindNameMatches(std::string_view Text, std::span<const std::string> Names);
// Why the names that matched, none or several, name no one player.
std::string VornMatchPlayers(std::string_view Text, std::span<const std::string> Names);
// The group words that these rights may use.
std::vector<std::string> VornGroupTargets(int32 Rights);
// One word that VornParseTarget reads as this candidate and no other.
std::string VornTargetWord(std::span<const FVornTargetCandidate> Candidates, int32 Index);

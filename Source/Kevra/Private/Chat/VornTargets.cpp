/*
 * Turns a typed word into the ids of the candidates it names, and in the other direction finds a
 * word that names a given candidate. The first character picks the path: "$" leads to a team, "#"
 * to numbers, and anything else to a part of a name. A failure comes back as text in Error, so one
 * parser can return another's result unchanged. Numbers are positions in the caller's span,
 * counted from 1, so the span must have the order in which players were shown the numbers.
 */
#include "Chat/VornTargets.h"

#include "Backend/VornRank.h"
#include "Chat/VornCommandText.h"
#include "Engine/Core/Text.h"
#include "Text/VornColorCodes.h"

#include <algorithm>

namespace
{
using FCandidates = std::span<const FVornTargetCandidate>;

constexpr int32 TeamTargetRights = EVornRights::Admin;
constexpr int32 EveryoneTargetRights = EVornRights::Owner;
// Can't clash with a position, as those start at 1.
constexpr int32 EveryoneNumber = -1;
constexpr int32 MaxMatchesShown = 5;

constexpr struct
{
    std::string_view Word;
    EVornTeam Team;
} TeamWords[] = {{"hunters", EVornTeam::Hunter}, {"hunter", EVornTeam::Hunter}, {"allies", EVornTeam::Hunter},
                 {"zombies", EVornTeam::Zombie}, {"zombie", EVornTeam::Zombie}, {"axis", EVornTeam::Zombie}};

// The word comes without its "$" and in lower case, as the table has it. The label is set even if
// nobody is on that team, so an empty result still reads as a group and not as a failure.
FVornTargets ParseTeam(const std::string& Word, FCandidates Candidates, bool bAllowGroups, int32 Rights)
{
    if (!bAllowGroups)
        return {.Error = "This command takes one player, not a team"};
    if (Rights < TeamTargetRights)
        return {.Error = "You do not have access to team targets"};
    const auto Row = std::ranges::find_if(TeamWords, [&](const auto& Each) { return Each.Word == Word; });
    if (Row == std::end(TeamWords))
        return {.Error = "Expected $allies, $axis, $hunters or $zombies"};

    FVornTargets Targets{.GroupLabel = Word};
    for (const FVornTargetCandidate& Candidate : Candidates)
        if (Candidate.Team == Row->Team)
            Targets.Ids.push_back(Candidate.Id);
    return Targets;
}

FVornTargets ParseNumber(const std::string& Text, FCandidates Candidates, bool bAllowGroups, int32 Rights)
{
    // The point is looked for separately, so "1.5" is refused even if it passes as numeric.
    if (!Str::IsNumeric(Text) || Str::Contains(Text, "."))
        return {.Error = "Identifier after # is not a number"};
    const int32 Number = Str::ToInt(Text);
    // With five candidates "#5" gives index 4, while "#0" and "#6" are errors.
    if (Number >= 1 && Number <= Num(Candidates))
        return {.Ids = {Candidates[Number - 1].Id}};
    if (Number != EveryoneNumber)
        return {.Error = Printf("No player #%d", Number)};
    if (!bAllowGroups)
        return {.Error = "This command takes one player, not everyone"};
    if (Rights < EveryoneTargetRights)
        return {.Error = "You do not have access to #-1"};

    FVornTargets Targets{.GroupLabel = "everyone"};
    for (const FVornTargetCandidate& Candidate : Candidates)
        Targets.Ids.push_back(Candidate.Id);
    return Targets;
}

// The first error ends the whole list: with five candidates "#1,9" names nobody, not just the
// first.
FVornTargets ParseNumbers(std::string_view List, FCandidates Candidates, bool bAllowGroups, int32 Rights)
{
    const std::vector<std::string> Numbers = Str::Split(List, ",");
    if (Numbers.empty())
        return {.Error = "Expected a number after #"};
    // Only the count is checked here. A lone "-1" without groups is turned down by ParseNumber.
    if (Numbers.size() > 1 && !bAllowGroups)
        return {.Error = "This command takes one player"};

    FVornTargets All;
    for (const std::string& Number : Numbers)
    {
        const FVornTargets Named = ParseNumber(Str::Trim(Number), Candidates, bAllowGroups, Rights);
        if (!Named.Error.empty())
            return Named;
        // One "-1" labels the whole list: "#2,-1" is everyone, with the second candidate's id in
        // front.
        if (!Named.GroupLabel.empty())
            All.GroupLabel = Named.GroupLabel;
        // Repeats are dropped, so "#2,2" ends with one id and no label and counts as a single
        // player.
        for (const int32 Id : Named.Ids)
            if (!Contains(All.Ids, Id))
                All.Ids.push_back(Id);
    }
    if (All.Ids.size() > 1 && All.GroupLabel.empty())
        All.GroupLabel = "selected";
    return All;
}

FVornTargets ParseNamePart(const std::string& Text, FCandidates Candidates)
{
    std::vector<std::string> Names;
    // The names keep the candidates' order, so the index of a match is also that of its candidate.
    for (const FVornTargetCandidate& Candidate : Candidates)
        Names.push_back(Candidate.Name);
    const std::vector<int32> Matches = VornFindNameMatches(Text, Names);
    if (Matches.size() == 1)
        return {.Ids = {Candidates[Matches.front()].Id}};
    std::vector<std::string> Matched;
    for (const int32 Index : Matches)
        Matched.push_back(Names[Index]);
    return {.Error = VornMatchPlayers(Text, Matched)};
}
} // namespace

FVornTargets VornParseTarget(std::string_view Text, FCandidates Candidates, bool bAllowGroups, int32 Rights)
{
    const std::string Word = Str::Trim(Text);
    if (Word.empty())
        return {.Error = "Expected a player"};
    if (Word.starts_with('$'))
        return ParseTeam(Str::ToLower(Word.substr(1)), Candidates, bAllowGroups, Rights);
    if (Word.starts_with('#'))
        return ParseNumbers(Word.substr(1), Candidates, bAllowGroups, Rights);
    return ParseNamePart(Word, Candidates);
}

std::vector<int32> VornFindNameMatches(std::string_view Text, std::span<const std::string> Names)
{
    const std::string Key = VornNormalForm(Text);
    std::vector<int32> Matches;
    // Every name contains an empty key, so a text whose normal form is empty has to stop here or
    // it would match everybody.
    if (Key.empty())
        return Matches;
    // A name that matches whole wins even when it comes late, because the parts gathered before it
    // are discarded.
    for (int32 Index = 0; Index < Num(Names); ++Index)
    {
        const std::string Name = VornNormalForm(Names[Index]);
        // Or nobody could name Bob while Bobby plays.
        if (Name == Key)
            return {Index};
        if (Str::Contains(Name, Key))
            Matches.push_back(Index);
    }
    return Matches;
}

std::string VornMatchPlayers(std::string_view Text, std::span<const std::string> Names)
{
    if (Names.empty())
        return Printf("No player matches '%s'", std::string(Text));
    std::vector<std::string> Shown;
    for (const std::string& Name : Names)
        Shown.push_back(VornUI::StripColorCodes(Name));
    // The number counts all the matches, while MaxMatchesShown limits the names listed after it.
    return Printf("%d players match '%s': %s", Num(Names), std::string(Text), VornJoinFirst(Shown, MaxMatchesShown));
}

// Uses the same limits as ParseTeam and ParseNumber, so that no word is offered which they would
// refuse for lack of rights.
std::vector<std::string> VornGroupTargets(int32 Rights)
{
    std::vector<std::string> Words;
    if (Rights >= TeamTargetRights)
        Words = {"$hunters", "$zombies", "$allies", "$axis"};
    if (Rights >= EveryoneTargetRights)
        Words.push_back("#-1");
    return Words;
}

std::string VornTargetWord(FCandidates Candidates, int32 Index)
{
    // A word of the name is preferred, because the numbers shift when somebody leaves.
    std::vector<std::string> Words =
        Str::SplitWords(VornCleanChatText(VornUI::StripColorCodes(Candidates[Index].Name)));
    // Longer words go first, being less likely to occur in another name. Equal ones keep their
    // order in the name.
    std::ranges::stable_sort(Words, std::greater(), Str::Len);
    for (std::string& Word : Words)
    {
        // A leading mark would send the word to the team or number parser. A word of nothing but
        // marks becomes empty, names nobody and is passed over.
        Word.erase(0, Word.find_first_not_of("#$"));
        // Each word is tried by parsing it back: with Bob Miller and Tom Miller in the match,
        // "Miller" names two and fails, so Bob gets "Bob".
        if (VornParseTarget(Word, Candidates).Ids == std::vector{Candidates[Index].Id})
            return Word;
    }
    return Printf("#%d", Index + 1);
}

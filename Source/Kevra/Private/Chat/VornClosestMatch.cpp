/*
 * Turns a loosely typed name into one candidate, or into an error that lists near ones. Names are
 * compared in their normal form. VornSuggestClosest tries equality, then a common beginning, then
 * containment, and takes the next test only when the one before found nothing. The edit distance
 * only orders the proposals of an error; it never picks the match.
 */
#include "Chat/VornClosestMatch.h"

#include "Chat/VornCommandText.h"
#include "Engine/Core/Text.h"

#include <algorithm>
#include <numeric>
#include <set>

namespace
{
// A candidate counts as this many edits further off when it begins differently, or does not contain the text.
constexpr int32 PrefixLength = 3;
constexpr int32 OtherPrefixPenalty = 2;
constexpr int32 NotContainedPenalty = 4;

constexpr int32 MaxMatchesShown = 6;
constexpr int32 MaxSuggestions = 3;

int32 EditDistance(std::u32string_view A, std::u32string_view B)
{
    // Two rows of the Levenshtein table: Previous[J] is the cost of turning the part of A read so
    // far into the first J characters of B. "tomson" to "thompson" ends at 2, for the added h and
    // p.
    std::vector<int32> Previous(B.size() + 1), Current(B.size() + 1);
    std::iota(Previous.begin(), Previous.end(), 0);
    for (const char32_t Character : A)
    {
        Current[0] = Previous[0] + 1;
        for (size_t Index = 0; Index < B.size(); ++Index)
            Current[Index + 1] =
                std::min({Current[Index] + 1, Previous[Index + 1] + 1, Previous[Index] + (Character != B[Index])});
        std::swap(Previous, Current);
    }
    // The swap has put the finished row here. With an empty A it is still the starting row, which
    // gives B's length.
    return Previous.back();
}

int32 GetRemoteness(const std::string& Key, const std::string& Name)
{
    // "kar" against "kar98k" scores 3 for the added characters; "bar" scores 4 + 2 + 4 = 10.
    return EditDistance(Str::ToUtf32(Key), Str::ToUtf32(Name)) +
           (Name.starts_with(Str::Left(Key, PrefixLength)) ? 0 : OtherPrefixPenalty) +
           (Str::Contains(Name, Key) ? 0 : NotContainedPenalty);
}

// Underscores may be left out.
std::vector<std::string> FindFitting(const std::string& Key, const std::vector<std::string>& Candidates,
                                     bool (*Fits)(std::string_view Name, std::string_view Key))
{
    std::vector<std::string> Found;
    for (const std::string& Candidate : Candidates)
    {
        const std::string Name = VornNormalForm(Candidate);
        if (Fits(Name, Key) || Fits(Str::Replace(Name, "_", ""), Str::Replace(Key, "_", "")))
            Found.push_back(Candidate);
    }
    return Found;
}
} // namespace

FVornSuggestion VornSuggestClosest(std::string_view Typed, const std::vector<std::string>& Candidates,
                                   std::string_view KindName)
{
    const std::string Key = VornNormalForm(Typed);
    const std::string Unknown = Printf("Unknown %s '%s'", KindName, Typed);
    if (Key.empty() || Candidates.empty())
        return {.Error = Unknown};
    // Equality goes first, or "kar98k" would be ambiguous beside "kar98k_scoped".
    if (const std::vector<std::string> Exact = FindFitting(Key, Candidates, Str::Equals); !Exact.empty())
        return {.Match = Exact.front()};

    std::vector<std::string> Found = FindFitting(Key, Candidates, Str::StartsWith);
    if (Found.empty())
        Found = FindFitting(Key, Candidates, Str::Contains);
    if (Found.size() == 1)
        return {.Match = Found.front()};
    if (Found.empty())
        return {.Error = Printf("%s. Did you mean: %s?", Unknown,
                                Str::Join(VornClosestMatches(Typed, Candidates, MaxSuggestions), ", "))};
    return {.Error =
                Printf("%d %ss match '%s': %s", Num(Found), KindName, Typed, VornJoinFirst(Found, MaxMatchesShown))};
}

std::vector<std::string> VornClosestMatches(std::string_view Typed, std::vector<std::string> Candidates, int32 MaxCount)
{
    const std::string Key = VornNormalForm(Typed);
    // Stable, so equally remote candidates keep the order of the list.
    std::ranges::stable_sort(
        Candidates, {}, [&](const std::string& Candidate) { return GetRemoteness(Key, VornNormalForm(Candidate)); });
    // The clamp keeps a short list from being padded with empty names.
    Candidates.resize(std::clamp(MaxCount, 0, Num(Candidates)));
    return Candidates;
}

std::vector<std::string> VornMatchValues(const std::vector<std::string>& Values, std::string_view Partial)
{
    const std::string Key = VornNormalForm(Partial);
    std::vector<std::string> Found;
    std::set<std::string, Str::FLess> Taken;
    // The test is the outer loop, which puts beginnings first; Taken then stops the second pass
    // from adding them again.
    for (const auto Fits : {Str::StartsWith, Str::Contains})
        for (const std::string& Value : Values)
            if (Fits(VornNormalForm(Value), Key) && Taken.insert(Value).second)
                Found.push_back(Value);
    return Found;
}

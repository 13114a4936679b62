/*
 * Stores the arguments of the process and the option names that the code knows, and matches one
 * against the other. Lookups scan the arguments afresh on each call, with GetValue, GetInt and
 * GetDouble all resting on GetValues. Names must be registered before FindUnknownOptions runs, or
 * options that are in use would be reported as unknown. Its suggestions come from an edit distance
 * over the known names.
 */
#include "Engine/Core/CommandLine.h"

#include "Engine/Core/Text.h"

#include <algorithm>
#include <cctype>
#include <utility>

namespace
{
std::vector<std::string>& StoredArguments()
{
    static std::vector<std::string> Arguments;
    return Arguments;
}

// What follows "-Name" in the argument, if it begins so.
std::optional<std::string_view> TextAfterName(std::string_view Argument, std::string_view Name)
{
    // A matching beginning is not yet a match: asked for "Port", "-Portable" yields "able".
    // Callers must check that the rest is empty or starts with "=".
    if (!Argument.starts_with('-') || !Str::StartsWith(Argument.substr(1), Name))
        return std::nullopt;
    return Argument.substr(1 + Name.size());
}

// A local static exists from its first use, so names can be registered while other globals are
// still being set up, in whatever order that happens.
std::vector<std::string>& StoredKnownNames()
{
    static std::vector<std::string> Names;
    return Names;
}

// Letters to add, drop or change to turn one into the other, ignoring case.
int32 EditDistance(std::string_view A, std::string_view B)
{
    // One row of the usual table is enough. It starts as the cost of building each beginning of B
    // from nothing, which is its length.
    std::vector<int32> Row(B.size() + 1);
    for (size_t Column = 0; Column < Row.size(); ++Column)
        Row[Column] = static_cast<int32>(Column);
    for (size_t Line = 1; Line <= A.size(); ++Line)
    {
        int32 Diagonal = std::exchange(Row[0], static_cast<int32>(Line));
        for (size_t Column = 1; Column <= B.size(); ++Column)
        {
            const bool bSame = std::tolower(static_cast<unsigned char>(A[Line - 1])) ==
                               std::tolower(static_cast<unsigned char>(B[Column - 1]));
            // Before the exchange, Row[Column] is still the line above and Row[Column - 1] already
            // this line. The old value becomes the diagonal for the next column. Two swapped
            // letters cost 2, as in "prot" for "port".
            Diagonal = std::exchange(Row[Column], std::min({Row[Column] + 1, Row[Column - 1] + 1, Diagonal + !bSame}));
        }
    }
    return Row.back();
}

// A slip of a key or two in a short name, a few more in a long one; beyond that a guess would mislead.
std::optional<std::string> FindNearestKnown(std::string_view Name)
{
    // Four letters allow 2 edits, twelve allow 3. Starting one above the limit makes the strict
    // comparison below enforce it, and of equally near names the first registered stays.
    const int32 MaxDistance = std::max(2, Str::Len(Name) / 4);
    std::optional<std::string> Nearest;
    int32 NearestDistance = MaxDistance + 1;
    for (const std::string& Known : StoredKnownNames())
        if (const int32 Distance = EditDistance(Name, Known); Distance < NearestDistance)
        {
            Nearest = Known;
            NearestDistance = Distance;
        }
    return Nearest;
}

// Service managers and scripts often pass the quotes along.
std::string_view Unquote(std::string_view Value)
{
    // A lone quote both starts and ends the value, and without the size check the length below
    // would wrap around.
    const bool bQuoted = Value.size() >= 2 && Value.starts_with('"') && Value.ends_with('"');
    return bQuoted ? Value.substr(1, Value.size() - 2) : Value;
}
} // namespace

namespace CommandLine
{
void Set(std::vector<std::string> Arguments)
{
    StoredArguments() = std::move(Arguments);
}

const std::vector<std::string>& Get()
{
    return StoredArguments();
}

std::string_view MakeKnown(std::string_view Name)
{
    if (!IsKnown(Name))
        StoredKnownNames().emplace_back(Name);
    // Gives back the caller's view, not the stored copy, so the text behind it must outlive the
    // result.
    return Name;
}

bool IsKnown(std::string_view Name)
{
    return std::ranges::any_of(StoredKnownNames(),
                               [Name](const std::string& Known) { return Str::Equals(Known, Name); });
}

std::vector<FUnknownOption> FindUnknownOptions()
{
    std::vector<FUnknownOption> Unknown;
    for (const std::string& Argument : Get())
    {
        if (!Argument.starts_with('-'))
            continue;
        // For "-Port=80" the "=" is at 5, so 4 letters are taken. Without one, npos - 1 is still
        // longer than any argument and the whole rest is the name.
        const std::string_view Name = std::string_view(Argument).substr(1, Argument.find('=') - 1);
        if (!IsKnown(Name))
            Unknown.push_back({std::string(Name), FindNearestKnown(Name)});
    }
    return Unknown;
}

bool HasSwitch(std::string_view Name)
{
    // "-Name=1" leaves "=1" and so does not count as a switch.
    return std::ranges::any_of(Get(),
                               [Name](const std::string& Argument) { return TextAfterName(Argument, Name) == ""; });
}

std::optional<std::string> GetValue(std::string_view Name)
{
    const std::vector<std::string> Values = GetValues(Name);
    // When an option is repeated, the first one wins.
    return Values.empty() ? std::nullopt : std::optional(Values.front());
}

std::optional<int32> GetInt(std::string_view Name)
{
    const std::optional<std::string> Value = GetValue(Name);
    // An option that was not given stays apart from one given as 0.
    return Value ? std::optional(Str::ToInt(*Value)) : std::nullopt;
}

std::optional<double> GetDouble(std::string_view Name)
{
    const std::optional<std::string> Value = GetValue(Name);
    return Value ? std::optional(Str::ToDouble(*Value)) : std::nullopt;
}

std::vector<std::string> GetValues(std::string_view Name)
{
    std::vector<std::string> Values;
    for (const std::string& Argument : Get())
    {
        const std::optional<std::string_view> Rest = TextAfterName(Argument, Name);
        // Only the first "=" is cut off, so "-Filter=a=b" gives "a=b". "-Filter=" gives an empty
        // value, which still counts as given.
        if (Rest && Rest->starts_with('='))
            Values.emplace_back(Unquote(Rest->substr(1)));
    }
    return Values;
}
} // namespace CommandLine

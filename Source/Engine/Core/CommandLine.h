#pragma once

#include "Engine/Core/Types.h"

#include <algorithm>
#include <functional>
#include <optional>
#include <string>
#include <vector>

// The process's arguments. Names ignore case and are given without the dash and the "=".
//
// Every name that the code reads is known before the program starts, so that an option that nothing reads, most often
// a misspelt one, is warned of: a name written in a lookup, HasSwitch<"Name">(), makes itself known, and a table of
// names makes its rows known with an FKnownNames beside it.
namespace CommandLine
{
// Without the program's own name.
void Set(std::vector<std::string> Arguments);
const std::vector<std::string>& Get();

// A name as the code writes it, in a lookup or a table.
template <size_t Size>
struct FName
{
    consteval FName(const char (&Text)[Size]) { std::copy_n(Text, Size, Chars); }
    constexpr std::string_view View() const { return {Chars, Size - 1}; }
    char Chars[Size];
};

// Makes a name known, and gives it back.
std::string_view MakeKnown(std::string_view Name);
// Those of a table, each row projected to its name.
class FKnownNames
{
public:
    template <typename TRange, typename TProjection = std::identity>
    explicit FKnownNames(const TRange& Rows, TProjection Projection = {})
    {
        for (const auto& Row : Rows)
            MakeKnown(std::invoke(Projection, Row));
    }
};
bool IsKnown(std::string_view Name);

namespace Private
{
template <FName Name>
inline const std::string_view Known = MakeKnown(Name.View());
} // namespace Private

// These take a name that is made known elsewhere, as by a table.

// "-Name".
bool HasSwitch(std::string_view Name);
// "-Name=value"; the value runs to the end of its argument.
std::optional<std::string> GetValue(std::string_view Name);
std::optional<int32> GetInt(std::string_view Name);
std::optional<double> GetDouble(std::string_view Name);
// Every value of an option that may be repeated.
std::vector<std::string> GetValues(std::string_view Name);
// A name written out goes in the angle brackets, HasSwitch<"Name">(), or nothing would make it known.
template <size_t Size>
bool HasSwitch(const char (&)[Size]) = delete;
template <size_t Size>
std::optional<std::string> GetValue(const char (&)[Size]) = delete;
template <size_t Size>
std::optional<int32> GetInt(const char (&)[Size]) = delete;
template <size_t Size>
std::optional<double> GetDouble(const char (&)[Size]) = delete;
template <size_t Size>
std::vector<std::string> GetValues(const char (&)[Size]) = delete;

template <FName Name>
bool HasSwitch()
{
    return HasSwitch(Private::Known<Name>);
}

template <FName Name>
std::optional<std::string> GetValue()
{
    return GetValue(Private::Known<Name>);
}

template <FName Name>
std::optional<int32> GetInt()
{
    return GetInt(Private::Known<Name>);
}

template <FName Name>
std::optional<double> GetDouble()
{
    return GetDouble(Private::Known<Name>);
}

template <FName Name>
std::vector<std::string> GetValues()
{
    return GetValues(Private::Known<Name>);
}

// The options given that no code reads, by their names (a value may be a password), each with the known name nearest to
// it when one is near enough to be what was meant.
struct FUnknownOption
{
    std::string Name;
    std::optional<std::string> Nearest;
};
std::vector<FUnknownOption> FindUnknownOptions();
} // namespace CommandLine

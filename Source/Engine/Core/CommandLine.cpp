#include "Engine/Core/CommandLine.h"

#include "Engine/Core/Text.h"

#include <algorithm>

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
    if (!Argument.starts_with('-') || !Str::StartsWith(Argument.substr(1), Name))
        return std::nullopt;
    return Argument.substr(1 + Name.size());
}

// Service managers and scripts often pass the quotes along.
std::string_view Unquote(std::string_view Value)
{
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

bool HasSwitch(std::string_view Name)
{
    return std::ranges::any_of(Get(),
                               [Name](const std::string& Argument) { return TextAfterName(Argument, Name) == ""; });
}

std::optional<std::string> GetValue(std::string_view Name)
{
    const std::vector<std::string> Values = GetValues(Name);
    return Values.empty() ? std::nullopt : std::optional(Values.front());
}

std::optional<int32> GetInt(std::string_view Name)
{
    const std::optional<std::string> Value = GetValue(Name);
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
        if (Rest && Rest->starts_with('='))
            Values.emplace_back(Unquote(Rest->substr(1)));
    }
    return Values;
}
} // namespace CommandLine

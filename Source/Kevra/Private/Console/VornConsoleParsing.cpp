/*
 * Turns typed text into a command with its arguments, into matching command names or into a
 * number, and formats numbers for display. Splitting and completing drop leading slashes through
 * the same helper, so both read a line alike.
 */
#include "Console/VornConsoleCommands.h"
#include "Engine/Core/Text.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

namespace
{
std::string WithoutLeadingSlashes(std::string_view Line)
{
    std::string Text = Str::TrimStart(Line);
    // Text of nothing but slashes gives npos here, and erasing that many characters leaves it
    // empty.
    return Text.erase(0, Text.find_first_not_of("/\\"));
}
} // namespace

std::optional<FVornConsoleInput> VornConsoleSplitLine(std::string_view Line)
{
    const std::string Text = Str::Trim(WithoutLeadingSlashes(Line));
    const std::vector<std::string> Words = Str::SplitWords(Text);
    if (Words.empty())
        return {};
    return FVornConsoleInput{Str::ToLower(Words.front()), Str::Trim(Str::Mid(Text, Str::Len(Words.front())))};
}

std::vector<std::string> VornConsoleComplete(std::string_view Text)
{
    // The end is not trimmed, so a space after the word stops it from matching a name.
    const std::string Typed = WithoutLeadingSlashes(Text);
    std::vector<std::string> Names;
    for (const FVornConsoleCommand& Command : VornConsoleCommands())
        if (Str::StartsWith(Command.Name, Typed))
            Names.emplace_back(Command.Name);
    return Names;
}

std::optional<float> VornConsoleParseNumber(std::string_view Text)
{
    const std::string Number = Str::Replace(Str::Trim(Text), ",", ".");
    const size_t SignLength = Number.starts_with('+') || Number.starts_with('-') ? 1 : 0;
    if (Number.empty() || Number.find_first_not_of("0123456789.", SignLength) != std::string::npos ||
        std::ranges::count(Number, '.') > 1)
        return {};
    const double Value = Str::ToDouble(Number);
    // The range is checked while the value is still a double, because converting one beyond
    // float's range is undefined.
    return std::abs(Value) <= FLT_MAX ? std::optional(float(Value)) : std::nullopt;
}

std::string VornConsoleFormatNumber(float Value)
{
    std::string Text = Printf("%.2f", Value);
    // 100.00 loses its zeros and then its point; the loop stops there, giving 100 and not 1.
    while (Str::Contains(Text, ".") && (Text.back() == '0' || Text.back() == '.'))
        Text.pop_back();
    return Text;
}

/*
 * Expands printf-style formats from arguments that carry their own kind. FormatArgs walks the
 * format once, copies the plain text and hands each specification with the next argument to
 * FormatOne, which treats numbers and text apart. An empty optional from there means that the two
 * do not fit, and FormatArgs then returns the whole format unchanged. Arguments left over are
 * ignored.
 */
#include "Engine/Core/Printf.h"

#include "Engine/Core/Scalar.h"
#include "Engine/Core/Text.h"

#include <fmt/printf.h>

namespace
{
using EKind = FFormatArg::EKind;

constexpr std::string_view FlagsWidthAndPrecision = "-+ #0123456789.";
constexpr std::string_view LengthModifiers = "hlzjt";

std::string FormatText(const std::string& Layout, std::string_view Text)
{
    // The precision is applied here and only the width is left to fmt: "%5.3" with "abcdef"
    // becomes "%5s" with "abc", padded to five.
    const size_t Point = Layout.find('.');
    if (Point == std::string::npos)
        return Layout == "%" ? std::string(Text) : fmt::sprintf(Layout + 's', Text);
    // A precision counts characters, so that it never cuts one in half.
    return fmt::sprintf(Layout.substr(0, Point) + 's', Str::Left(Text, Str::ToInt(Layout.substr(Point + 1))));
}

// The letter picks the form and the number is converted to suit it: 3.7 under "%d" prints 3, and 2
// under "%.1f" prints 2.0.
std::optional<std::string> FormatNumber(const std::string& Layout, char Conversion, const FFormatArg& Arg)
{
    const bool bReal = Arg.Kind == EKind::Real;
    const int64 Integer = bReal ? FMath::TruncToInt(Arg.Real) : Arg.Integer;
    switch (Conversion)
    {
    case 's': return FormatText(Layout, bReal ? fmt::sprintf("%g", Arg.Real) : std::to_string(Integer));
    case 'c': return FormatText(Layout, Str::FromUtf32(std::u32string(1, static_cast<char32_t>(Integer))));
    case 'd':
    case 'i':
    case 'u':
        // The argument's kind decides the sign, not the letter: an int of -1 prints as -1 even
        // under "%u".
        return Arg.Kind == EKind::Unsigned ? fmt::sprintf(Layout + 'u', static_cast<uint64>(Integer))
                                           : fmt::sprintf(Layout + 'd', Integer);
    case 'x':
    case 'X':
    case 'o': return fmt::sprintf(Layout + Conversion, static_cast<uint64>(Integer));
    case 'f':
    case 'e':
    case 'g': return fmt::sprintf(Layout + Conversion, bReal ? Arg.Real : static_cast<double>(Integer));
    default: return std::nullopt;
    }
}

// The layout is "%" with its flags, width and precision.
std::optional<std::string> FormatOne(const std::string& Layout, char Conversion, const FFormatArg& Arg)
{
    try
    {
        if (Arg.Kind != EKind::Text)
            return FormatNumber(Layout, Conversion, Arg);
        return Conversion == 's' ? std::optional(FormatText(Layout, Arg.Text)) : std::nullopt;
    }
    catch (const fmt::format_error&)
    {
        return std::nullopt;
    }
}
} // namespace

std::string FormatArgs(std::string_view Format, std::initializer_list<FFormatArg> Args)
{
    std::string Result;
    const FFormatArg* Arg = Args.begin();
    size_t Done = 0;
    for (size_t Percent; (Percent = Format.find('%', Done)) != Format.npos;)
    {
        Result += Format.substr(Done, Percent - Done);
        const size_t LayoutEnd = Format.find_first_not_of(FlagsWidthAndPrecision, Percent + 1);
        // Length modifiers are stepped over and dropped, since integers arrive here as 64 bits:
        // "%-6lld" gives the layout "%-6" and the conversion 'd'.
        const size_t Conversion = Format.find_first_not_of(LengthModifiers, LayoutEnd);
        if (Conversion == Format.npos)
            return std::string(Format);

        std::optional<std::string> Piece;
        // "%%" is tested first because it must not use up an argument.
        if (Format[Percent + 1] == '%')
            Piece = "%";
        else if (Arg != Args.end())
            Piece = FormatOne(std::string(Format.substr(Percent, LayoutEnd - Percent)), Format[Conversion], *Arg++);
        if (!Piece)
            return std::string(Format);
        Result += *Piece;
        Done = Conversion + 1;
    }
    Result += Format.substr(Done);
    return Result;
}

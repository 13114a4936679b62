#include "Engine/Core/Text.h"

#include <algorithm>
#include <charconv>
#include <limits>

namespace
{
// from_chars takes neither leading blanks nor a plus sign.
std::string_view SkipToNumber(std::string_view Text)
{
    // For a text of blanks alone find_first_not_of returns npos, which min turns into the full
    // length, so the view ends up empty.
    Text.remove_prefix(std::min(Text.find_first_not_of(" \t\r\n"), Text.size()));
    // The plus of "+-5" stays, so from_chars stops at it and the result is 0, not -5.
    if (Text.starts_with('+') && !Text.starts_with("+-"))
        Text.remove_prefix(1);
    return Text;
}

template <typename T>
T ParseInteger(std::string_view Text)
{
    Text = SkipToNumber(Text);
    T Value = 0;
    // Without digits from_chars leaves Value at 0, and "12abc" gives 12. Only an overflow needs
    // the sign, to pick the limit.
    if (std::from_chars(Text.data(), Text.data() + Text.size(), Value).ec == std::errc::result_out_of_range)
        return Text.starts_with('-') ? std::numeric_limits<T>::min() : std::numeric_limits<T>::max();
    return Value;
}

// from_chars reports one error for both directions. "1e-999" has a negative exponent and is too
// small, "1e999" is too large. Without an exponent a number whose first character after the zeros
// is the point, such as "0.000…1", is too small.
bool IsTooSmallRatherThanTooLarge(std::string_view Number)
{
    const size_t Exponent = Number.find_first_of("eE");
    if (Exponent != Number.npos)
        return Number.substr(Exponent + 1).starts_with('-');
    return Number[Number.find_first_not_of("-0")] == '.';
}
} // namespace

namespace Str
{
int32 ToInt(std::string_view Text)
{
    return ParseInteger<int32>(Text);
}

int64 ToInt64(std::string_view Text)
{
    return ParseInteger<int64>(Text);
}

double ToDouble(std::string_view Text)
{
    Text = SkipToNumber(Text);
    // Cuts away letters other than e, so that "inf" and "nan", which from_chars accepts, read as 0
    // and the result stays finite.
    Text = Text.substr(0, Text.find_first_not_of("0123456789+-.eE"));

    double Value = 0;
    const auto [End, Error] = std::from_chars(Text.data(), Text.data() + Text.size(), Value);
    if (Error != std::errc::result_out_of_range)
        return Value;
    if (IsTooSmallRatherThanTooLarge({Text.data(), End}))
        return 0;
    return Text.starts_with('-') ? std::numeric_limits<double>::lowest() : std::numeric_limits<double>::max();
}

bool ToBool(std::string_view Text)
{
    const std::string Word = ToLower(Trim(Text));
    return Word == "true" || Word == "yes" || Word == "on" || ToDouble(Word) != 0;
}

bool IsNumeric(std::string_view Text)
{
    if (Text.starts_with('+') || Text.starts_with('-'))
        Text.remove_prefix(1);
    const auto Digits = std::ranges::count_if(Text, IsDigit);
    const auto Points = std::ranges::count(Text, '.');
    // The sum must cover the whole rest, which rules out other characters: "1.5" has 2 digits and
    // 1 point for 3 bytes. A lone "." fails for want of a digit.
    return Digits > 0 && Points <= 1 && Digits + Points == Num(Text);
}
} // namespace Str

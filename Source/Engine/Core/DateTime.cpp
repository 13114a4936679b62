/*
 * Turns ISO 8601 text into Unix seconds, and Unix seconds into local 12-hour text. Parsing moves
 * one pointer through the text, and anything left over at the end makes it fail.
 */
#include "Engine/Core/DateTime.h"

#include "Engine/Core/Printf.h"

#include <ctime>

namespace
{
// Moves Text past what the format matches.
bool Read(const char*& Text, const char* Format, std::tm& Fields)
{
    const char* End = strptime(Text, Format, &Fields);
    Text = End ? End : Text;
    return End != nullptr;
}

void SkipFraction(const char*& Text)
{
    if (*Text == '.')
        for (++Text; *Text >= '0' && *Text <= '9';)
            ++Text;
}
} // namespace

std::optional<int64> DateTime::ParseIso8601(std::string_view Text)
{
    const std::string Terminated(Text);
    const char* Rest = Terminated.c_str();
    std::tm Fields{}, Zone{};
    if (!Read(Rest, "%Y-%m-%d", Fields))
        return std::nullopt;
    // Time is a copy of the pointer: when no valid time follows, Rest stays on the separator and
    // the check for leftovers rejects the text.
    if (const char* Time = Rest + 1; (*Rest == 'T' || *Rest == ' ') && Read(Time, "%H:%M:%S", Fields))
    {
        Rest = Time;
        SkipFraction(Rest);
        Read(Rest, "%z", Zone);
    }
    if (*Rest != '\0')
        return std::nullopt;
    // The offset counts seconds east of UTC: 17:05 at +02:00 loses 7200 and becomes 15:05.
    return timegm(&Fields) - Zone.tm_gmtoff;
}

std::string DateTime::FormatLocal(int64 UnixTime)
{
    constexpr const char* Months[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                      "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    const std::time_t Time = UnixTime;
    std::tm Local{};
    localtime_r(&Time, &Local);
    // Hour 0 gives 11 % 12 + 1 = 12, and hour 13 gives 24 % 12 + 1 = 1.
    return Printf("%s %d, %d, %d:%02d %s", Months[Local.tm_mon], Local.tm_mday, Local.tm_year + 1900,
                  (Local.tm_hour + 11) % 12 + 1, Local.tm_min, Local.tm_hour < 12 ? "AM" : "PM");
}

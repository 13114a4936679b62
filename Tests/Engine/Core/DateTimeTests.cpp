/*
 * Checks that ISO 8601 text becomes whole seconds since 1970 in UTC, and that such seconds are
 * written out as local time.
 */
#include "Engine/Core/DateTime.h"

#include <ctime>
#include <gtest/gtest.h>

TEST(DateTime, ReadsIso8601AndNothingElse)
{
    // An offset is subtracted: 02:00 at +01:30 is 00:30 UTC, or 1800. Fractions of a second are
    // dropped.
    const std::pair<const char*, std::optional<int64>> Cases[] = {
        {"1970-01-02", 86400},
        {"1970-01-01T00:01:05", 65},
        {"1970-01-01T00:01:05.250Z", 65},
        {"1970-01-01T02:00:00+01:30", 1800},
        {"1970-01-01 00:01:05", 65},
        {"1970-01-01 00:01:05.5+00:01", 5},
        {"1970-01-01 ", std::nullopt},
        {"1970-13-01", std::nullopt},
        {"1970-01-01T00:01:05 or so", std::nullopt},
        {"yesterday", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& [Text, Time] : Cases)
        EXPECT_EQ(DateTime::ParseIso8601(Text), Time) << Text;
}

TEST(DateTime, WritesTheLocalTimeOnATwelveHourClock)
{
    for (const auto& [Hour, Text] :
         {std::pair(0, "Mar 9, 2026, 12:05 AM"), {12, "Mar 9, 2026, 12:05 PM"}, {17, "Mar 9, 2026, 5:05 PM"}})
    {
        // Months count from 0 and years from 1900; -1 lets mktime decide about daylight saving.
        std::tm Local{.tm_min = 5, .tm_hour = Hour, .tm_mday = 9, .tm_mon = 2, .tm_year = 126, .tm_isdst = -1};
        EXPECT_EQ(DateTime::FormatLocal(std::mktime(&Local)), Text);
    }
}

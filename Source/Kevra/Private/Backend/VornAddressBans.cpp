#include "Backend/VornAddressBans.h"

#include "Engine/Core/Clock.h"
#include "Engine/Core/Json.h"
#include "Engine/Core/Scalar.h"

#include <chrono>
#include <cstdio>

namespace
{
constexpr double MinListedBanSeconds = 1;

// "+02:00" or "-0130" after the time of day; 0 for "Z" and for none.
int32 ParseZoneOffsetMinutes(const char* TimeOfDay)
{
    const size_t SignAt = std::string_view(TimeOfDay).find_first_of("+-");
    if (SignAt == std::string_view::npos)
        return 0;
    int Hours = 0, Minutes = 0;
    const char* Digits = TimeOfDay + SignAt + 1;
    if (std::sscanf(Digits, "%2d:%2d", &Hours, &Minutes) < 2)
        std::sscanf(Digits, "%2d%2d", &Hours, &Minutes);
    return (Hours * 60 + Minutes) * (TimeOfDay[SignAt] == '-' ? -1 : 1);
}
} // namespace

std::optional<double> VornSecondsUntil(const std::string& IsoTime)
{
    using namespace std::chrono;
    int Year = 0, DateLength = 0, Hour = 0, Minute = 0, Second = 0;
    unsigned Month = 0, Day = 0;
    if (std::sscanf(IsoTime.c_str(), "%4d-%2u-%2u%n", &Year, &Month, &Day, &DateLength) != 3)
        return std::nullopt;
    const year_month_day Date{year(Year), month(Month), day(Day)};
    const char* TimeOfDay = IsoTime.c_str() + DateLength;
    if (!Date.ok() || (*TimeOfDay && std::sscanf(TimeOfDay, "%*1[T ]%2d:%2d:%2d", &Hour, &Minute, &Second) < 2))
        return std::nullopt;

    const sys_seconds Time =
        sys_days(Date) + hours(Hour) + minutes(Minute - ParseZoneOffsetMinutes(TimeOfDay)) + seconds(Second);
    return static_cast<double>(Time.time_since_epoch().count() - FPlatformTime::UnixTime());
}

FVornAddressBans& FVornAddressBans::Get()
{
    static FVornAddressBans Bans;
    return Bans;
}

std::optional<std::string> FVornAddressBans::FindReason(const std::string& Host)
{
    for (FBansByHost* Bans : {&BackendIpBans, &AccountAddressBans})
    {
        const FVornAddressBan* Ban = FindValue(*Bans, Host);
        if (Ban && (Ban->EndTime == 0 || Ban->EndTime > FPlatformTime::Seconds()))
            return Ban->Reason;
        Bans->erase(Host);
    }
    return std::nullopt;
}

void FVornAddressBans::ReplaceBackendList(const FJson& Entries)
{
    BackendIpBans.clear();
    for (const FJson& Entry : Entries.GetElements())
    {
        const std::string Host = Entry["ip"].AsString().value_or("");
        if (Host.empty())
            continue;
        const std::string Reason = Entry["reason"].AsString().value_or("");
        const std::optional<double> SecondsLeft = VornSecondsUntil(Entry["expires_at"].AsString().value_or(""));
        BackendIpBans[Host] = {SecondsLeft ? FPlatformTime::Seconds() + FMath::Max(*SecondsLeft, MinListedBanSeconds)
                                           : 0,
                               Reason.empty() ? "No reason" : Reason};
    }
}

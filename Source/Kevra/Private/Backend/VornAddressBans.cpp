/*
 * Answers whether a host is banned and why, from a list that the backend supplies and one for the
 * hosts of banned accounts. Times from the backend are turned into platform time on arrival, so a
 * lookup only compares numbers.
 */
#include "Backend/VornAddressBans.h"

#include "Engine/Core/Clock.h"
#include "Engine/Core/DateTime.h"
#include "Engine/Core/Json.h"
#include "Engine/Core/Scalar.h"

namespace
{
constexpr double MinListedBanSeconds = 1;
} // namespace

std::optional<double> VornSecondsUntil(const std::string& IsoTime)
{
    const std::optional<int64> Time = DateTime::ParseIso8601(IsoTime);
    return Time ? std::optional<double>(*Time - FPlatformTime::UnixTime()) : std::nullopt;
}

FVornAddressBans& FVornAddressBans::Get()
{
    static FVornAddressBans Bans;
    return Bans;
}

// The backend's reason wins when both lists hold the host. Erasing drops a ban that has run out,
// and does nothing for a host that is not listed.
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
        // No readable end time gives 0, a ban without end. A time 30 seconds past gives -30,
        // raised to 1, so a listed ban holds for a second at least.
        BackendIpBans[Host] = {SecondsLeft ? FPlatformTime::Seconds() + FMath::Max(*SecondsLeft, MinListedBanSeconds)
                                           : 0,
                               Reason.empty() ? "No reason" : Reason};
    }
}

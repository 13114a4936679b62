#pragma once

#include "Engine/Core/Text.h"

#include <map>

class FJson;

struct FVornAddressBan
{
    // Platform time; 0 for a ban without end.
    double EndTime = 0;
    std::string Reason;
};

// The hosts that may not join. They outlive the map, and are not saved.
struct FVornAddressBans
{
    using FBansByHost = std::map<std::string, FVornAddressBan, Str::FLess>;

    static FVornAddressBans& Get();

    // Nothing when the host is free to join.
    std::optional<std::string> FindReason(const std::string& Host);
    void ReplaceBackendList(const FJson& Entries);

    // The backend's list as it last answered, and the hosts from which a banned account came.
    FBansByHost BackendIpBans;
    FBansByHost AccountAddressBans;
};

// From now until an ISO 8601 time, negative for one in the past. Nothing for text that is no such time.
std::optional<double> VornSecondsUntil(const std::string& IsoTime);

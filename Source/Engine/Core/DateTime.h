#pragma once

#include "Engine/Core/Types.h"

#include <optional>
#include <string>

// Times are seconds since 1970, UTC.
namespace DateTime
{
// "2026-03-09", or with a time: "2026-03-09T17:05:00", then an optional fraction and zone. No zone means UTC. A blank
// may stand for the "T", as in "2026-03-09 17:05:00".
std::optional<int64> ParseIso8601(std::string_view Text);
// "Mar 9, 2026, 5:05 PM", in this machine's time zone.
std::string FormatLocal(int64 UnixTime);
} // namespace DateTime

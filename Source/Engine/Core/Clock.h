#pragma once

#include "Engine/Core/Types.h"

// The process clock. Under -FixedStep and in tests it is virtual: it moves only when advanced.
namespace FPlatformTime
{
// Monotonic, and well above zero from the start, so that a stored 0 lies in the distant past.
double Seconds();
// Never virtual: for measuring how long work takes.
double RealSeconds();
// Seconds since 1970, UTC.
int64 UnixTime();

void UseVirtualClock(bool bVirtual);
bool IsVirtual();
void Advance(double DeltaSeconds);
} // namespace FPlatformTime

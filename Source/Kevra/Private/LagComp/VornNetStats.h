#pragma once

class UWorld;

namespace VornNetStats
{
// Once a server frame. When asked for, it logs the frame times, the bandwidth and the highest ping at an interval.
void Tick(const UWorld& World, float DeltaSeconds);
} // namespace VornNetStats

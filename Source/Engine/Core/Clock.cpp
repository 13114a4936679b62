#include "Engine/Core/Clock.h"

#include <chrono>

namespace
{
constexpr double StartSeconds = 10000;

bool bVirtualClock = false;
double VirtualSeconds = 0;
// What the virtual clock gained on the real one, so that the time never steps back.
double LeadSeconds = 0;
} // namespace

namespace FPlatformTime
{
double Seconds()
{
    return bVirtualClock ? VirtualSeconds : RealSeconds() + LeadSeconds;
}

double RealSeconds()
{
    static const auto Start = std::chrono::steady_clock::now();
    return StartSeconds + std::chrono::duration<double>(std::chrono::steady_clock::now() - Start).count();
}

int64 UnixTime()
{
    return std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
}

void UseVirtualClock(bool bVirtual)
{
    if (bVirtual == bVirtualClock)
        return;
    // Starting on a whole second makes runs on the virtual clock round alike.
    if (bVirtual)
        VirtualSeconds = static_cast<double>(static_cast<int64>(Seconds()) + 1);
    else
        LeadSeconds = VirtualSeconds - RealSeconds();
    bVirtualClock = bVirtual;
}

bool IsVirtual()
{
    return bVirtualClock;
}

void Advance(double DeltaSeconds)
{
    VirtualSeconds += DeltaSeconds;
}
} // namespace FPlatformTime

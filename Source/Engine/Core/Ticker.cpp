#include "Engine/Core/Ticker.h"

#include "Engine/Core/Clock.h"

#include <map>
#include <vector>

namespace
{
std::multimap<double, std::function<void()>> CallsByDueTime;
}

namespace Ticker
{
void CallAfter(double DelaySeconds, std::function<void()> Callback)
{
    CallsByDueTime.emplace(FPlatformTime::Seconds() + DelaySeconds, std::move(Callback));
}

void Tick()
{
    // Taken out first, so that a call that schedules another cannot keep this frame going.
    std::vector<std::function<void()>> DueCalls;
    const double Now = FPlatformTime::Seconds();
    while (!CallsByDueTime.empty() && CallsByDueTime.begin()->first <= Now)
        DueCalls.push_back(std::move(CallsByDueTime.extract(CallsByDueTime.begin()).mapped()));

    for (const auto& Call : DueCalls)
        Call();
}
} // namespace Ticker

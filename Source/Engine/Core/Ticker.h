#pragma once

#include <functional>

// Delayed calls that belong to the process, not to a world, so they survive a travel. Game thread only.
namespace Ticker
{
// Runs once, in the first later Tick at which the delay has passed on the process clock.
void CallAfter(double DelaySeconds, std::function<void()> Callback);
// Once a frame.
void Tick();
} // namespace Ticker

#pragma once

#include "Engine/World/Object.h"

#include <functional>
#include <vector>

struct FTimerHandle
{
    uint64 Id = 0;
};

// Timers on the world's clock. They fire in the order in which they fall due, never in the pass that set them, and
// not at all once their owner is gone: a callback may capture its owner.
class FTimerManager
{
public:
    FTimerHandle SetTimer(const UObject* Owner, double Seconds, std::function<void()> Callback);
    // Replaces the timer that the handle holds. With a period, it repeats after the first delay.
    void SetTimer(FTimerHandle& Handle, const UObject* Owner, double Seconds, std::function<void()> Callback,
                  double PeriodSeconds = 0);
    void ClearTimer(FTimerHandle& Handle);

    void SetTime(double Seconds) { Now = Seconds; }
    void FireDueTimers();

private:
    struct FTimer
    {
        uint64 Id;
        TWeakObjectPtr<const UObject> Owner;
        double DueTime;
        double PeriodSeconds;
        std::function<void()> Callback;
    };

    std::vector<FTimer> Timers;
    uint64 LastId = 0;
    double Now = 0;
};

#include "Engine/World/TimerManager.h"

#include <algorithm>

namespace
{
// Frame times are single precision: without this, sixty frames of 1/60 s may fall just short of a second.
constexpr double DueToleranceSeconds = 1e-6;
} // namespace

FTimerHandle FTimerManager::SetTimer(const UObject* Owner, double Seconds, std::function<void()> Callback)
{
    FTimerHandle Handle;
    SetTimer(Handle, Owner, Seconds, std::move(Callback));
    return Handle;
}

void FTimerManager::SetTimer(FTimerHandle& Handle, const UObject* Owner, double Seconds, std::function<void()> Callback,
                             double PeriodSeconds)
{
    ClearTimer(Handle);
    Handle.Id = ++LastId;
    Timers.push_back({Handle.Id, Owner, Now + (Seconds > 0 ? Seconds : 0), PeriodSeconds, std::move(Callback)});
}

void FTimerManager::ClearTimer(FTimerHandle& Handle)
{
    if (Handle.Id != 0)
        std::erase_if(Timers, [Id = Handle.Id](const FTimer& Timer) { return Timer.Id == Id; });
    Handle = {};
}

void FTimerManager::FireDueTimers()
{
    std::erase_if(Timers, [](const FTimer& Timer) { return !Timer.Owner; });
    std::vector<std::pair<double, uint64>> Due;
    for (const FTimer& Timer : Timers)
        if (Timer.DueTime <= Now + DueToleranceSeconds)
            Due.emplace_back(Timer.DueTime, Timer.Id);
    std::ranges::sort(Due);

    // A callback may set or clear any timer, so each is looked up afresh.
    for (const auto& [DueTime, Id] : Due)
    {
        const auto Timer = std::ranges::find(Timers, Id, &FTimer::Id);
        if (Timer == Timers.end() || !Timer->Owner)
            continue;
        const std::function<void()> Callback = Timer->Callback;
        if (Timer->PeriodSeconds > 0)
            Timer->DueTime = std::max(DueTime + Timer->PeriodSeconds, Now);
        else
            Timers.erase(Timer);
        Callback();
    }
}

#pragma once

#include "Engine/Core/Log.h"
#include "Engine/Core/Text.h"

#include <map>
#include <optional>
#include <string>

// Wrong server passwords, by the host that gave them. After a few, the host is turned away for a while without its
// password being looked at, longer each time it goes on, so that guessing a password takes years instead of seconds.
// It outlives the map. Times are platform time.
class FVornPasswordGuard
{
public:
    static FVornPasswordGuard& Get();

    // The refusal while the host is kept out, else nothing.
    std::optional<std::string> FindLockout(const std::string& Host, double Now);
    void NoteWrongPassword(const std::string& Host, double Now);
    void NoteRightPassword(const std::string& Host);
    // Logs the refusals that were held back, and forgets the hosts that are quiet. Call it now and then.
    void Flush(double Now);

private:
    struct FHost
    {
        int32 WrongGuesses = 0;
        double FirstGuessTime = 0;
        // How many times in a row it has been kept out.
        int32 Lockouts = 0;
        double LockedUntil = 0;
    };

    std::map<std::string, FHost, Str::FLess> Hosts;
    Log::FThrottle Refusals{60};
};

#pragma once

#include "Engine/Core/Log.h"
#include "Engine/Core/Text.h"

#include <map>
#include <optional>
#include <string>

// Wrong server passwords, by the address that gave them and by its network (an IPv4 /24), so that the addresses of one
// network share one allowance. An address that has guessed too often is turned away without its password being looked
// at, longer each time it goes on. While its network is kept out, so is every address of it that has guessed wrong;
// one that has not is still asked for its password. It outlives the map. Times are platform time.
class FVornPasswordGuard
{
public:
    static FVornPasswordGuard& Get();

    // The refusal while the host is kept out, else nothing.
    std::optional<std::string> FindLockout(const std::string& Host, double Now);
    void NoteWrongPassword(const std::string& Host, double Now);
    void NoteRightPassword(const std::string& Host);
    // Tells the log once a minute what was refused, and forgets the hosts that have been quiet. Call it now and then.
    void Flush(double Now);

    // "a.b.c.0/24" of an IPv4 address; any other host is a network of its own.
    static std::string GetNetwork(std::string_view Host);

    // How an address, or a network, is kept out.
    struct FRule;

private:
    // Wrong guesses are forgotten one at a time, as time passes.
    struct FTally
    {
        int32 Wrong = 0;
        // The next of them is forgotten a rule's while after this.
        double ForgetFrom = 0;
        double LastWrongTime = 0;
        // How many times in a row it has been kept out.
        int32 Lockouts = 0;
        double LockedUntil = 0;
        // Since the last report.
        bool bRefused = false;
    };
    using FTallies = std::map<std::string, FTally, Str::FLess>;

    static int32 CountWrong(const FTally& Tally, const FRule& Rule, double Now);
    static bool IsForgotten(const FTally& Tally, const FRule& Rule, double Now);
    // How long it is now kept out, or 0.
    static double NoteWrong(FTally& Tally, const FRule& Rule, double Now);
    static FTally* Find(FTallies& Tallies, const std::string& Key, const FRule& Rule, double Now);
    static FTally& FindOrAdd(FTallies& Tallies, const std::string& Key, const FRule& Rule, double Now);
    void NoteRefusal(FTally& Address, FTally* Network);
    void Report(double Now);

    FTallies Addresses;
    FTallies Networks;
    Log::FThrottle Lockouts{60};

    // Since the last report.
    double ReportStart = -1;
    int32 Refused = 0;
    int32 RefusedAddresses = 0;
    int32 RefusedNetworks = 0;
    int32 WrongChecked = 0;
};

#pragma once

#include "Engine/Core/Log.h"
#include "Engine/Core/Text.h"

#include <map>
#include <optional>
#include <set>
#include <string>

// Wrong server passwords, by the address that gave them and by its network (an IPv4 /24), so that the addresses of one
// network share one allowance. An address that has guessed too often is turned away without its password being looked
// at, longer each time it goes on. While its network is kept out, so is every address of it that has guessed wrong;
// one that has not is still asked for its password. It outlives the map. Times are platform time.
class FVornPasswordGuard
{
public:
    FVornPasswordGuard();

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
        // Where it stands in the order in which the tallies make room.
        double OrderTime = 0;
        bool bInLockedOrder = false;
    };
    using FTallies = std::map<std::string, FTally, Str::FLess>;

    // The tallies of one kind, at most the rule's number of them. When a new one needs room, the quietest that is not
    // kept out goes; one that is kept out only once its lockout is over, or, when all of them are, the one whose
    // lockout ends first. Two orders keep that choice cheap, however many there are: those that were free when last
    // changed, by their last wrong guess, and those that were kept out, by the end of their lockout.
    class FTallyBook
    {
    public:
        explicit FTallyBook(const FRule& InRule) : Rule(&InRule) {}
        // The orders point into the tallies, which a move keeps and a copy would not.
        FTallyBook(FTallyBook&&) = default;
        FTallyBook& operator=(FTallyBook&&) = default;

        FTally* Find(const std::string& Key, double Now);
        // Counts a wrong guess in the key's tally, new or not: how long it is now kept out, or 0.
        double NoteWrong(const std::string& Key, double Now);
        void Erase(const std::string& Key);
        // Forgets the tallies that have been quiet long enough.
        void Forget(double Now);
        int32 Count() const { return Num(Tallies); }
        // Starts the next report.
        void ClearRefused();

    private:
        struct FOrderLess
        {
            bool operator()(const FTallies::value_type* A, const FTallies::value_type* B) const;
        };
        using FOrder = std::set<FTallies::value_type*, FOrderLess>;

        void Place(FTallies::value_type& Entry, double Now);
        void Unplace(FTallies::value_type& Entry);
        // Those whose lockout is over join the free ones.
        void Release(double Now);
        void MakeRoom(double Now);

        const FRule* Rule;
        FTallies Tallies;
        FOrder Free;
        FOrder Locked;
    };

    static int32 CountWrong(const FTally& Tally, const FRule& Rule, double Now);
    static bool IsForgotten(const FTally& Tally, const FRule& Rule, double Now);
    // How long it is now kept out, or 0.
    static double NoteWrong(FTally& Tally, const FRule& Rule, double Now);
    void NoteRefusal(FTally& Address, FTally* Network);
    void Report(double Now);

    FTallyBook Addresses;
    FTallyBook Networks;
    Log::FThrottle Lockouts{60};

    // Since the last report.
    double ReportStart = -1;
    int32 Refused = 0;
    int32 RefusedAddresses = 0;
    int32 RefusedNetworks = 0;
    int32 WrongChecked = 0;
};

#include "Match/VornPasswordGuard.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <utility>

// What guessing gets, from addresses that each guess every 15 s, about as fast as a server answers 249 of them (one
// that waits out each lockout and more gets no more: the doubling is remembered for a day):
// - One address: 5 guesses, then 5 more after each lockout of 1, 2, 4 ... 60 minutes: 35 in the first two hours, then 5
//   an hour.
// - 249 addresses of one network: the network is kept out from its tenth wrong guess, so each address is asked once,
//   and again only when that guess is forgotten two hours later; the end of each of the network's lockouts lets one
//   more through. That is 300 guesses in the first hour, then some 125 an hour, 3,300 a day: the 17,576 passwords of
//   three letters take 6 days, half of them 3.
// - 249 addresses in 249 networks: each address as on its own, 7,470 in the first hour and then 1,245 an hour: three
//   letters take 10 hours (half of them 3), three of a-z and 0-9 (46,656) 32 hours.
struct FVornPasswordGuard::FRule
{
    // Wrong guesses that it may give before it is kept out; after each lockout as many again.
    int32 Allowed;
    // One of them is forgotten each time this passes.
    double SecondsPerForgotten;
    size_t MaxTallies;
    const char* What;
};

namespace
{
// A player who mistypes his password a few times waits a minute; then it doubles for each time in a row.
constexpr double FirstLockoutSeconds = 60;
constexpr double MaxLockoutSeconds = 3600;
constexpr double ReportSeconds = 60;
// A host's lockouts are remembered for a day after its last wrong guess: one who waits out each lockout, and as long
// again, still finds the next one twice as long.
constexpr double HistorySeconds = 24 * 3600;

// At most so many of each are remembered, so that a flood of addresses cannot use up the memory: the one that has been
// quiet longest makes room, but none that is kept out while another is not.
constexpr FVornPasswordGuard::FRule AddressRule{5, 2 * 3600, 16384, "address"};
constexpr FVornPasswordGuard::FRule NetworkRule{10, 600, 4096, "network"};

// So a tally is forgotten exactly when its last wrong guess is a day old, and the quietest go first.
static_assert(AddressRule.Allowed * AddressRule.SecondsPerForgotten <= HistorySeconds &&
              NetworkRule.Allowed * NetworkRule.SecondsPerForgotten <= HistorySeconds &&
              MaxLockoutSeconds <= HistorySeconds);

double GetLockoutSeconds(int32 Lockouts)
{
    return std::min(FirstLockoutSeconds * std::pow(2, Lockouts), MaxLockoutSeconds);
}
} // namespace

FVornPasswordGuard::FVornPasswordGuard() : Addresses(AddressRule), Networks(NetworkRule) {}

FVornPasswordGuard& FVornPasswordGuard::Get()
{
    static FVornPasswordGuard Guard;
    return Guard;
}

std::string FVornPasswordGuard::GetNetwork(std::string_view Host)
{
    int32 Parts[4];
    const char* Next = Host.data();
    const char* const End = Host.data() + Host.size();
    for (int32 Index = 0; Index < 4; ++Index)
    {
        const auto [Stop, Error] = std::from_chars(Next, End, Parts[Index]);
        const bool bEnds = Index == 3 ? Stop == End : Stop != End && *Stop == '.';
        if (Error != std::errc() || Stop == Next || !bEnds || Parts[Index] < 0 || Parts[Index] > 255)
            return std::string(Host);
        Next = Stop + 1;
    }
    return Printf("%d.%d.%d.0/24", Parts[0], Parts[1], Parts[2]);
}

std::optional<std::string> FVornPasswordGuard::FindLockout(const std::string& Host, double Now)
{
    // An address that has not guessed wrong is always asked for its password.
    FTally* Address = Addresses.Find(Host, Now);
    if (!Address)
        return std::nullopt;
    FTally* Network = Networks.Find(GetNetwork(Host), Now);
    const double LockedUntil = std::max(Address->LockedUntil, Network ? Network->LockedUntil : 0);
    if (Now >= LockedUntil)
        return std::nullopt;
    NoteRefusal(*Address, Network);
    return Printf("Too many wrong passwords: try again in %d s", static_cast<int32>(std::ceil(LockedUntil - Now)));
}

void FVornPasswordGuard::NoteWrongPassword(const std::string& Host, double Now)
{
    ++WrongChecked;
    const std::string Network = GetNetwork(Host);
    if (const double Seconds = Addresses.NoteWrong(Host, Now))
        Lockouts.Write(
            ELogLevel::Warning, AddressRule.What,
            Printf("[login] %s gave %d wrong passwords: kept out for %.0f s", Host, AddressRule.Allowed, Seconds), Now);
    if (const double Seconds = Networks.NoteWrong(Network, Now))
        Lockouts.Write(ELogLevel::Warning, NetworkRule.What,
                       Printf("[login] network %s gave %d wrong passwords: its addresses that guessed wrong are kept "
                              "out for %.0f s",
                              Network, NetworkRule.Allowed, Seconds),
                       Now);
}

void FVornPasswordGuard::NoteRightPassword(const std::string& Host)
{
    Addresses.Erase(Host);
}

void FVornPasswordGuard::Flush(double Now)
{
    Lockouts.Flush(Now);
    Addresses.Forget(Now);
    Networks.Forget(Now);
    if (ReportStart < 0)
        ReportStart = Now;
    if (Now - ReportStart >= ReportSeconds)
        Report(Now);
}

int32 FVornPasswordGuard::CountWrong(const FTally& Tally, const FRule& Rule, double Now)
{
    const double Forgotten = std::floor((Now - Tally.ForgetFrom) / Rule.SecondsPerForgotten);
    return Tally.Wrong - static_cast<int32>(std::clamp(Forgotten, 0.0, static_cast<double>(Tally.Wrong)));
}

// Who stays away for a day after his last wrong guess, once his lockout is over and his guesses are forgotten, starts
// afresh.
bool FVornPasswordGuard::IsForgotten(const FTally& Tally, const FRule& Rule, double Now)
{
    return CountWrong(Tally, Rule, Now) == 0 && Now >= Tally.LockedUntil && Now - Tally.LastWrongTime > HistorySeconds;
}

// Guesses while it is kept out (those of a network's addresses that have not guessed before) count as well: the next
// wrong one after the lockout keeps it out again, for twice as long.
double FVornPasswordGuard::NoteWrong(FTally& Tally, const FRule& Rule, double Now)
{
    const int32 Remembered = CountWrong(Tally, Rule, Now);
    Tally.ForgetFrom = Remembered == 0 ? Now : Tally.ForgetFrom + (Tally.Wrong - Remembered) * Rule.SecondsPerForgotten;
    Tally.Wrong = std::min(Remembered + 1, Rule.Allowed);
    Tally.LastWrongTime = Now;
    if (Now < Tally.LockedUntil || Tally.Wrong < Rule.Allowed)
        return 0;
    const double Seconds = GetLockoutSeconds(Tally.Lockouts++);
    Tally.LockedUntil = Now + Seconds;
    Tally.Wrong = 0;
    return Seconds;
}

FVornPasswordGuard::FTally* FVornPasswordGuard::FTallyBook::Find(const std::string& Key, double Now)
{
    const auto Found = Tallies.find(Key);
    return Found == Tallies.end() || IsForgotten(Found->second, *Rule, Now) ? nullptr : &Found->second;
}

double FVornPasswordGuard::FTallyBook::NoteWrong(const std::string& Key, double Now)
{
    auto Found = Tallies.find(Key);
    if (Found == Tallies.end())
    {
        if (Tallies.size() >= Rule->MaxTallies)
            MakeRoom(Now);
        Found = Tallies.try_emplace(Key).first;
    }
    else
    {
        Unplace(*Found);
        if (IsForgotten(Found->second, *Rule, Now))
            Found->second = {};
    }
    const double Seconds = FVornPasswordGuard::NoteWrong(Found->second, *Rule, Now);
    Place(*Found, Now);
    return Seconds;
}

void FVornPasswordGuard::FTallyBook::Erase(const std::string& Key)
{
    if (const auto Found = Tallies.find(Key); Found != Tallies.end())
    {
        Unplace(*Found);
        Tallies.erase(Found);
    }
}

void FVornPasswordGuard::FTallyBook::Forget(double Now)
{
    Release(Now);
    while (!Free.empty() && IsForgotten((*Free.begin())->second, *Rule, Now))
    {
        const auto Found = Tallies.find((*Free.begin())->first);
        Free.erase(Free.begin());
        Tallies.erase(Found);
    }
}

void FVornPasswordGuard::FTallyBook::ClearRefused()
{
    for (auto& Entry : Tallies)
        Entry.second.bRefused = false;
}

bool FVornPasswordGuard::FTallyBook::FOrderLess::operator()(const FTallies::value_type* A,
                                                            const FTallies::value_type* B) const
{
    if (A->second.OrderTime != B->second.OrderTime)
        return A->second.OrderTime < B->second.OrderTime;
    return Str::Compare(A->first, B->first) < 0;
}

void FVornPasswordGuard::FTallyBook::Place(FTallies::value_type& Entry, double Now)
{
    FTally& Tally = Entry.second;
    Tally.bInLockedOrder = Now < Tally.LockedUntil;
    Tally.OrderTime = Tally.bInLockedOrder ? Tally.LockedUntil : Tally.LastWrongTime;
    (Tally.bInLockedOrder ? Locked : Free).insert(&Entry);
}

void FVornPasswordGuard::FTallyBook::Unplace(FTallies::value_type& Entry)
{
    (Entry.second.bInLockedOrder ? Locked : Free).erase(&Entry);
}

void FVornPasswordGuard::FTallyBook::Release(double Now)
{
    while (!Locked.empty() && (*Locked.begin())->second.LockedUntil <= Now)
    {
        FTallies::value_type& Entry = **Locked.begin();
        Locked.erase(Locked.begin());
        Place(Entry, Now);
    }
}

void FVornPasswordGuard::FTallyBook::MakeRoom(double Now)
{
    Release(Now);
    FOrder& From = Free.empty() ? Locked : Free;
    const auto Found = Tallies.find((*From.begin())->first);
    From.erase(From.begin());
    Tallies.erase(Found);
}

void FVornPasswordGuard::NoteRefusal(FTally& Address, FTally* Network)
{
    ++Refused;
    RefusedAddresses += !std::exchange(Address.bRefused, true);
    if (Network)
        RefusedNetworks += !std::exchange(Network->bRefused, true);
}

void FVornPasswordGuard::Report(double Now)
{
    if (Refused > 0 || WrongChecked > 0)
        Log::Warning(
            "[login] last %.0f s: %d logins refused unchecked for too many wrong passwords (from %d addresses, "
            "%d networks), %d wrong passwords checked; remembered: %d addresses, %d networks",
            Now - ReportStart, Refused, RefusedAddresses, RefusedNetworks, WrongChecked, Addresses.Count(),
            Networks.Count());
    ReportStart = Now;
    Refused = RefusedAddresses = RefusedNetworks = WrongChecked = 0;
    Addresses.ClearRefused();
    Networks.ClearRefused();
}

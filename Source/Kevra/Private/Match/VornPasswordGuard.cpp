#include "Match/VornPasswordGuard.h"

#include <algorithm>
#include <cmath>

namespace
{
// A player who mistypes his password a few times is not kept out.
constexpr int32 WrongGuessesAllowed = 5;
constexpr double GuessWindowSeconds = 60;
// Then doubled for each time in a row.
constexpr double FirstLockoutSeconds = 60;
constexpr double MaxLockoutSeconds = 3600;

double GetLockoutSeconds(int32 Lockouts)
{
    return std::min(FirstLockoutSeconds * std::pow(2, Lockouts), MaxLockoutSeconds);
}
} // namespace

FVornPasswordGuard& FVornPasswordGuard::Get()
{
    static FVornPasswordGuard Guard;
    return Guard;
}

std::optional<std::string> FVornPasswordGuard::FindLockout(const std::string& Host, double Now)
{
    const auto Found = Hosts.find(Host);
    if (Found == Hosts.end() || Now >= Found->second.LockedUntil)
        return std::nullopt;
    const int32 SecondsLeft = static_cast<int32>(std::ceil(Found->second.LockedUntil - Now));
    Refusals.Write(ELogLevel::Info, Host, Printf("[login] %s refused: too many wrong passwords", Host), Now);
    return Printf("Too many wrong passwords: try again in %d s", SecondsLeft);
}

void FVornPasswordGuard::NoteWrongPassword(const std::string& Host, double Now)
{
    FHost& Guesser = Hosts[Host];
    if (Guesser.WrongGuesses > 0 && Now - Guesser.FirstGuessTime > GuessWindowSeconds)
        Guesser.WrongGuesses = 0;
    if (Guesser.WrongGuesses++ == 0)
        Guesser.FirstGuessTime = Now;
    if (Guesser.WrongGuesses < WrongGuessesAllowed)
        return;

    const double Seconds = GetLockoutSeconds(Guesser.Lockouts++);
    Guesser.LockedUntil = Now + Seconds;
    Guesser.WrongGuesses = 0;
    Log::Warning("[login] %s gave %d wrong passwords within %.0f s: kept out for %.0f s", Host, WrongGuessesAllowed,
                 GuessWindowSeconds, Seconds);
}

void FVornPasswordGuard::NoteRightPassword(const std::string& Host)
{
    Hosts.erase(Host);
}

void FVornPasswordGuard::Flush(double Now)
{
    Refusals.Flush(Now);
    // Who stays away as long as he would next be kept out starts afresh.
    std::erase_if(Hosts, [Now](const auto& Entry) {
        const FHost& Guesser = Entry.second;
        return Now - std::max(Guesser.LockedUntil, Guesser.FirstGuessTime + GuessWindowSeconds) >
               GetLockoutSeconds(Guesser.Lockouts);
    });
}

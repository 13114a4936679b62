#pragma once

#include "Engine/Core/Printf.h"

#include <functional>
#include <map>

enum class ELogLevel : uint8
{
    Info,
    Warning,
    Error
};

// One call is one line, on standard output and in the log file. Control characters are escaped and passwords in
// URLs and options masked, so text from outside can be logged as it is.
namespace Log
{
void Write(ELogLevel Level, std::string_view Line);

template <typename... TArgs>
void Info(std::string_view Format, const TArgs&... Args)
{
    Write(ELogLevel::Info, Printf(Format, Args...));
}

template <typename... TArgs>
void Warning(std::string_view Format, const TArgs&... Args)
{
    Write(ELogLevel::Warning, Printf(Format, Args...));
}

template <typename... TArgs>
void Error(std::string_view Format, const TArgs&... Args)
{
    Write(ELogLevel::Error, Printf(Format, Args...));
}

// The file is capped in size: a full one is moved aside and begun anew.
bool OpenFile(const std::string& Path);
// For the crash handler, which may take no lock. -1 while no file is open.
int GetFileDescriptor();

// Lines about one subject, such as a host, at most once a period: the first at once, those that follow within the
// period counted, and the last of them told with the count at its end. A flood from one host so costs a line a period,
// not one a packet.
class FThrottle
{
public:
    explicit FThrottle(double InPeriodSeconds) : PeriodSeconds(InPeriodSeconds) {}

    // Now is the caller's clock, in seconds.
    void Write(ELogLevel Level, const std::string& Subject, std::string Line, double Now);
    // Tells what was held back about each subject whose period is over. Call it now and then.
    void Flush(double Now);

private:
    struct FHeldBack
    {
        double PeriodStart = 0;
        int32 Count = 0;
        ELogLevel Level = ELogLevel::Info;
        std::string LastLine;
    };

    void Tell(const FHeldBack& Held) const;

    double PeriodSeconds;
    std::map<std::string, FHeldBack> Subjects;
};

// Hears every line for as long as it lives.
class FListener : FNonCopyable
{
public:
    explicit FListener(std::function<void(ELogLevel, const std::string&)> InOnLine);
    ~FListener();

    const std::function<void(ELogLevel, const std::string&)> OnLine;
};
} // namespace Log

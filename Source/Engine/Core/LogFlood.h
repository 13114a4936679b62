#pragma once

#include "Engine/Core/Log.h"

#include <set>

namespace Log
{
// A throttle that names only so many subjects a period: the lines about any others are counted together and told in
// one at the period's end, so that a flood from many hosts costs a few lines a period, as one from a single host does.
class FFloodThrottle
{
public:
    // Others names the subjects of that line, such as "hosts".
    FFloodThrottle(double InPeriodSeconds, int32 InMaxSubjects, std::string InOthers);

    // Now is the caller's clock, in seconds.
    void Write(ELogLevel Level, const std::string& Subject, std::string Line, double Now);
    // Tells what was held back once its period is over. Call it now and then.
    void Flush(double Now);

private:
    FThrottle Throttle;
    const double PeriodSeconds;
    const int32 MaxSubjects;
    const std::string Others;
    // Those named in this period, which began with the first of them.
    std::set<std::string> Named;
    double PeriodStart = 0;
    // About the others.
    int32 OtherLines = 0;
    ELogLevel OtherLevel = ELogLevel::Info;
    std::string LastOtherLine;
};
} // namespace Log

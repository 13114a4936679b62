/*
 * Keeps the console's output and the typed lines in one shared instance, each as a bounded list
 * that drops its oldest entry.
 */
#include "Console/VornConsoleLog.h"

#include "Engine/Core/Text.h"

FVornConsoleLog& FVornConsoleLog::Get()
{
    static FVornConsoleLog Instance;
    return Instance;
}

void FVornConsoleLog::Print(const FVornConsoleLine& Line)
{
    Output.push_back(Line);
    if (Num(Output) > MaxOutputLines)
        Output.erase(Output.begin());
    ++PrintedCount;
}

void FVornConsoleLog::Remember(std::string_view TypedLine)
{
    std::string Line = Str::Trim(TypedLine);
    // Erasing first keeps each line once: after a, b and then A, the history is b, A.
    std::erase_if(History, [&](const std::string& Earlier) { return Str::Equals(Earlier, Line); });
    History.push_back(std::move(Line));
    if (Num(History) > MaxHistoryLines)
        History.erase(History.begin());
}

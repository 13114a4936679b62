#pragma once

#include "Console/VornConsoleCommands.h"

// What the console has shown and what was typed into it. It outlives the widget and the level, but is never saved.
class FVornConsoleLog
{
public:
    static constexpr int32 MaxOutputLines = 200;
    static constexpr int32 MaxHistoryLines = 50;

    static FVornConsoleLog& Get();

    void Print(const FVornConsoleLine& Line);
    // A line that was typed before, in whatever case, moves up to be the newest.
    void Remember(std::string_view TypedLine);

    // Both oldest first.
    const std::vector<FVornConsoleLine>& GetOutput() const { return Output; }
    const std::vector<std::string>& GetHistory() const { return History; }
    // Goes on counting when the output is full.
    int64 GetPrintedCount() const { return PrintedCount; }

private:
    std::vector<FVornConsoleLine> Output;
    std::vector<std::string> History;
    int64 PrintedCount = 0;
};

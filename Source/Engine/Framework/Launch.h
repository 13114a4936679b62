#pragma once

#include <string>

class FEngine;

// The client's window, input and sound, as the frame loop sees them.
class IFrontend
{
public:
    virtual ~IFrontend() = default;

    // After the command line and the folders are set up, before the game module starts and the first level loads.
    virtual bool Open(FEngine& Engine, std::string& OutError) = 0;
    // Before the engine's tick: hands input to the local player. A closed window calls RequestExit.
    virtual void BeginFrame(FEngine& Engine, double DeltaSeconds) = 0;
    // After the engine's tick: draws, mixes, and waits for the frame-rate limit (unless the clock is virtual).
    virtual void EndFrame(FEngine& Engine, double DeltaSeconds) = 0;
    // After the last level has ended, while the engine still exists. Only when Open succeeded.
    virtual void Close(FEngine& Engine) = 0;
};

// All of a program: options, folders, log, signals, the game module and the frame loop. Returns the exit code.
// Without a frontend the program is a dedicated server.
int RunProgram(int ArgumentCount, char** Arguments, IFrontend* Frontend);

#include "Support/Engine/VirtualDisplay.h"

#include "Engine/Core/Printf.h"

#include <csignal>
#include <cstdlib>

// Without key repeat ("-r"): on a busy machine a key may stay down for longer than was meant.
FVirtualDisplay::FVirtualDisplay()
    : Output(popen(
          "echo $$; exec setpriv --pdeathsig TERM Xvfb -displayfd 1 -noreset -r -screen 0 1280x720x24 2>/dev/null",
          "re"))
{
    int Number = 0;
    if (Output && std::fscanf(Output, "%d %d", &ProcessId, &Number) == 2)
        Name = Printf(":%d", Number);
}

FVirtualDisplay::~FVirtualDisplay()
{
    if (ProcessId > 0)
        kill(ProcessId, SIGTERM);
    if (Output)
        pclose(Output);
}

bool FVirtualDisplay::Do(const std::string& Actions) const
{
    return !Name.empty() && std::system(Printf("DISPLAY=%s xdotool %s", Name, Actions).c_str()) == 0;
}

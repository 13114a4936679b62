#include "Engine/Core/Process.h"

#include <ctime>
#include <fstream>
#include <unistd.h>

namespace Process
{
double GetCpuSeconds()
{
    return static_cast<double>(std::clock()) / CLOCKS_PER_SEC;
}

int64 GetResidentBytes()
{
    int64 TotalPages = 0, ResidentPages = 0;
    std::ifstream("/proc/self/statm") >> TotalPages >> ResidentPages;
    return ResidentPages * sysconf(_SC_PAGESIZE);
}
} // namespace Process

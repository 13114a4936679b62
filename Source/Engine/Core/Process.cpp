#include "Engine/Core/Process.h"

#include <ctime>
#include <fstream>
#include <malloc.h>
#include <unistd.h>

namespace Process
{
double GetCpuSeconds()
{
    return static_cast<double>(std::clock()) / CLOCKS_PER_SEC;
}

double GetThreadCpuSeconds()
{
    timespec Time{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &Time);
    return Time.tv_sec + Time.tv_nsec * 1e-9;
}

int64 GetResidentBytes()
{
    int64 TotalPages = 0, ResidentPages = 0;
    std::ifstream("/proc/self/statm") >> TotalPages >> ResidentPages;
    return ResidentPages * sysconf(_SC_PAGESIZE);
}

void ReleaseFreedMemory()
{
    malloc_trim(0);
}

void ShareOneHeap()
{
    mallopt(M_ARENA_MAX, 1);
}
} // namespace Process

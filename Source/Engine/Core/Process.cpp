#include "Engine/Core/Process.h"

#include <cstdio>
#include <ctime>
#include <fstream>
#include <malloc.h>
#include <string>
#include <sys/mman.h>
#include <unistd.h>

namespace
{
#ifndef MADV_COLLAPSE
constexpr int MADV_COLLAPSE = 25;
#endif
constexpr uintptr_t HugePageBytes = 2 << 20;
} // namespace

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

void MoveHeapToHugePages()
{
    std::ifstream Maps("/proc/self/maps");
    for (std::string Line; std::getline(Maps, Line);)
    {
        uintptr_t From = 0, To = 0;
        if (!Line.ends_with("[heap]") || std::sscanf(Line.c_str(), "%lx-%lx", &From, &To) != 2)
            continue;
        // Only whole huge pages inside the heap. A kernel that has no huge pages, or cannot move them now, refuses,
        // and the heap stays as it was.
        From = (From + HugePageBytes - 1) & ~(HugePageBytes - 1);
        To &= ~(HugePageBytes - 1);
        if (To <= From)
            continue;
        void* Start = reinterpret_cast<void*>(From);
        if (madvise(Start, To - From, MADV_HUGEPAGE) == 0)
            madvise(Start, To - From, MADV_COLLAPSE);
    }
}
} // namespace Process

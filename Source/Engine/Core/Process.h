#pragma once

#include "Engine/Core/Types.h"

// What this process costs the machine.
namespace Process
{
// Of all its threads, since its start.
double GetCpuSeconds();
// Of the calling thread. Unlike a clock, it stands still while the machine runs other programs.
double GetThreadCpuSeconds();
int64 GetResidentBytes();
// Hands back to the system what the allocator still holds of freed memory. Takes milliseconds: for after loading.
void ReleaseFreedMemory();
// Otherwise each loading thread gets a heap of its own, and those keep a little more after every map.
void ShareOneHeap();
// Asks for the heap as it is now to lie in huge pages. A server's tick reaches over much of its memory after every
// sleep, when little of it is still cached, and huge pages cut the misses of the address translation. Takes
// milliseconds: for after loading.
void MoveHeapToHugePages();
} // namespace Process

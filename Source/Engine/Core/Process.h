#pragma once

#include "Engine/Core/Types.h"

// What this process costs the machine.
namespace Process
{
// Of all its threads, since its start.
double GetCpuSeconds();
int64 GetResidentBytes();
} // namespace Process

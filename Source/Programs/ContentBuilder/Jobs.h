#pragma once

#include "Kit/Output.h"

#include <span>

// Jobs run side by side: they share nothing but the output and constant data.
struct FJob
{
    const char* Name;
    void (*Run)(FOutput&);
    bool bOnRequest = false; // Not part of the game's content: runs only when named.
};

std::span<const FJob> GetJobs();

#include "Jobs.h"

#include "Interface/Interface.h"

std::span<const FJob> GetJobs()
{
    // The slowest first, so that the threads finish together.
    static const FJob Jobs[] = {
        {"reticles", BuildReticles},
    };
    return Jobs;
}

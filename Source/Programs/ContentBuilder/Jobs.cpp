#include "Jobs.h"

#include "Interface/Interface.h"
#include "Sounds/Sounds.h"

std::span<const FJob> GetJobs()
{
    // The slowest first, so that the threads finish together.
    static const FJob Jobs[] = {
        {"ambience", BuildAmbience},
        {"sounds", BuildSounds},
        {"reticles", BuildReticles},
    };
    return Jobs;
}

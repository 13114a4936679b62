/*
 * Holds the table that ties each job's name to the function that does the work. The functions
 * share one signature, so a caller can run any of them with nothing but an output. The last three
 * rows are marked as run on request.
 */
#include "Jobs.h"

#include "Clips/Clips.h"
#include "Figures/Figures.h"
#include "Interface/Interface.h"
#include "Maps/Maps.h"
#include "Sounds/Sounds.h"
#include "Weapons/Devices.h"
#include "Weapons/Weapons.h"
#include "Weather/WeatherMeshes.h"

std::span<const FJob> GetJobs()
{
    // The slowest first, so that the threads finish together.
    static const FJob Jobs[] = {
        {"velden", BuildVelden},
        {"quarwin", BuildQuarwin},
        {"ambience", BuildAmbience},
        {"sounds", BuildSounds},
        {"first-person-clips", BuildFirstPersonClips},
        {"body-clips", BuildBodyClips},
        {"reticles", BuildReticles},
        {"figures", BuildFigures},
        {"weapons", BuildWeapons},
        {"devices", BuildDevices},
        {"weather", BuildWeatherMeshes},
        {"kill-icons", BuildKillIcons},
        {"insignia", BuildInsignia},
        {"logo", BuildLogo},
        {"map-surfaces", BuildMapSurfaces},
        {"model-sheets", BuildModelSheets, true},
        {"body-clip-sheets", BuildBodyClipSheets, true},
        {"first-person-sheets", BuildFirstPersonSheets, true},
    };
    // The span merely points at the table, which is static and so outlives the call.
    return Jobs;
}

#pragma once

// How long the dead wait when no killcam plays. A hunter who has just been infected gets time to pick a class.
constexpr float VornDeathCamSeconds(bool bInfected)
{
    return bInfected ? 4 : 2;
}

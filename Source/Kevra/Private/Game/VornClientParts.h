#pragma once

#include "Engine/World/Object.h"

class AHUD;
class AVornKillcamView;
class IVornPlayerScreens;

// What only a client has. The client's module fills it in as it starts; on a dedicated server it stays empty, so the
// game mode names the engine's own HUD, and a controller shows no widget and plays no killcam.
struct FVornClientParts
{
    TSubclassOf<AHUD> Hud;
    TSubclassOf<AVornKillcamView> Killcam;
    IVornPlayerScreens* Screens = nullptr;

    static FVornClientParts& Get();
};

#include "Client/VornPlayerScreens.h"
#include "Game/VornClientParts.h"
#include "Hud/VornHUD.h"
#include "Replay/VornKillcamPlayer.h"

namespace
{
// A program that holds the client's part has its screens, its HUD and its killcam, whichever module it starts.
[[maybe_unused]] const bool Installed = [] {
    static FVornPlayerScreens Screens;
    FVornClientParts& Parts = FVornClientParts::Get();
    Parts.Hud = ClassOf<AVornHUD>;
    Parts.Killcam = ClassOf<AVornKillcamPlayer>;
    Parts.Screens = &Screens;
    return true;
}();
} // namespace

#pragma once

#include "Hud/VornHudFrame.h"

// The name of the teammate under the crosshair, which lingers for a moment.
class FVornFriendlyName
{
public:
    void DrawTeammateNames(const FVornHudFrame& Frame);

private:
    void Look(const FVornHudFrame& Frame);

    // Empty while nothing is shown.
    std::string Name;
    bool bZombie = false;
    int32 Level = 0;
    // Platform time.
    double SeenTime = 0;
};

// What the player aims at, and what threatens him.
namespace VornHUD
{
// The same rule on team numbers: -1 stands for a missing player state, and spectators are nobody's teammates.
bool SameTeam(int32 ViewerTeam, int32 TargetTeam, bool bTargetAlive);
// Two players of one side, of whom the target lives. Either may be missing.
bool AreTeammates(const AVornPlayerState* Viewer, const AVornPlayerState* Target);

// False, and nothing drawn, unless the character looks through a scope.
bool DrawScopeOverlay(const FVornHudFrame& Frame, const AVornCharacter* Character);
void DrawCrosshair(const FVornHudFrame& Frame);
void DrawHitMarker(const FVornHudFrame& Frame, const AVornCharacter& Character);
void DrawDamageIndicators(const FVornHudFrame& Frame, const AVornCharacter& Character);
void DrawExplosiveMarkers(const FVornHudFrame& Frame, const AVornCharacter& Character, const AVornPlayerState& State);
void DrawPickupPrompt(const FVornHudFrame& Frame, const AVornCharacter& Character);
void DrawRadar(const FVornHudFrame& Frame, const AVornCharacter& Character);

// The unit vector on the screen for a heading: 0 is up, and 90 to the right.
FVector2D ScreenDirection(double Degrees);
// The same for a place in the world, with the view's direction as up.
FVector2D ScreenDirectionTo(const FVornHudFrame& Frame, const FVector& From, const FVector& To);
} // namespace VornHUD

#pragma once

#include "Hud/VornHudCanvas.h"

class AVornGameState;
class AVornPlayerState;
class UWorld;

// Small things that several panels show.
namespace VornHUD
{
// Below this many, the match waits.
inline constexpr int32 MinimumPlayers = 2;

// Null when Content/UI/Icons has no such picture.
const UTexture2D* FindIcon(std::string_view Name);
// False when there is no such icon.
bool DrawIcon(const FVornHudCanvas& Canvas, std::string_view Name, const FRect& Rect, FLinearColor Tint);

// Both count from 1.
struct FRankInsignia
{
    int32 Group = 1;
    int32 Step = 1;

    bool operator==(const FRankInsignia&) const = default;
};
FRankInsignia RankInsigniaOf(int32 Level);
// False when there is no picture for it.
bool DrawRankInsignia(const FVornHudCanvas& Canvas, int32 Level, FVector2D TopLeft, double Size, double Alpha);

// "ZOMBIE" or "HUNTER" on the team's colour. The health panel fits the tag to the label as if it were not spaced, the
// death screen to the label as it is drawn.
enum class EVornTagFit : uint8
{
    Unspaced,
    AsDrawn
};
double MeasureTeamTag(const FVornHudCanvas& Canvas, bool bZombie, EVornTagFit Fit);
void DrawTeamTag(const FVornHudCanvas& Canvas, bool bZombie, double X, double Y, EVornTagFit Fit);

// The first key that is bound to the action.
std::string BoundKeyLabel(std::string_view ActionId, std::string_view Fallback);

std::vector<const AVornPlayerState*> GetPlayers(const AVornGameState& Match);
const AVornPlayerState* FindPlayerStateByName(const AVornGameState& Match, std::string_view Name);
// A bot's is without its "[BOT] ".
std::string_view GetBareName(const AVornPlayerState& Player);

// For names: Latin letters with accents, Greek and Cyrillic become capitals too.
std::string Capitals(std::string_view Text);
// As a countdown shows them: rounded up, and never below 0.
int32 WholeSeconds(double Seconds);
// The alpha of a warning: it swings between 1 and 1 - 2 x Depth, at Speed radians a second.
double Throb(const UWorld& World, double Depth, double Speed = 6);
} // namespace VornHUD

#pragma once

#include "Engine/Core/Vector.h"

#include <optional>
#include <string>
#include <vector>

class APlayerController;
class AVornMap;
class AVornMapRules;
class UWorld;

// Developer scenes that try a map without anyone at the keyboard. Each does nothing without its switch, runs on the
// timers of the actor that it is given, and reports in the log.

// -VornScreenshot=FILE takes one picture and quits. -VornShotDelay=, -VornShotPitch=, -VornShotCam= and -VornShotBot
// say when and of what.
void StartScreenshotMode(AVornMap& Map);
// -VornTestUse and -VornTestDamageTrigger, on the server.
void StartTriggerScenes(AVornMap& Map);
// -VornTestCrowd=X,Y,Z[,stack|rush|circle]: packs the bots onto one point, and watches for sinking and hovering.
void StartCrowdScene(AVornMapRules& Rules);
// -VornTestPos=X,Y,Z, -VornTestMantle=N and -VornTestLadder[=N], on the server.
void StartPlacementScenes(AVornMapRules& Rules);

namespace VornMapScenes
{
// The player at this machine or, on a dedicated server, the one who came first.
APlayerController* FindFirstPlayer(const UWorld& World);
// The parts of an option's value between its commas; none without the option.
std::vector<std::string> GetParts(const std::optional<std::string>& Value);
// From the first three parts.
FVector ParseTriple(const std::vector<std::string>& Parts);
} // namespace VornMapScenes

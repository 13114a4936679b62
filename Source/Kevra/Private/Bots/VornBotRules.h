#pragma once

#include "Engine/Core/Vector.h"

#include <optional>
#include <span>

class FJson;

namespace VornBot
{
// Somebody stands on the bot, or close ahead of it: then a step aside helps, where against a wall a jump would.
bool IsStuckBehindPlayer(const FVector& BotLocation, const FVector& MoveDir, std::span<const FVector> OtherLocations,
                         double MaxDistanceCm);
// The "fill" of a bots command, capped at what a match holds. Nothing when it is missing or negative.
std::optional<int32> ParseBotFill(const FJson& Json);

// The deepest drop that a bot may take: the wanted one, but never one that hurts. 0 is none.
float ClampBotDropHeight(float WantedCm, float FallHeightInches);
bool IsJumpableDrop(double DropCm, double MaxDropCm, double MinDropCm);
} // namespace VornBot

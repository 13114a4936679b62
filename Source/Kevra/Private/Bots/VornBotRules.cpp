/*
 * Answers small questions about bots from the arguments alone, with no state kept between calls.
 */
#include "Bots/VornBotRules.h"

#include "Engine/Core/Json.h"
#include "Game/VornGameMode.h"

#include <algorithm>

namespace VornBot
{
namespace
{
constexpr double SameSpotCm = 1;
// 60 degrees to either side.
constexpr double AheadCosine = 0.5;
constexpr double FallMarginCm = 10;
} // namespace

bool IsStuckBehindPlayer(const FVector& BotLocation, const FVector& MoveDir, std::span<const FVector> OtherLocations,
                         double MaxDistanceCm)
{
    return std::ranges::any_of(OtherLocations, [&](const FVector& Other) {
        const double DistanceCm = FVector::Dist2D(BotLocation, Other);
        const bool bAhead = MoveDir.GetSafeNormal2D().Dot((Other - BotLocation).GetSafeNormal2D()) > AheadCosine;
        // Right on top of the bot the flat direction means nothing, so there the distance alone
        // decides.
        return DistanceCm < SameSpotCm || (DistanceCm <= MaxDistanceCm && bAhead);
    });
}

std::optional<int32> ParseBotFill(const FJson& Json)
{
    const std::optional<double> Fill = Json["fill"].AsDouble();
    if (!Fill || *Fill < 0)
        return {};
    // A fraction is cut off before the cap: 3.9 gives 3.
    return FMath::Min(FMath::TruncToInt(*Fill), AVornGameMode::MaxBotFill);
}

float ClampBotDropHeight(float WantedCm, float FallHeightInches)
{
    // With a fall height of 100 inches, 254 cm, the limit is 244 cm, so a wanted 300 becomes 244.
    // A height within the margin leaves 0.
    const double HarmlessCm = FMath::Max(FallHeightInches * CmPerInch - FallMarginCm, 0);
    return static_cast<float>(FMath::Clamp(WantedCm, 0, HarmlessCm));
}

bool IsJumpableDrop(double DropCm, double MaxDropCm, double MinDropCm)
{
    // A limit of 0 refuses every drop, whatever the minimum.
    return std::isfinite(DropCm) && MaxDropCm > 0 && DropCm >= MinDropCm && DropCm <= MaxDropCm;
}
} // namespace VornBot

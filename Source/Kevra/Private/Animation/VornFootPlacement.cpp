/*
 * Finds the ground under both feet by tracing straight down through each foot bone, and smooths
 * what it finds over time. Update eases the overall weight first and stops there while it is
 * negligible. Otherwise it moves each foot towards its traced height and slope, and then derives
 * the pelvis height from the two smoothed feet, so that step has to come last.
 */
#include "Animation/VornFootPlacement.h"

#include "Animation/VornAnimSettings.h"
#include "Engine/Animation/SkeletalMeshComponent.h"
#include "Engine/Core/Stats.h"
#include "Engine/World/World.h"

namespace
{
constexpr double AlphaInterpSpeed = 10;
constexpr double MinAlpha = 0.001;
constexpr double NormalTurnDegreesPerSecond = 360;
constexpr double PelvisInterpShare = 0.7;

FVornFootPlacement::FFoot TraceGround(const USkeletalMeshComponent& Mesh, const FName& Bone, double FeetZ,
                                      const UVornAnimSettings& Settings)
{
    const FVector Foot = Mesh.GetBoneLocation(Bone);
    const FVector Top(Foot.X, Foot.Y, FeetZ + Settings.FootTraceUp),
        Bottom(Foot.X, Foot.Y, FeetZ - Settings.FootTraceDown);
    FCollisionQueryParams Params(Mesh.GetOwner());
    Params.BlockedBy = {ECC_WorldStatic, ECC_WorldDynamic, ECC_Destructible};

    // Only what carries the capsule carries a foot.
    FHitResult Hit;
    if (!Mesh.GetWorld()->LineTraceSingleByChannel(Hit, Top, Bottom, ECC_Pawn, Params))
        return {};
    return {FMath::Clamp(Hit.ImpactPoint.Z - FeetZ, -Settings.MaxPelvisDrop, Settings.MaxFootRaise),
            Mesh.GetComponentTransform().Rotation.UnrotateVector(Hit.ImpactNormal)};
}

FVector TurnTowards(const FVector& From, const FVector& To, double MaxDegrees)
{
    // Parallel directions give no axis to turn about; the target is then taken at once, even if it
    // is opposite.
    const FVector Axis = From.Cross(To).GetSafeNormal();
    const double Degrees = FMath::RadiansToDegrees(std::acos(FMath::Clamp(From.Dot(To), -1, 1)));
    return Degrees <= MaxDegrees || Axis.IsZero() ? To : From.RotateAngleAxis(MaxDegrees, Axis);
}
} // namespace

void FVornFootPlacement::Update(const USkeletalMeshComponent& Mesh, double FeetZ, double TargetAlpha,
                                const UVornAnimSettings& Settings, double DeltaSeconds)
{
    FootAlpha = FMath::FInterpTo(FootAlpha, TargetAlpha, DeltaSeconds, AlphaInterpSpeed);
    // Offsets, normals and pelvis go back to their defaults, so the next placement starts from
    // level ground. The weight itself is kept, or it could never build up over several small
    // steps.
    if (FootAlpha <= MinAlpha)
    {
        *this = {FootAlpha};
        return;
    }

    STAT_SCOPE("VornFootIK");
    static const FName Bones[] = {"foot_l", "foot_r"};
    for (int32 Side = 0; Side < Num(Sides); ++Side)
    {
        const FFoot Ground = TraceGround(Mesh, Bones[Side], FeetZ, Settings);
        FFoot& Foot = Sides[Side];
        Foot.Offset = FMath::FInterpTo(Foot.Offset, Ground.Offset, DeltaSeconds, Settings.FootInterpSpeed);
        Foot.Normal = TurnTowards(Foot.Normal, Ground.Normal, NormalTurnDegreesPerSecond * DeltaSeconds);
    }

    // One foot over an edge must not make the whole figure squat.
    const double High = FMath::Min(FMath::Max(Sides[0].Offset, Sides[1].Offset), 0);
    // With feet at 0 and -30 and a OneFootPelvisDrop of 10, the target is 0 + max(-30, -10) = -10.
    // With -20 and -30 it is -20 - 10 = -30, because both feet are low.
    const double Low = FMath::Min(FMath::Min(Sides[0].Offset, Sides[1].Offset), 0);
    const double Target = High + FMath::Max(Low - High, -Settings.OneFootPelvisDrop);
    PelvisOffset = FMath::FInterpTo(PelvisOffset, Target, DeltaSeconds, PelvisInterpShare * Settings.FootInterpSpeed);
}

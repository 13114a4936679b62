/*
 * Judges a shot against the characters as they stood at an earlier moment. The functions on view
 * time and ping settle that moment, within a limit, and VornLagCompTraceShot then traces the world
 * as it is now and each character as it was then. No character is moved for this: the shot is
 * carried from the old place of the feet to the present one, or tested as fired against remembered
 * bones. Both ways give a distance along the shot, so the nearest hit wins whichever way it was
 * found.
 */
#include "LagComp/VornLagComp.h"

#include "Engine/Animation/SkeletalMeshComponent.h"
#include "Engine/Core/ConsoleVariable.h"
#include "Engine/Core/Stats.h"
#include "Engine/Framework/GameStateBase.h"
#include "Engine/Framework/PlayerState.h"
#include "Engine/World/CapsuleComponent.h"
#include "Engine/World/World.h"
#include "Game/VornCharacter.h"

namespace
{
FConsoleVariable Enabled("vorn.LagComp", 1,
                         "1 = de server spoelt spelers terug naar wat de schutter zag (lag-compensatie), 0 = uit");
FConsoleVariable ClientTime("vorn.LagCompClientTime", 1,
                            "1 = terugspoelen naar de servertijd die de schutter meestuurt (begrensd op "
                            "vorn.LagCompMaxMs), 0 = ping + vorn.LagCompInterpMs");
FConsoleVariable HitboxHistory(
    "vorn.LagCompHitboxHistory", 1,
    "1 = lag compensation rewinds the body pose too (bone transforms per history sample, tested against the "
    "physics-asset shapes); 0 = position and stance height only. Not used with vorn.ServerPoseOnDemand 1.");
FConsoleVariable InterpMs("vorn.LagCompInterpMs", 50,
                          "Weergavevertraging van andere spelers op de client (ms), bovenop de ping");
FConsoleVariable MaxMs(
    "vorn.LagCompMaxMs", 400,
    "Hoogstens zoveel ms terugspoelen; spelers met een hogere ping moeten voor hun doel uit richten");

// A view time further ahead than this is not believed.
constexpr double MaxViewTimeLeadSeconds = 0.05;
constexpr double MinRewindSeconds = 0.001;
// How far a limb can reach out of the capsule: a prone body lies well outside it.
constexpr double LimbReachCm = 120;

// A hit on one character: how far along the shot, and where on the body.
struct FBodyHit
{
    // From the shot's start, in centimetres. Carrying the shot along keeps its length, so
    // distances on different characters can be compared.
    double Distance = 0;
    FName Bone;
    double HeightAboveFeet = 0;
};

bool CanBeShot(const AVornCharacter& Character)
{
    const UCapsuleComponent& Capsule = *Character.GetCapsuleComponent();
    return Capsule.IsCollisionEnabled() && Capsule.GetCollisionResponseToChannel(ECC_Visibility) == ECR_Block;
}

// A cheap test before the costly ones: a sphere around the capsule's centre that takes in the
// whole body. With a radius of 34, a half height of 88 and a thin shot, it reaches 34 + 88 + 120 =
// 242 cm.
bool PassesNear(const UCapsuleComponent& Capsule, const FVector& Start, const FVector& End, float Radius)
{
    const FVector Centre = Capsule.GetComponentLocation();
    const double Bound = Capsule.GetScaledCapsuleRadius() + Capsule.GetScaledCapsuleHalfHeight() + Radius + LimbReachCm;
    return FVector::Dist(FMath::ClosestPointOnSegment(Centre, Start, End), Centre) <= Bound;
}

// Tests one character in one of three ways: the capsule for a thick shot or a mesh without a
// physics asset, the remembered bones when there are any, and otherwise the mesh in its present
// pose. Without a rewind time, or without history for it, the feet are the present ones and the
// shot stays where it is.
std::optional<FBodyHit> TraceCharacter(AVornCharacter& Character, const FVector& Start, const FVector& End,
                                       float Radius, std::optional<double> RewindTime)
{
    const UCapsuleComponent& Capsule = *Character.GetCapsuleComponent();
    const FVornCapsuleState Current{Capsule.GetComponentTransform(), Capsule.GetScaledCapsuleHalfHeight()};
    const FVornLagCompHistory& History = Character.GetHitHistory();
    const FTransform Feet =
        (RewindTime ? History.GetTransformAt(*RewindTime) : std::nullopt).value_or(Current).GetFeet();
    FVector MovedStart = Start, MovedEnd = End;
    VornLagCompRelocateShot(Feet, Current.GetFeet(), MovedStart, MovedEnd);
    // Takes the carried shot, because the capsule is where the character stands now.
    if (!PassesNear(Capsule, MovedStart, MovedEnd, Radius))
        return std::nullopt;

    STAT_SCOPE("VornBody");
    FHitResult Hit;
    const USkeletalMeshComponent& Mesh = *Character.GetMesh();
    if (Radius > 0 || !Mesh.GetPhysicsAsset())
    {
        // The thin line goes first, so a shot that hits squarely gets its exact point; the sphere
        // only catches near misses.
        if (!Capsule.LineTraceComponent(Hit, MovedStart, MovedEnd) &&
            !(Radius > 0 && Capsule.SweepComponent(Hit, MovedStart, MovedEnd, FCollisionShape::MakeSphere(Radius))))
            return std::nullopt;
    }
    else if (const std::vector<FTransform> Bones = RewindTime && VornNet::IsHitboxHistoryEnabled()
                                                       ? History.GetBonesAt(*RewindTime)
                                                       : std::vector<FTransform>();
             !Bones.empty())
    {
        // The bones already stand where they were at that time, so this takes the shot as fired;
        // the carried one would count the movement twice. A miss here is final and does not fall
        // through to the present pose.
        const std::optional<FVornShapeHit> Shape = VornLagCompTraceShapes(History.GetShapes(), Bones, Start, End);
        if (!Shape)
            return std::nullopt;
        // On the shot as it was fired, beside the bones of its time.
        const double Distance = Shape->Fraction * FVector::Dist(Start, End);
        const double HitZ = (Start + (End - Start).GetSafeNormal() * Distance).Z;
        return FBodyHit{Distance, Shape->Bone, HitZ - Feet.Location.Z};
    }
    else
    {
        // Must come before the trace, which tests the mesh in the pose it has at that moment.
        Character.RefreshPoseForHitTest();
        if (!Mesh.LineTraceComponent(Hit, MovedStart, MovedEnd))
            return std::nullopt;
    }
    // On the body as it stands now, which the shot was carried to.
    return FBodyHit{FVector::Dist(Hit.ImpactPoint, MovedStart), Hit.BoneName,
                    Hit.ImpactPoint.Z - Current.GetFeet().Location.Z};
}

FVornShotTraceResult TraceWorld(const UWorld& World, const FVector& Start, const FVector& End, float Radius)
{
    // Pawns are left out because they would be hit where they stand now; TraceCharacter deals with
    // the characters.
    const FCollisionQueryParams Params = FCollisionQueryParams::IgnoringPawns();
    FVornShotTraceResult Result;
    Result.bHit = World.SweepSingleByChannel(Result.WorldHit, Start, End, ECC_Visibility,
                                             FCollisionShape::MakeSphere(Radius), Params);
    if (Result.bHit)
        Result.Location = Result.WorldHit.ImpactPoint;
    return Result;
}
} // namespace

FVornLagCompSettings FVornLagCompSettings::FromConsole()
{
    // The leading colons reach the console variables, which the struct's members of the same name
    // would otherwise hide. Negative values count as 0.
    return {Enabled.GetBool(), ClientTime.GetBool(), FMath::Max(::MaxMs.GetFloat(), 0.f),
            FMath::Max(::InterpMs.GetFloat(), 0.f)};
}

bool VornNet::IsHitboxHistoryEnabled()
{
    return HitboxHistory.GetBool();
}

// The server time that the other players on screen belong to: with a ping of 80 and 50 ms of
// interpolation, 40 + 50 = 90 ms ago. The 0 for a missing game state or player is a time that
// VornLagCompRewindTime does not believe.
double VornLagCompClientViewTime(const UWorld& World, const APlayerState* Player)
{
    const AGameStateBase* GameState = World.GetGameState<AGameStateBase>();
    if (!GameState || !Player)
        return 0;
    return GameState->GetServerWorldTimeSeconds() -
           (Player->GetPingInMilliseconds() / 2.0 + FVornLagCompSettings::FromConsole().InterpMs) / 1000;
}

// A ping of 80 with 50 ms of interpolation gives 0.13 seconds; a ping of 500 gives 550 ms, held to
// 0.4 by a limit of 400. No ping means no rewinding.
double VornLagCompRewindSeconds(float PingMs, const FVornLagCompSettings& Settings)
{
    return Settings.bEnabled && PingMs > 0 ? FMath::Min(Settings.InterpMs + PingMs, Settings.MaxMs) / 1000.0 : 0;
}

// Prefers the time the shooter sent and falls back on the ping. At 100.0 with a limit of 400 ms, a
// view time of 99.2 becomes 99.6 and one of 100.03 becomes 100.0, while 100.2 is too far ahead and
// the ping decides.
double VornLagCompRewindTime(double Now, double ViewTime, float PingMs, const FVornLagCompSettings& Settings)
{
    const bool bBelievable = ViewTime > 0 && ViewTime <= Now + MaxViewTimeLeadSeconds;
    if (Settings.bEnabled && Settings.bClientTime && PingMs > 0 && bBelievable)
        return FMath::Clamp(ViewTime, Now - Settings.MaxMs / 1000.0, Now);
    return Now - VornLagCompRewindSeconds(PingMs, Settings);
}

// Puts both points in the old body's own space and then in the present one, so the shot meets the
// body from the same side and at the same height. If the body only moved 50 cm along X, so does
// the shot. Scale is left out, which keeps lengths the same.
void VornLagCompRelocateShot(const FTransform& Rewound, const FTransform& Current, FVector& InOutStart,
                             FVector& InOutEnd)
{
    for (FVector* Point : {&InOutStart, &InOutEnd})
        *Point = Current.Rotation.RotateVector(Rewound.Rotation.UnrotateVector(*Point - Rewound.Location)) +
                 Current.Location;
}

std::optional<FVornShapeHit> VornLagCompTraceShapes(std::span<const FVornHitShape> Shapes,
                                                    std::span<const FTransform> Bones, const FVector& Start,
                                                    const FVector& End)
{
    std::optional<FVornShapeHit> Nearest;
    for (const FVornHitShape& Shape : Shapes)
    {
        // A shape whose bone is not among the remembered ones cannot be placed, so it is passed
        // over.
        if (!IsValidIndex(Bones, Shape.BoneSlot))
            continue;
        const std::optional<double> Fraction = TraceBody(Shape.Body, Bones[Shape.BoneSlot], Start, End);
        if (Fraction && (!Nearest || *Fraction < Nearest->Fraction))
            Nearest = {Shape.Body.BoneName, *Fraction};
    }
    return Nearest;
}

FVornShotTraceResult VornLagCompTraceShot(const AVornCharacter& Shooter, const FVector& Start, const FVector& End,
                                          float Radius, double RewindTime, bool bWorldLine)
{
    const UWorld& World = *Shooter.GetWorld();
    FVornShotTraceResult Result = TraceWorld(World, Start, End, bWorldLine ? 0 : Radius);
    // Starting at the wall, or at the shot's end, keeps characters behind it from being hit.
    double Nearest = Result.bHit ? Result.WorldHit.Distance : FVector::Dist(Start, End);
    // Within a millisecond of now the characters are tested as they stand, without their history.
    const bool bRewinding = RewindTime < World.GetTimeSeconds() - MinRewindSeconds;

    for (AVornCharacter* Character : World.GetActors<AVornCharacter>())
    {
        if (Character == &Shooter || !CanBeShot(*Character))
            continue;
        const std::optional<FBodyHit> Hit =
            TraceCharacter(*Character, Start, End, Radius, bRewinding ? std::optional(RewindTime) : std::nullopt);
        // At an equal distance the wall, or the character found first, keeps the hit.
        if (!Hit || Hit->Distance >= Nearest)
            continue;
        Nearest = Hit->Distance;
        Result.bHit = true;
        // WorldHit still holds the wall behind him, so a reader must look at Character first.
        Result.Character = Character;
        Result.Bone = Hit->Bone;
        Result.bBone = !Hit->Bone.IsNone();
        // Measured along the shot as fired, so it lies where the shooter saw the body and not
        // where the body is now.
        Result.Location = Start + (End - Start).GetSafeNormal() * Hit->Distance;
        Result.HeightAboveFeet = static_cast<float>(Hit->HeightAboveFeet);
    }
    return Result;
}

/*
 * Judges a fall by its speed rather than by where it began: CheckFalls hands the characters to
 * TrackFall, which keeps the greatest downward speed of the current fall in FallStates. On the
 * ground, Land turns that speed back into the height of a free fall, and GetFallDamageFraction
 * turns the height into a share of health. NoteMoved belongs after a deliberate move, or a long
 * one reads as a teleport and voids the fall.
 */
#include "Armory/VornGameplayTuning.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/MathText.h"
#include "Engine/World/CapsuleComponent.h"
#include "Engine/World/World.h"
#include "Game/VornCharacter.h"
#include "Game/VornGameMode.h"
#include "Map/VornMap.h"
#include "Map/VornMapMeshComponent.h"
#include "Map/VornMapRules.h"
#include "Movement/VornMovementComponent.h"

namespace
{
// A character that gets this much further in one frame than its speed explains was teleported.
constexpr double TeleportSlackCm = 300;
constexpr double GroundProbeCm = 60;
constexpr double SlideProbeCm = 10;
// Anything steeper is a wall.
constexpr double MinSlideNormalZ = 0.1;

bool IsOnSlide(const AVornCharacter& Character)
{
    const FVector Location = Character.GetActorLocation();
    FHitResult Hit;
    return Character.GetWorld()->SweepSingleByChannel(Hit, Location, Location - FVector(0, 0, SlideProbeCm), ECC_Pawn,
                                                      Character.GetCapsuleComponent()->GetCollisionShape(),
                                                      &Character) &&
           Hit.ImpactNormal.Z > MinSlideNormalZ &&
           Hit.ImpactNormal.Z < UCharacterMovementComponent::GetWalkableFloorZ();
}
} // namespace

float AVornMapRules::GetFallDamageFraction(double HeightCm)
{
    const UVornGameplayTuning& Tuning = *UVornGameplayTuning::Get();
    const double HarmlessCm = Tuning.FallMinHeight * CmPerInch;
    // At least 1 cm above the harmless height, so that the range is not empty when the tuning has
    // both heights equal or in the wrong order.
    const double FatalCm = FMath::Max(Tuning.FallMaxHeight * CmPerInch, HarmlessCm + 1);
    return FMath::MapRangeClamped(HarmlessCm, FatalCm, 0, 1, HeightCm);
}

void AVornMapRules::NoteMoved(AVornCharacter& Character)
{
    FallStates[&Character].LastLocation = Character.GetActorLocation();
}

void AVornMapRules::CheckFalls()
{
    std::erase_if(FallStates, [](const auto& Entry) { return !Entry.first.IsValid(); });
    for (AVornCharacter* Character : GetWorld()->GetActors<AVornCharacter>())
        if (!Character->bKillcamPuppet)
            TrackFall(*Character, FallStates[Character]);
}

void AVornMapRules::TrackFall(AVornCharacter& Character, FVornFallState& Fall)
{
    const UCharacterMovementComponent& Movement = *Character.GetCharacterMovement();
    const FVector Location = Character.GetActorLocation();
    // At 600 cm/s and a frame of 0.02 s this is 12 + 300 = 312 cm.
    const double ReachCm = Movement.Velocity.Size() * GetWorld()->GetDeltaSeconds() + TeleportSlackCm;
    // Sticks until the fall is over, so one teleport on the way down spares him the landing.
    Fall.bTeleported |= FVector::Dist(Location, Fall.LastLocation) > ReachCm;
    Fall.LastLocation = Location;

    if (Movement.IsFalling())
    {
        // A slide breaks the fall: only speed gained after leaving it counts.
        Fall.MaxDownSpeed = IsOnSlide(Character) ? 0 : FMath::Max(Fall.MaxDownSpeed, -Movement.Velocity.Z);
        return;
    }
    // A fall that ends in another way than on the ground does no harm, but is forgotten below all
    // the same.
    if (Fall.MaxDownSpeed > 0 && !Fall.bTeleported && Movement.IsMovingOnGround())
        Land(Character, Fall.MaxDownSpeed);
    Fall = {.LastLocation = Location};
}

void AVornMapRules::Land(AVornCharacter& Character, double DownSpeed)
{
    const double Gravity = FMath::Abs(Character.GetCharacterMovement<UVornMovementComponent>()->GetFallGravityZ());
    // From v² = 2gh: landing at 1000 cm/s under a gravity of 800 gives 0.5 * 1000000 / 800 = 625
    // cm. The floor of 1 keeps zero gravity from dividing by zero.
    const double HeightCm = 0.5 * FMath::Square(DownSpeed) / FMath::Max(Gravity, 1);
    const float Fraction = GetFallDamageFraction(HeightCm);
    if (Fraction <= 0 || IsOnNoFallGround(Character))
        return;

    Log::Info("[fall] %s: %.1f m bij %s", Character.GetName(), HeightCm / 100, ToString(Character.GetActorLocation()));
    ApplyFallDamage(Character, Fraction);
}

void AVornMapRules::ApplyFallDamage(AVornCharacter& Character, float Fraction)
{
    Log::Info("[fall] %s: %.0f%% van max health", Character.GetName(), Fraction * 100);
    if (AVornGameMode* Game = GetWorld()->GetAuthGameMode<AVornGameMode>())
        Game->ApplyWorldDamage(&Character, Fraction);
}

bool AVornMapRules::IsOnNoFallGround(const AVornCharacter& Character) const
{
    FHitResult Hit;
    if (!GetWorld()->LineTraceSingleByObjectType(Hit, Character.GetActorLocation(),
                                                 Character.GetFeetLocation() - FVector(0, 0, GroundProbeCm),
                                                 {ECC_WorldStatic, ECC_WorldDynamic, ECC_Destructible}, &Character))
        return false;

    const std::string* Section = Map->GetWorldMesh().FindSectionName(Hit);
    // Ground is exempt either as the clip component made for it or by the name of its section in
    // the world mesh.
    return Hit.GetComponent() == ClipNoFall || (Section && NoFallSections.contains(*Section));
}

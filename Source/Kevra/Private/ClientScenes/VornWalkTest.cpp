/*
 * Walks the player's character in a straight line towards a map point from the command line, logs
 * how far it came and what stands in front of it, and then asks the engine to exit. StartWalkTest
 * reads the order, moves the character to an optional starting place and hangs a ticking component
 * on it. Two countdowns in that component decide what Tick does: lie down first, then walk, then
 * report and probe. The direction stays the one from Start to Target throughout, so the character
 * never steers around an obstacle.
 */
#include "ClientScenes/VornControllerScenes.h"
#include "Engine/Core/CommandLine.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Text.h"
#include "Engine/Framework/CharacterMovementComponent.h"
#include "Engine/Framework/Engine.h"
#include "Engine/Scene/ProceduralMeshComponent.h"
#include "Engine/World/CapsuleComponent.h"
#include "Engine/World/World.h"
#include "Game/VornCharacter.h"
#include "Game/VornPlayerController.h"
#include "Map/VornMapValues.h"
#include "Scenes/VornMapScenes.h"

namespace
{
constexpr double LieDownSeconds = 1.5;
// A walk of 500 cm counts as arrived from 470 cm on.
constexpr double ArrivalSlackCm = 30;
constexpr double CapsuleProbeCm = 60;
constexpr double LineProbeCm = 120;
// Offsets from the capsule's centre, not from the ground. With the standing half height of 90 cm,
// the line at -80 runs 10 cm above the feet and the one at 30 runs at 120 cm.
constexpr double ProbeHeightsCm[] = {-80, -40, 30};

// Three numbers with commas between them.
std::optional<FVector> GetTriple(const std::optional<std::string>& Value)
{
    const std::vector<std::string> Parts = VornMapScenes::GetParts(Value);
    return Num(Parts) == 3 ? std::optional(VornMapScenes::ParseTriple(Parts)) : std::nullopt;
}

void LogProbe(const std::string& Label, const FHitResult& Hit)
{
    // Sections exist only on a procedural mesh; for other components the log shows INDEX_NONE.
    const UProceduralMeshComponent* Mesh = Cast<UProceduralMeshComponent>(Hit.Component);
    Log::Info("[walktest] %s: geraakt %s / %s op %.0f cm, sectie %d, normaal %s, punt %s", Label,
              Hit.GetActor() ? Hit.GetActor()->GetName() : "None", Hit.Component ? Hit.Component->GetName() : NAME_None,
              Hit.Distance, Mesh ? Mesh->GetSectionOfFace(Hit.FaceIndex) : INDEX_NONE, ToString(Hit.ImpactNormal),
              ToString(Hit.ImpactPoint));
}

// Walks its character straight at a point for some seconds, says how far it got and what is in the way, and quits.
class UVornWalkTest : public UActorComponent
{
public:
    void Tick(float DeltaSeconds) override
    {
        AVornCharacter& Walker = *Cast<AVornCharacter>(GetOwner());
        // Flattened, so a target higher or lower than the start does not tilt the walk.
        const FVector Direction = (Target - Start).GetSafeNormal2D();
        if (LieDownSecondsLeft > 0)
        {
            LieDownSecondsLeft -= DeltaSeconds;
            // Toggled only while not yet prone, because another toggle would undo the first. The
            // countdown runs on regardless, which leaves time for the stance to settle before
            // walking.
            if (!Walker.bProne)
                Walker.ToggleProne();
        }
        else if (WalkSecondsLeft > 0 && Walker.GetController())
        {
            WalkSecondsLeft -= DeltaSeconds;
            // The character takes its yaw from the controller, so this also makes the body face
            // the way it walks.
            Walker.GetController()->SetControlRotation(Direction.Rotation());
            Walker.AddMovementInput(Direction);
        }
        else
        {
            Report(Walker, Direction);
            Probe(Walker, Direction);
            GetWorld()->GetEngine()->RequestExit();
        }
    }

    FVector Start, Target;
    double LieDownSecondsLeft = 0;
    double WalkSecondsLeft = 0;

private:
    void Report(const AVornCharacter& Walker, const FVector& Direction) const
    {
        const double Distance = FVector::Dist2D(Start, Target);
        // Progress along the planned line only. Someone who slides along a wall and ends 300 cm
        // ahead and 200 cm aside has covered 300 cm.
        const double Covered = (Walker.GetActorLocation() - Start).Dot(Direction);
        Log::Info("[walktest] houding: prone=%d crouch=%d capsule half %.1f", Walker.bProne, Walker.bIsCrouched,
                  Walker.GetCapsuleComponent()->GetScaledCapsuleHalfHeight());
        Log::Info("[walktest] van %s naar %s: %.0f van %.0f cm afgelegd -> %s", ToString(Start),
                  ToString(Walker.GetActorLocation()), Covered, Distance,
                  Covered >= Distance - ArrivalSlackCm ? "DOOR (doel bereikt)" : "GEBLOKKEERD");
    }

    void Probe(const AVornCharacter& Walker, const FVector& Direction) const
    {
        const FVector Centre = Walker.GetActorLocation();
        // Sweeps the capsule in its present size, so a prone run tests whether the low shape fits.
        if (FHitResult Hit;
            GetWorld()->SweepSingleByChannel(Hit, Centre, Centre + Direction * CapsuleProbeCm, ECC_Pawn,
                                             Walker.GetCapsuleComponent()->GetCollisionShape(), &Walker))
            LogProbe("capsule", Hit);
        // The lines show at what height the obstacle sits: a low ledge may stop only the bottom
        // one.
        for (const double Height : ProbeHeightsCm)
        {
            const FVector From = Centre + FVector(0, 0, Height);
            if (FHitResult Hit;
                GetWorld()->LineTraceSingleByChannel(Hit, From, From + Direction * LineProbeCm, ECC_Pawn, &Walker))
                LogProbe(Printf("hoogte %+.0f", Height), Hit);
            else
                Log::Info("[walktest] hoogte %+.0f: niets binnen 120 cm", Height);
        }
    }
};
} // namespace

void VornControllerScenes::StartWalkTest(AVornPlayerController& Player)
{
    AVornCharacter* Walker = Player.GetVornCharacter();
    const std::optional<FVector> Order = GetTriple(CommandLine::GetValue<"VornTestWalk">());
    if (!Walker || !Order)
        return;
    // Must come before Start is read below, or the distance would be measured from the old place.
    if (const std::optional<FVector> Position = GetTriple(CommandLine::GetValue<"VornTestPos">()))
        Walker->TeleportTo(VornMapData::ToWorld(*Position), Walker->GetActorRotation());

    UVornWalkTest& Test = *Walker->CreateComponent<UVornWalkTest>("WalkTest");
    Test.bCanEverTick = true;
    Test.Start = Walker->GetActorLocation();
    // The third number of the order is a duration, yet it goes through ToWorld as a height. That
    // does not matter, since direction and distance use the horizontal part of Target only. An
    // order of 100,200,5 walks towards 100,200 for 5 seconds.
    Test.Target = VornMapData::ToWorld(*Order);
    Test.WalkSecondsLeft = Order->Z;
    Test.LieDownSecondsLeft = CommandLine::HasSwitch<"VornTestProne">() ? LieDownSeconds : 0;
}

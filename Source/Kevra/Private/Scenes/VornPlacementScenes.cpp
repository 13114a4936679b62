/*
 * Puts characters at chosen spots of a map and logs how they move from there: at a given point,
 * before a ledge that can be mantled, or at the foot of a ladder. StartPlacementScenes reads the
 * switches, checks the indices against the map's climb volumes and sets timers, whose callbacks do
 * the rest. The ladder test pushes its climber through the TestInput of his climb component, so
 * each way out of that test has to clear this input again.
 */
#include "Engine/Core/CommandLine.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/MathText.h"
#include "Engine/Framework/CharacterMovementComponent.h"
#include "Engine/Framework/PlayerController.h"
#include "Engine/World/CapsuleComponent.h"
#include "Engine/World/World.h"
#include "Game/VornCharacter.h"
#include "Map/VornBotLinks.h"
#include "Map/VornMapRules.h"
#include "Map/VornMapValues.h"
#include "Movement/VornClimbComponent.h"
#include "Scenes/VornMapScenes.h"

#include <algorithm>
#include <memory>

using namespace VornMapScenes;

namespace
{
constexpr double StartSeconds = 8;

constexpr double MantlePeriodSeconds = 3;
constexpr double MantleRunUpCm = 30;
constexpr double MinLedgeHeightCm = 40;

constexpr double LadderGapCm = 5;
// A plane whose normal points up or down by this much or more, about 45 degrees, counts as a top
// or bottom and not as a side to climb.
constexpr double MaxLadderFaceZ = 0.7;
constexpr double LadderJumpSeconds = 2.5;
constexpr double JumpHoldSeconds = 0.25;
constexpr double LadderReportSeconds = 5;
constexpr double LetGoCheckSeconds = 0.05;

int32 GetMode(const AVornCharacter& Character)
{
    return Character.GetCharacterMovement()->GetMovementMode();
}

AVornCharacter* FindPlayerCharacter(const UWorld& World)
{
    const APlayerController* Player = FindFirstPlayer(World);
    return Player ? Player->GetPawn<AVornCharacter>() : nullptr;
}

// Turns the view along with the body, both here and through the controller's client call, so that
// he really looks where he is placed. A character without a controller only has his body turned.
void PlaceFacing(AVornCharacter& Character, const FVector& Location, const FVector& Direction)
{
    Character.TeleportTo(Location, Direction.Rotation());
    if (AController* Controller = Character.GetController())
    {
        Controller->SetControlRotation(Direction.Rotation());
        Controller->ClientSetRotation(Direction.Rotation());
    }
}

void RunPositionTest(AVornMapRules& Rules, const FVector& Point)
{
    AVornCharacter* Character = FindPlayerCharacter(*Rules.GetWorld());
    if (!Character)
        return;

    Character->TeleportTo(Point, Character->GetActorRotation());
    Rules.NoteMoved(*Character);
    if (CommandLine::HasSwitch<"VornTestNoGrenades">())
        Character->Grenades = 0;
    Log::Info("[test] speler naar %s", ToString(Point));
    // One-shot reports, all counted from the teleport, so that the log shows whether he came to
    // rest, kept falling or changed his movement mode.
    for (const double Seconds : {3, 6, 10, 15})
    {
        Rules.GetWorldTimerManager().SetTimer(Character, Seconds, [Character, Seconds] {
            Log::Info("[test] na %.0f s: %s, beweging %d", Seconds, ToString(Character->GetActorLocation()),
                      GetMode(*Character));
        });
    }
}

// On the first of its long sides where the ground lies low enough.
bool PlaceAtLedge(AVornCharacter& Character, const FBox& Ledge, int32 Index)
{
    const FCollisionShape Capsule = Character.GetCapsuleComponent()->GetCollisionShape();
    const FVector Extent = Ledge.GetExtent();
    // The horizontal axis across the box's longer side. A box with half sizes of 200 by 20 is
    // approached along Y, and a square one too.
    const FVector Across = Extent.X >= Extent.Y ? FVector::RightVector : FVector::ForwardVector;
    for (const FVector& Side : {Across, -Across})
    {
        // A point level with the ledge's top, far enough out for the capsule and a short run-up:
        // with a radius of 35 and a half thickness of 20 it lies 85 cm from the middle. The half
        // thickness is taken along Across, not Side, because it would turn negative on the second
        // side.
        const FVector Top =
            Ledge.GetCenter() + FVector(0, 0, Extent.Z) + Side * (Capsule.Radius + Extent.Dot(Across) + MantleRunUpCm);
        FHitResult Ground;
        // Looks for ground from 50 cm above the ledge to 400 cm below it. A side without ground is
        // passed over, and so is one where the step is 40 cm or less: with the top at 120, ground
        // at 0 will do and ground at 90 will not.
        if (!Character.GetWorld()->LineTraceSingleByChannel(Ground, Top + FVector(0, 0, 50), Top - FVector(0, 0, 400),
                                                            ECC_Visibility, &Character) ||
            Top.Z - Ground.ImpactPoint.Z <= MinLedgeHeightCm)
            continue;

        // The hit is on the floor but a character's location is the middle of his capsule, hence
        // the half height; the 2 cm keep him from starting inside the floor.
        PlaceFacing(Character, Ground.ImpactPoint + FVector(0, 0, Capsule.HalfHeight + 2), -Side);
        Log::Info("[mantle] test: %s voor volume %d gezet (rand %.0f cm boven de grond)", Character.GetName(), Index,
                  Top.Z - Ground.ImpactPoint.Z);
        return true;
    }
    return false;
}

void StartMantleTest(AVornMapRules& Rules, int32 Index)
{
    // Shared, because the timer's callback outlives this function and has to remember whom it has
    // placed. The pointers are weak, so the set does not hold on to characters that are gone, and
    // a player's new body counts as a newcomer.
    const auto Placed = std::make_shared<std::set<TWeakObjectPtr<AVornCharacter>>>();
    const auto PlaceNewcomers = [&Rules, Index, Placed] {
        for (AVornCharacter* Character : Rules.GetWorld()->GetActors<AVornCharacter>())
        {
            const bool bReady =
                Character->IsPlayerControlled() && Character->GetCharacterMovement()->IsMovingOnGround();
            // Only a successful placement is recorded; someone for whom no side was suitable is
            // tried again on the next pass.
            if (bReady && !Placed->contains(Character) &&
                PlaceAtLedge(*Character, Rules.GetClimbVolumes()->Mantles[Index].Box, Index))
                Placed->insert(Character);
        }
    };
    FTimerHandle Timer;
    // Passes come at 8 s, 11 s, 14 s and so on, which also catches players who join late or were
    // in the air before.
    Rules.GetWorldTimerManager().SetTimer(Timer, &Rules, StartSeconds, PlaceNewcomers, MantlePeriodSeconds);
}

// With -VornShotBot the first bot climbs, and if there is none the first player does, as without
// the switch.
AVornCharacter* FindClimber(const UWorld& World)
{
    if (CommandLine::HasSwitch<"VornShotBot">())
        for (AVornCharacter* Character : World.GetActors<AVornCharacter>())
            if (!Character->IsPlayerControlled())
                return Character;
    return FindPlayerCharacter(World);
}

// The side that the bots climb, which has a floor in front of it and one above; without a bot link, the side that
// leans back most. A ladder's box has upright sides all round, and the one against the wall leads nowhere.
FVornLadder::FPlane FindFace(UWorld& World, const FVornLadder& Ladder, int32 Index)
{
    const std::vector<FVornBotLink>& Links = World.GetSubsystem<UVornBotLinks>().GetLinks();
    const auto Link = std::ranges::find_if(Links, [Index](const FVornBotLink& Candidate) {
        return Candidate.Kind == EVornBotLinkKind::Ladder && Candidate.LadderIndex == Index;
    });
    // With a link, the side whose horizontal normal points most nearly the link's way wins;
    // without one, the side whose normal points up most. Both comparisons are strict, so of equal
    // sides the first stays.
    const auto IsBetter = [&](const FVornLadder::FPlane& Plane, const FVornLadder::FPlane& Than) {
        if (Link == Links.end())
            return Plane.Normal.Z > Than.Normal.Z;
        return Plane.Normal.GetSafeNormal2D().Dot(Link->Normal) > Than.Normal.GetSafeNormal2D().Dot(Link->Normal);
    };
    std::optional<FVornLadder::FPlane> Face;
    for (const FVornLadder::FPlane& Plane : Ladder.Planes)
        if (FMath::Abs(Plane.Normal.Z) < MaxLadderFaceZ && (!Face || IsBetter(Plane, *Face)))
            Face = Plane;
    // If no plane passes for a side, the box's own face towards +X is used. A plane holds the
    // points whose dot product with the normal equals W, so W is the box's largest X here.
    return Face.value_or(FVornLadder::FPlane{FVector::ForwardVector, Ladder.Box.Max.X});
}

// The push into the ladder has to end before the jump, or it would go on working against it. The
// jump is held for a quarter of a second, and the report follows its release.
void JumpOffLadder(AVornCharacter* Climber)
{
    Climber->GetClimb()->TestInput = {};
    Log::Info("[test] ladderjump: springen, modus %d", GetMode(*Climber));
    Climber->Jump();
    Climber->GetWorldTimerManager().SetTimer(Climber, JumpHoldSeconds, [Climber] {
        Climber->StopJumping();
        Log::Info("[test] ladderjump: na 0,25 s modus %d, snelheid %s", GetMode(*Climber),
                  ToString(Climber->GetVelocity()));
    });
}

void RunLadderTest(const AVornMapRules& Rules, int32 Index)
{
    AVornCharacter* Climber = FindClimber(*Rules.GetWorld());
    if (!Climber || !Climber->GetClimb())
        return Log::Warning("[test] ladder: geen speler met klim-component");

    const FVornLadder& Ladder = Rules.GetClimbVolumes()->Ladders[Index];
    const FVornLadder::FPlane Face = FindFace(*Rules.GetWorld(), Ladder, Index);
    // A leaning face has a normal with a vertical part; it is flattened so that the climber is
    // moved and turned only horizontally.
    const FVector Out = Face.Normal.GetSafeNormal2D();
    const FCollisionShape Capsule = Climber->GetCapsuleComponent()->GetCollisionShape();
    // Starts from the middle of the box, with the capsule's lower end 5 cm above the box's bottom:
    // for a bottom at 0 and a half height of 90, that is a height of 95.
    const FVector Foot =
        Ladder.Box.GetCenter().Horizontal() + FVector(0, 0, Ladder.Box.Min.Z + Capsule.HalfHeight + LadderGapCm);
    // How much farther from the face the middle of the capsule must be to leave a gap of 5 cm.
    // With a radius of 35 and a face 10 cm out from the middle, the distance so far is -10, so 50
    // cm are missing.
    const double MissingCm = Capsule.Radius + LadderGapCm - (Face.Normal.Dot(Foot) - Face.W);
    // A step along Out gains only its share along the normal, hence the division: 50 cm at an
    // upright face, 62.5 cm where that share is 0.8. The lower bound keeps the divisor away from
    // zero.
    PlaceFacing(*Climber, Foot + Out * (MissingCm / FMath::Max(0.1, Face.Normal.Dot(Out))), -Out);
    Climber->GetClimb()->TestInput = -Out;

    // Read after the placement, so that the report measures the climb alone.
    const FVector Start = Climber->GetActorLocation();
    Log::Info("[test] ladder %d (vlak %s), start %s", Index, ToString(Face.Normal), ToString(Start));
    FTimerManager& Timers = Rules.GetWorldTimerManager();
    // A bot would steer by his own lights, away from the ladder: his decisions wait while the scene drives him. The
    // controller outlives a body that falls on the way, and takes them up again all the same.
    if (AController* Mind = Climber->IsPlayerControlled() ? nullptr : Climber->GetController())
    {
        // bWasAwake is read as the callback is built, so this has to precede the line that stops
        // the ticking; the other way round, the bot would stay asleep after the test.
        Timers.SetTimer(Mind, LadderReportSeconds,
                        [Mind, bWasAwake = Mind->IsTickEnabled()] { Mind->SetTickEnabled(bWasAwake); });
        Mind->SetTickEnabled(false);
    }
    if (CommandLine::HasSwitch<"VornTestLadderJump">())
        Timers.SetTimer(Climber, LadderJumpSeconds, [Climber] { JumpOffLadder(Climber); });
    // Once the climber has let go, at the top or anywhere else, the push ends: it would carry him on across the floor
    // up there, and the report would tell of a walk instead of the climb.
    struct FLetGoWatch
    {
        FTimerHandle Timer;
        bool bClimbed = false;
    };
    // Shared between the watch, which must remember from one check to the next, and the report,
    // which needs the handle to stop it.
    const auto Watch = std::make_shared<FLetGoWatch>();
    Timers.SetTimer(
        Watch->Timer, Climber, LetGoCheckSeconds,
        [Climber, Watch] {
            // Before he reaches the ladder he is not climbing either, and that must not pass for
            // letting go. Only a check that finds him climbing arms the watch, and the first one
            // after that without climbing ends the push.
            Watch->bClimbed = Watch->bClimbed || Climber->IsClimbing();
            if (Watch->bClimbed && !Climber->IsClimbing())
                Climber->GetClimb()->TestInput = {};
        },
        LetGoCheckSeconds);
    // Ends the test even if he still hangs on the ladder: the watch stops and the push is cleared
    // before the distance is logged.
    Timers.SetTimer(Climber, LadderReportSeconds, [Climber, Start, Watch] {
        Climber->GetWorldTimerManager().ClearTimer(Watch->Timer);
        Climber->GetClimb()->TestInput = {};
        const FVector Moved = Climber->GetActorLocation() - Start;
        Log::Info("[test] ladder na 5 s: %.0f cm omhoog, %.0f cm opzij, modus %d", Moved.Z, Moved.Size2D(),
                  GetMode(*Climber));
    });
}
} // namespace

void StartPlacementScenes(AVornMapRules& Rules)
{
    FTimerManager& Timers = Rules.GetWorldTimerManager();
    // Any other number of parts skips this test without a message.
    if (const std::vector<std::string> Parts = GetParts(CommandLine::GetValue<"VornTestPos">()); Num(Parts) == 3)
    {
        Timers.SetTimer(&Rules, CommandLine::GetDouble<"VornTestPosDelay">().value_or(StartSeconds),
                        [&Rules, Point = VornMapData::ToWorld(ParseTriple(Parts))] { RunPositionTest(Rules, Point); });
    }

    const FVornClimbVolumes& Volumes = *Rules.GetClimbVolumes();
    // Without the switch the index is INDEX_NONE, which is no valid index, so nothing starts. The
    // index has to be checked before the box is looked at.
    if (const int32 Mantle = CommandLine::GetInt<"VornTestMantle">().value_or(INDEX_NONE);
        IsValidIndex(Volumes.Mantles, Mantle) && Volumes.Mantles[Mantle].Box.IsValid())
        StartMantleTest(Rules, Mantle);

    // The bare switch means ladder 0, -VornTestLadder=2 means ladder 2, and no switch gives an
    // index that the check below turns down.
    const int32 Ladder =
        CommandLine::GetInt<"VornTestLadder">().value_or(CommandLine::HasSwitch<"VornTestLadder">() ? 0 : INDEX_NONE);
    if (IsValidIndex(Volumes.Ladders, Ladder))
        Timers.SetTimer(&Rules, StartSeconds, [&Rules, Ladder] { RunLadderTest(Rules, Ladder); });
}

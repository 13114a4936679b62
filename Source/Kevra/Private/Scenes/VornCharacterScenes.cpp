/*
 * Lets command-line switches act on a character: hold a bot in a stance, make the local player
 * aim, fire, throw, reload or walk, draw collision bodies and log movement. AddIfAskedFor attaches
 * the component when a listed switch is present, and its Tick then picks the work by who controls
 * the character. Drawing comes before the check for local control, so it also covers figures that
 * another machine controls. One-off actions go through IsDue, whose memory is shared by the whole
 * process.
 */
#include "Scenes/VornCharacterScenes.h"

#include "Engine/Animation/SkeletalMeshComponent.h"
#include "Engine/Assets/PhysicsAsset.h"
#include "Engine/Core/CommandLine.h"
#include "Engine/Core/Log.h"
#include "Engine/Framework/CharacterMovementComponent.h"
#include "Engine/Framework/Controller.h"
#include "Engine/Scene/WorldDrawing.h"
#include "Engine/World/World.h"
#include "Game/VornCharacter.h"
#include "Game/VornPlayerState.h"

#include <utility>

namespace
{
// AddIfAskedFor walks this list too, so a switch left out of it would not bring the component into
// being by itself.
constexpr const char* Switches[] = {"VornTestStance", "VornTestAim",    "VornTestBinoculars",
                                    "VornTestFire",   "VornDrawBodies", "VornTestSmoke",
                                    "VornTestReload", "VornTestMove",   "VornTestLog"};
const CommandLine::FKnownNames KnownSwitches(Switches);
constexpr double SettleSeconds = 3;
constexpr double StanceCycleSeconds = 3;

// True once per process, when the world's time has reached that many seconds.
bool IsDue(const UWorld& World, const char* Switch, std::optional<double> Seconds)
{
    // The insert comes last in the chain, so a switch is used up only once its time has come. With
    // a value of 12, calls before second 12 leave the set alone, the first one after it returns
    // true and later ones return false.
    static std::set<std::string> Done;
    return Seconds && World.GetTimeSeconds() >= *Seconds && Done.insert(Switch).second;
}

bool IsDue(const UWorld& World, const char* Option)
{
    return IsDue(World, Option, CommandLine::GetDouble(Option));
}

// As a cage of lines from cap to cap.
void DrawBody(const UWorld& World, const FBodySetup& Body, const FTransform& Place)
{
    constexpr int32 Sides = 8;
    const FColor Color = Body.BoneName == "head" ? FColor{255, 0, 0} : FColor{0, 255, 0};
    const auto Line = [&](const FVector& From, const FVector& To) {
        DrawWorldLine(World, Place.TransformPosition(From), Place.TransformPosition(To), Color, 0);
    };
    const FVector Half(0, 0, Body.HalfLength), Tip(0, 0, Body.HalfLength + Body.Radius);
    for (int32 Side = 0; Side < Sides; ++Side)
    {
        const FVector Out = FRotator(0, 360.0 * Side / Sides, 0).Vector() * Body.Radius;
        const FVector Next = FRotator(0, 360.0 * (Side + 1) / Sides, 0).Vector() * Body.Radius;
        Line(Out - Half, Out + Half);
        for (const double End : {-1.0, 1.0})
        {
            Line(Out + Half * End, Next + Half * End);
            Line(Out + Half * End, Tip * End);
        }
    }
}

void DrawBodies(const USkeletalMeshComponent& Mesh)
{
    // Boxes are skipped because DrawBody works from a radius and a half length alone. The body's
    // local transform is applied first, then that of its bone, which takes the shape into the
    // world.
    if (const UPhysicsAsset* Shapes = Mesh.GetPhysicsAsset())
        for (const FBodySetup& Body : Shapes->Bodies)
            if (Body.Shape != EBodyShape::Box)
                DrawBody(*Mesh.GetWorld(), Body, Body.Local * Mesh.GetSocketTransform(Body.BoneName));
}
} // namespace

void UVornCharacterScenes::AddIfAskedFor(AVornCharacter& Character)
{
    // Both forms are tried, so a bare switch counts as well as one with a value.
    if (std::ranges::any_of(Switches, [](const char* Switch) {
            return CommandLine::HasSwitch(Switch) || CommandLine::GetValue(Switch);
        }))
        Character.CreateComponent<UVornCharacterScenes>("Scenes")->bCanEverTick = true;
}

void UVornCharacterScenes::Tick(float)
{
    AVornCharacter& Character = *Cast<AVornCharacter>(GetOwner());
    if (CommandLine::HasSwitch<"VornDrawBodies">() && !Character.IsViewedInFirstPerson())
        DrawBodies(*Character.GetMesh());
    if (!Character.IsLocallyControlled())
        return;

    if (Character.IsPlayerControlled())
        DrivePlayer(Character);
    else if (const std::optional<std::string> Stance = CommandLine::GetValue<"VornTestStance">())
        HoldStance(Character, *Stance);
    if (CommandLine::HasSwitch<"VornTestMove">() || CommandLine::HasSwitch<"VornTestLog">())
        LogMovement(Character);
}

void UVornCharacterScenes::HoldStance(AVornCharacter& Bot, const FName& Stance) const
{
    // Under "cycle" the phase moves on every 3 seconds: at 7 s it is 2 (prone), at 10 s it is 0
    // (standing). For other stances it is -1, which matches no phase, so the name alone decides.
    const int32 Phase =
        Stance == "cycle" ? FMath::FloorToInt(GetWorld()->GetTimeSeconds() / StanceCycleSeconds) % 3 : -1;
    if (Stance == "prone" || Phase == 2)
    {
        // This runs each tick, and a toggle without this test would make the bot drop and rise in
        // turn.
        if (!Bot.bProne)
            Bot.ToggleProne();
        return;
    }
    Bot.TryLeaveProne();
    Stance == "crouch" || Phase == 1 ? Bot.Crouch() : Bot.UnCrouch();
    // Gives 1 for right, -1 for left and 0 for the rest, so an earlier lean is cleared as well.
    Bot.LeanDir = (Stance == "leanright") - (Stance == "leanleft");
}

void UVornCharacterScenes::DrivePlayer(AVornCharacter& Character)
{
    const UWorld& World = *GetWorld();
    // Setting the same aim state again each tick is harmless to repeat, while the binoculars below
    // are a toggle and therefore go through IsDue.
    if (CommandLine::HasSwitch<"VornTestAim">() && World.GetTimeSeconds() > SettleSeconds)
        Character.SetAiming(true);
    if (CommandLine::HasSwitch<"VornTestBinoculars">() && IsDue(World, "VornTestBinoculars", SettleSeconds))
        Character.ToggleBinoculars();
    if (IsDue(World, "VornTestFire"))
    {
        Character.bFireHeld = Character.bFireReleased = true;
        Character.TryFire();
        Character.bFireHeld = false;
    }
    // Authority is tested before IsDue, so a character without it does not use up the one throw.
    if (Character.HasAuthority() && IsDue(World, "VornTestSmoke"))
    {
        Character.Smokes = 1;
        Character.ServerThrowSmoke();
    }
    if (IsDue(World, "VornTestReload"))
        Character.ServerReload();
    if (CommandLine::HasSwitch<"VornTestMove">())
        Character.AddMovementInput(
            FRotator(0, Character.GetControlRotation().Yaw + 120 * std::sin(0.7 * World.GetTimeSeconds()), 0).Vector());
}

void UVornCharacterScenes::LogMovement(const AVornCharacter& Character)
{
    const double Now = GetWorld()->GetTimeSeconds();
    // Stores the current whole second and compares it with the one before, so each character logs
    // at most once per second: 5.2 logs, 5.9 does not. The starting value of -1 lets second 0
    // through.
    if (std::exchange(LastLoggedSecond, FMath::FloorToInt(Now)) == FMath::FloorToInt(Now))
        return;
    const UCharacterMovementComponent& Movement = *Character.GetCharacterMovement();
    const AVornPlayerState* State = Character.GetVornPlayerState();
    Log::Info("MOVETEST t=%.0f pos=%s vel=%.0f max=%.0f mode=%d ignore=%d alive=%d role=%d", Now,
              ToString(Character.GetActorLocation()), Movement.Velocity.Size2D(), Movement.MaxWalkSpeed,
              Movement.GetMovementMode(), Character.IsPlayerControlled() ? Character.IsMoveInputIgnored() : -1,
              State ? State->bAlive : -1, Character.GetLocalRole());
}

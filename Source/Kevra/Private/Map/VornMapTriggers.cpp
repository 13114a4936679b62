/*
 * Finds out which triggers a character or a shot sets off, and carries out their effect. Touch,
 * use and shots each come in by their own method and meet in ActivateTrigger, which picks
 * teleport, hurt or mover. Guards holds for each character the times before which he is not
 * teleported or hurt again, and what the log still has to tell.
 */
#include "Engine/Collision/RayTests.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/MathText.h"
#include "Engine/Framework/Controller.h"
#include "Engine/World/CapsuleComponent.h"
#include "Engine/World/World.h"
#include "Game/VornCharacter.h"
#include "Game/VornGameMode.h"
#include "Game/VornPlayerState.h"
#include "Map/VornMap.h"

#include <algorithm>
#include <utility>

namespace
{
constexpr double CharacterHalfWidthCm = 40;
constexpr double UseReachCm = 20;

constexpr double TeleportLiftCm = 5;
constexpr double TeleportGuardSeconds = 0.5;

constexpr double HurtIntervalSeconds = 0.05;
constexpr double SlowHurtIntervalSeconds = 1;
// The damage of a hurt volume that takes all health.
constexpr float HunterFullDamage = 100;
constexpr float ZombieFullDamage = 400;

double GetHalfHeight(const AVornCharacter& Character)
{
    return Character.GetCapsuleComponent()->GetScaledCapsuleHalfHeight();
}

FBox GetCharacterTriggerBox(const AVornCharacter& Character)
{
    return FBox::FromCenter(Character.GetActorLocation(),
                            {CharacterHalfWidthCm, CharacterHalfWidthCm, GetHalfHeight(Character)});
}
} // namespace

void AVornMap::TickTouchTriggers()
{
    std::erase_if(Guards, [](const auto& Entry) { return !Entry.first.IsValid(); });
    for (AVornCharacter* Character : GetWorld()->GetActors<AVornCharacter>())
    {
        // A host's killcam plays in the same world as his server.
        if (Character->bKillcamPuppet)
            continue;
        // Taken once, before any trigger works: after a teleport the remaining triggers are still
        // tested against the place he left.
        const FBox Box = GetCharacterTriggerBox(*Character);
        // Validity is asked anew for each trigger, since the one before may have cost him his life
        // and his actor.
        for (const FVornMapTrigger& Trigger : Triggers)
            if (Trigger.Cause == EVornTriggerCause::Touch && Trigger.Box.Intersect(Box) && IsValid(Character))
                ActivateUnlessGuarded(Trigger, *Character);
    }
}

void AVornMap::HandleUse(AVornCharacter& Character)
{
    const FBox Reach = GetCharacterTriggerBox(Character).ExpandBy(UseReachCm);
    // One use sets off one trigger at most: where several overlap, the first in the list wins.
    const auto Used = std::ranges::find_if(Triggers, [&](const FVornMapTrigger& Trigger) {
        return Trigger.Cause == EVornTriggerCause::Use && Trigger.Box.Intersect(Reach);
    });
    if (Used != Triggers.end())
        ActivateUnlessGuarded(*Used, Character);
}

void AVornMap::HandleShotSegment(AVornCharacter& Attacker, const FVector& From, const FVector& To, EVornShotKind Kind)
{
    for (const FVornMapTrigger& Trigger : Triggers)
    {
        // The flags name the kinds that the trigger ignores: with 5, shots of kind 1 and 4 pass
        // and one of kind 2 sets it off.
        const bool bListens =
            Trigger.Cause == EVornTriggerCause::Hit && (Trigger.DamageFlags & static_cast<int32>(Kind)) == 0;
        // The start is taken relative to the box's centre, as the test gets only the box's extent.
        // There is no break: one segment can set off every box it crosses.
        if (bListens && RayTests::Box(From - Trigger.Box.GetCenter(), To - From, Trigger.Box.GetExtent()))
            ActivateTrigger(Trigger, Attacker);
    }
}

void AVornMap::ActivateUnlessGuarded(const FVornMapTrigger& Trigger, AVornCharacter& Character)
{
    // Only teleports wait here; Hurt keeps its own interval and must see every frame of contact.
    // Shots do not pass this way.
    if (Trigger.Kind != EVornTriggerKind::Teleport || GetWorld()->GetTimeSeconds() >= Guards[&Character].Teleport)
        ActivateTrigger(Trigger, Character);
}

void AVornMap::ActivateTrigger(const FVornMapTrigger& Trigger, AVornCharacter& Character)
{
    switch (Trigger.Kind)
    {
    case EVornTriggerKind::Teleport: return Teleport(Trigger, Character);
    case EVornTriggerKind::Hurt: return Hurt(Trigger, Character);
    case EVornTriggerKind::Mover: return StartMover(Trigger);
    }
}

void AVornMap::Teleport(const FVornMapTrigger& Trigger, AVornCharacter& Character)
{
    // Keeps a destination that lies in another teleporter from sending him on in the next frame.
    Guards[&Character].Teleport = GetWorld()->GetTimeSeconds() + TeleportGuardSeconds;
    // The destination is where his feet go, but an actor's location is its middle: a half height
    // of 90 puts him 95 cm above it.
    const FVector Location = Trigger.Destination + FVector(0, 0, GetHalfHeight(Character) + TeleportLiftCm);
    // Where there is no room, he stays as he was; the guard and the line count the attempt all the same.
    AController* Controller = Character.GetController();
    if (Character.TeleportTo(Location, Trigger.DestRotation.value_or(Character.GetActorRotation())) && Controller &&
        Trigger.DestRotation)
        Controller->ClientSetRotation(*Trigger.DestRotation);
    Log::Info("[teleport] %s naar %s", Character.GetName(), ToString(Trigger.Destination));
}

void AVornMap::Hurt(const FVornMapTrigger& Trigger, AVornCharacter& Character)
{
    const double Now = GetWorld()->GetTimeSeconds();
    FTriggerGuards& Guard = Guards[&Character];
    // One line for each time that he steps in: outside a round the kill is refused, frame after frame.
    const uint64 Frame = GetWorld()->GetFrameNumber();
    // One who steps in again before the volume may hurt him again is told of when it does.
    Guard.bHurtUnlogged |= !Guard.HurtFrame || *Guard.HurtFrame + 1 < Frame;
    // Noted before the interval is checked, so that frames in which he is not hurt still count as
    // one stay.
    Guard.HurtFrame = Frame;
    if (Now < Guard.Hurt)
        return;
    // The interval belongs to the character, not to the volume: of two overlapping volumes, the
    // first to hurt him holds off the other.
    Guard.Hurt = Now + (Trigger.bSlow ? SlowHurtIntervalSeconds : HurtIntervalSeconds);

    AVornGameMode* Game = GetWorld()->GetAuthGameMode<AVornGameMode>();
    const AVornPlayerState* Player = Character.GetPlayerState<AVornPlayerState>();
    if (!Game || !Player)
        return;

    // Cleared only here, past the early returns, so that the line waits for a hurt that reaches
    // the game mode.
    if (std::exchange(Guard.bHurtUnlogged, false))
        Log::Info("[hurt] %s: %d schade%s", Character.GetName(), Trigger.Damage, Trigger.bSlow ? " (slow)" : "");
    // A damage of 100 kills a hunter but takes a quarter of a zombie's health; it takes 400 to
    // kill a zombie outright. Zero or less does nothing.
    const float Fraction = Trigger.Damage / (Player->IsZombie() ? ZombieFullDamage : HunterFullDamage);
    if (Fraction >= 1)
        Game->KillByWorld(&Character);
    else if (Fraction > 0)
        Game->ApplyWorldDamage(&Character, Fraction);
}

/*
 * Plays map triggers by timer when the command line asks for it. StartTriggerScenes only sets the
 * timers; when one fires, a helper takes the first fitting trigger and the character found at that
 * moment, and goes through the map's own handler. Without such a trigger or a character it ends
 * with no log line.
 */
#include "Engine/Core/CommandLine.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/MathText.h"
#include "Engine/Framework/CharacterMovementComponent.h"
#include "Engine/World/World.h"
#include "Game/VornCharacter.h"
#include "Map/VornMap.h"
#include "Scenes/VornMapScenes.h"

#include <algorithm>

namespace
{
constexpr double FirstTestSeconds = 8;
constexpr double SecondTestSeconds = 10;
// Reaches this far to both sides of the box's centre: a centre at X 1000 gives a shot from 700 to
// 1300.
constexpr FVector HalfShotCm{300, 0, 0};

void UseFirstTrigger(AVornMap& Map)
{
    const auto Trigger = std::ranges::find(Map.GetTriggers(), EVornTriggerCause::Use, &FVornMapTrigger::Cause);
    AVornCharacter* Character = Map.GetWorld()->FindActor<AVornCharacter>();
    if (Trigger == Map.GetTriggers().end() || !Character)
        return;

    // HandleUse gets the character and not the trigger, so the move must come first.
    Character->SetActorLocation(Trigger->Box.GetCenter());
    Character->GetCharacterMovement()->OnTeleported();
    Log::Info("[test] Use in trigger bij %s", ToString(Trigger->Box.GetCenter()));
    Map.HandleUse(*Character);
}

void HitFirstChoosyTrigger(AVornMap& Map, EVornShotKind Kind, const char* KindWord)
{
    // The flags themselves are the test: a trigger with 0 is passed over.
    const auto Trigger = std::ranges::find_if(Map.GetTriggers(), &FVornMapTrigger::DamageFlags);
    AVornCharacter* Character = Map.GetWorld()->FindActor<AVornCharacter>();
    if (Trigger == Map.GetTriggers().end() || !Character)
        return;

    Log::Info("[test] trigger_damage flags %d: %s", Trigger->DamageFlags, KindWord);
    Map.HandleShotSegment(*Character, Trigger->Box.GetCenter() - HalfShotCm, Trigger->Box.GetCenter() + HalfShotCm,
                          Kind);
}
} // namespace

void StartTriggerScenes(AVornMap& Map)
{
    FTimerManager& Timers = Map.GetWorldTimerManager();
    if (CommandLine::HasSwitch<"VornTestUse">())
        Timers.SetTimer(&Map, FirstTestSeconds, [&Map] { UseFirstTrigger(Map); });
    if (CommandLine::HasSwitch<"VornTestDamageTrigger">())
    {
        Timers.SetTimer(&Map, FirstTestSeconds, [&Map] { HitFirstChoosyTrigger(Map, EVornShotKind::Bullet, "kogel"); });
        Timers.SetTimer(&Map, SecondTestSeconds, [&Map] { HitFirstChoosyTrigger(Map, EVornShotKind::Melee, "slag"); });
    }
}

/*
 * Turns a character's actions and bullet hits into animations, sounds and killcam events.
 * MulticastAction records the action and hands it to PlayAction, which animates the body, and the
 * arms as well in first person, and then chooses the sound. Most weapon sounds are named by the
 * stem from GetWeaponSoundStem plus a suffix. MulticastImpacts takes the hits as two parallel
 * lists, plays a sound for each kind that has one and adds at most one passing bullet per call.
 */
#include "Animation/VornAnimInstance.h"
#include "Armory/VornArmory.h"
#include "Engine/Animation/SkeletalMeshComponent.h"
#include "Engine/Audio/AudioComponent.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Random.h"
#include "Engine/Framework/PlayerController.h"
#include "Engine/Scene/StaticMeshComponent.h"
#include "Engine/World/World.h"
#include "Game/VornCharacter.h"
#include "Game/VornKillcamEvent.h"
#include "Sound/VornSounds.h"

// What every machine shows and sounds of a character's attacks and reloads.

namespace
{
constexpr double KnifeSwingSeconds = 0.75;
constexpr double RechamberDelaySeconds = 0.15;
constexpr double MinCasingIntervalSeconds = 0.15;
constexpr double EarHeightCm = 60;
constexpr double WhizReachCm = 150;
// A bullet that lands right beside the listener is heard landing, not passing.
constexpr double WhizOvershootCm = 100;

bool HitsNoBody(EVornImpactKind Kind)
{
    // Relies on the order of the enum: whatever stands at or after Concrete counts as a surface,
    // so a new kind of body hit has to come before it.
    return Kind == EVornImpactKind::Miss || Kind >= EVornImpactKind::Concrete;
}

FName GetImpactSound(EVornImpactKind Kind)
{
    // Surfaces come from the table, the remaining kinds from the switch. A kind found in neither
    // gives an empty name, which MulticastImpacts skips.
    for (const FVornSurfaceImpact& Row : VornSurfaceImpacts)
        if (Row.Kind == Kind)
            return VornSound::GetImpactSound(Row.Surface);
    switch (Kind)
    {
    case EVornImpactKind::Flesh: return "Impact_Flesh";
    case EVornImpactKind::Headshot: return "Impact_Headshot";
    case EVornImpactKind::KnifeFlesh: return "Knife_HitFlesh";
    case EVornImpactKind::KnifeWall: return "Knife_HitWall";
    default: return {};
    }
}

bool TryPlayWhiz(const APawn& Listener, const FVector& From, const FVector& To)
{
    const FVector Ear = Listener.GetActorLocation() + FVector(0, 0, EarHeightCm);
    const FVector Nearest = FMath::ClosestPointOnSegment(Ear, From, To);
    // A path that passes 100 cm from the ear and runs on for 500 cm is heard, at its nearest
    // point. One that passes at 200 cm, or ends 80 cm after its nearest point, is not.
    if (FVector::Dist(Nearest, Ear) >= WhizReachCm || FVector::Dist(Nearest, To) <= WhizOvershootCm)
        return false;
    VornSound::PlayAtLocation(Listener.GetWorld(), "Bullet_Whiz", Nearest);
    return true;
}

void Animate(const USkeletalMeshComponent& Mesh, EVornAnimAction Action, float Duration)
{
    if (UVornAnimInstance* Animation = Cast<UVornAnimInstance>(Mesh.GetAnimInstance()))
        Animation->PlayAction(Action, Duration);
}
} // namespace

void AVornCharacter::MulticastAction_Implementation(EVornAnimAction Action, float Duration)
{
    // Recorded ahead of the first-person test below, so the killcam also gets the attacks that are
    // not played again here.
    if (GetPlayerState())
        VornKillcam::RecordEvent(
            *GetWorld(),
            {.Kind = EVornKillcamEventKind::Action, .Id = GetPlayerId(), .Action = Action, .Value = Duration});
    // The local player's fire step has played his attacks already.
    if (!IsViewedInFirstPerson() || Action == EVornAnimAction::Reload)
        PlayAction(Action, Duration);
}

void AVornCharacter::PlayAction(EVornAnimAction Action, float Duration)
{
    // A dedicated server has no picture or sound to serve.
    if (GetNetMode() == NM_DedicatedServer)
        return;
    Animate(*GetMesh(), Action, Duration);
    if (IsViewedInFirstPerson())
        Animate(*Arms, Action, Duration);

    if (Action == EVornAnimAction::Fire)
    {
        PlayWeaponFireSound();
    }
    else if (Action == EVornAnimAction::Reload)
    {
        Log::Info("[reload] animatie op %s (eigen speler %d, %.2f s)", GetName(), IsLocallyControlled(), Duration);
        // A reload that begins while the last one still sounds replaces it instead of playing over
        // it.
        if (ReloadAudio)
            ReloadAudio->Stop();
        ReloadAudio = PlayOwnSound(GetWeaponSoundStem() + "_Reload", RootComponent);
    }
    else if (Action == EVornAnimAction::Melee || Action == EVornAnimAction::ZombieAttack)
    {
        VornSound::PlayAtLocation(GetWorld(), "Knife_Swing", GetActorLocation() + FVector(0, 0, 50));
        // A zombie's attack and a bash with another weapon make the same sound but leave the knife
        // swing time alone.
        if (Action == EVornAnimAction::Melee && IsKnifeInHand())
            KnifeSwingUntil = GetNow() + KnifeSwingSeconds;
    }
}

UAudioComponent* AVornCharacter::PlayOwnSound(const FName& Sound, const USceneComponent* Source) const
{
    // In first person the sound has no place in the world; for others it is attached, so it moves
    // along with its source.
    return IsViewedInFirstPerson() ? VornSound::Play2D(GetWorld(), Sound) : VornSound::PlayAttached(Source, Sound);
}

std::string AVornCharacter::GetWeaponSoundStem() const
{
    const UVornWeaponData* Weapon = GetActiveWeaponData();
    // Without weapon data, as with the mounted MG, the lookup still needs a category and gets SMG.
    return VornSound::GetWeaponFireSound(GetWeaponArtName(), Weapon ? Weapon->Category : EVornWeaponCategory::SMG);
}

void AVornCharacter::PlayWeaponFireSound()
{
    const std::string Stem = GetWeaponSoundStem();
    const FName Art = GetWeaponArtName();
    // The shot rings on where it was fired, also when the shooter falls.
    if (IsViewedInFirstPerson())
        VornSound::Play2D(GetWorld(), Stem + "_Fire");
    else
        VornSound::PlayAtLocation(GetWorld(), Stem + "_Fire", WeaponTP->GetComponentLocation());

    // The bolt goes by the sound stem and the pump by the art name, so a weapon that borrows the
    // Kar98k stem also gets its bolt sound. The choice is captured here, because the weapon in
    // hand may have changed when the timer runs.
    if (const bool bBolt = Stem == "Kar98k"; bBolt || Art == "Shotgun")
        GetWorldTimerManager().SetTimer(this, RechamberDelaySeconds, [this, bBolt] {
            PlayOwnSound(bBolt ? "Kar98k_Bolt" : "Shotgun_Pump", RootComponent);
        });
    // The owner hears this before the server has taken the round; with authority it is gone already.
    const int32 ClipAtLastShot = HasAuthority() && !IsViewedInFirstPerson() ? 0 : 1;
    if (Art == "M1Garand" && IsValidIndex(Ammo, Slot) && Ammo[Slot] <= ClipAtLastShot)
        PlayOwnSound("Garand_Ping", WeaponTP);

    // Thins out the casings of fast weapons: with shots at 0, 0.1 and 0.2 s, the first sets the
    // next time to 0.15, the second is skipped and the third drops one again.
    if (bMG || GetNow() < NextCasingTime)
        return;
    NextCasingTime = GetNow() + MinCasingIntervalSeconds;
    const char* Casing = Stem == "Shotgun" && Art != "Panzerschreck" ? "Casing_Shotgun" : "Casing_Brass";
    // The feet are looked up when the timer runs, so the casing lands where the character is by
    // then.
    GetWorldTimerManager().SetTimer(this, FMath::FRandRange(0.4, 0.7), [this, Casing] {
        VornSound::PlayAtLocation(GetWorld(), Casing, GetFeetLocation());
    });
}

void AVornCharacter::MulticastImpacts_Implementation(FVector From, const std::vector<FVector>& Points,
                                                     const std::vector<EVornImpactKind>& Kinds)
{
    // Recorded before the viewer is looked for, so a machine without a local player records the
    // hits too.
    if (GetPlayerState())
        VornKillcam::RecordEvent(*GetWorld(), {.Kind = EVornKillcamEventKind::Hits,
                                               .Id = GetPlayerId(),
                                               .Origin = From,
                                               .Points = Points,
                                               .PointKinds = Kinds});
    const APlayerController* Viewer = GetWorld()->GetLocalPlayerController<APlayerController>();
    if (!Viewer)
        return;

    // Needs a pawn to listen from, and a shooter never hears his own bullets pass.
    bool bMayWhiz = Viewer->GetPawn() && Viewer->GetPawn() != this;
    // The shorter list sets the limit, so a point without a kind, or a kind without a point, is
    // ignored rather than read out of range.
    for (int32 Index = 0; Index < FMath::Min(Num(Points), Num(Kinds)); ++Index)
    {
        if (const FName Sound = GetImpactSound(Kinds[Index]); !Sound.IsNone())
            VornSound::PlayAtLocation(GetWorld(), Sound, Points[Index]);
        // The first whiz clears the flag for the rest of the list, so a spread of pellets passes
        // as one sound.
        if (bMayWhiz && HitsNoBody(Kinds[Index]))
            bMayWhiz = !TryPlayWhiz(*Viewer->GetPawn(), From, Points[Index]);
    }
}

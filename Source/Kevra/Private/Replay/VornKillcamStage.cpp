/*
 * Shows a recorded moment inside the running world. HideLiveWorld hides live characters, corpses,
 * devices and loose meshes and remembers what it hid, while UpdateFigure spawns a puppet for a
 * track when first needed and poses it at the given clock. OwnActors ties the two together: what
 * is in it is not hidden as live, and is destroyed by Clear. Events and deaths look up their
 * figure by track id, so they depend on which puppets are shown at that moment.
 */
#include "Replay/VornKillcamStage.h"

#include "Animation/VornCorpseAnimInstance.h"
#include "Combat/VornEffects.h"
#include "Combat/VornExplosive.h"
#include "Combat/VornSentry.h"
#include "Engine/Animation/SkeletalMeshActor.h"
#include "Engine/Core/Invariant.h"
#include "Engine/Core/Text.h"
#include "Engine/Framework/CharacterMovementComponent.h"
#include "Engine/Scene/StaticMeshActor.h"
#include "Engine/World/CapsuleComponent.h"
#include "Engine/World/World.h"
#include "Game/VornCharacter.h"
#include "Game/VornGameMode.h"
#include "Sound/VornSounds.h"

#include <algorithm>

namespace
{
// A track that stops more than this before the clock's end has ended; its figure falls this long after its last frame.
constexpr double EndedEarlySeconds = 0.1;
constexpr double LastFrameHoldSeconds = 0.02;
constexpr double LeanRollDegrees = 12;
constexpr FVector DeathCryAboveFeet(0, 0, 60);
// Faster than anyone runs or falls, over at least one frame of the recording: the figure was put somewhere else.
constexpr double MaxFigureCmPerSecond = 6000;
constexpr double RecordedFrameSeconds = 1.0 / 30;

// The path comes from the server: only what a device can be made of is loaded.
const UStaticMesh* LoadPropMesh(const std::string& Path)
{
    for (const char* Shape : {"Cube", "Sphere", "Cylinder"})
        if (Path == Printf("/Engine/BasicShapes/%s.%s", Shape, Shape))
            return LoadAsset<UStaticMesh>(Path);
    const bool bDeviceFolder = Path.starts_with("/Game/Armory/Throwables/") || Path.starts_with("/Game/Art/Weapons/");
    // The full path must be in its folder's asset list before it is loaded. The prefix test above
    // guarantees the slash that rfind looks for.
    if (bDeviceFolder && std::ranges::count(ListAssets(Path.substr(0, Path.rfind('/'))), Path) > 0)
        return LoadAsset<UStaticMesh>(Path);
    return nullptr;
}

// Tells whether the figure has left after frame Index, which must be valid. With ClockEnd at 10, a
// last frame at 6.0 lies before 9.9, so the figure is gone once the clock passes 6.02. A last
// frame at 9.95 is near enough to the end, and the figure stays.
bool IsGone(const FVornKillcamTrack& Track, int32 Index, double Clock, double ClockEnd)
{
    const double Time = Track.Frames[Index].Time;
    // A long hole between two frames also counts as leaving, from the frame before it.
    // UpdateFigure brings the figure back when the clock reaches the frame after it.
    if (IsValidIndex(Track.Frames, Index + 1))
        return Track.Frames[Index + 1].Time - Time > VornKillcam::MaxFrameGapSeconds;
    return Time < ClockEnd - EndedEarlySeconds && Clock > Time + LastFrameHoldSeconds;
}

// A teleporter or a spawn. The way between lies through walls, so the figure's eyes do not travel it.
bool IsPutElsewhere(const FVornKillcamTrack& Track, int32 Index)
{
    if (Track.bProp || !IsValidIndex(Track.Frames, Index + 1))
        return false;
    const FVornKillcamFrame &From = Track.Frames[Index], &To = Track.Frames[Index + 1];
    // The shortest time counted is one recorded frame. Two frames 0.01 s apart may thus differ by
    // 200 cm, not just 60, before it counts as a jump.
    return FVector::Dist(From.Location, To.Location) >
           MaxFigureCmPerSecond * FMath::Max(To.Time - From.Time, RecordedFrameSeconds);
}

FVector GetVelocity(const FVornKillcamTrack& Track, int32 Index)
{
    // At the last frame there is nothing to measure against, and over a jump the result would be
    // an absurd speed, so both give zero.
    if (!IsValidIndex(Track.Frames, Index + 1) || IsPutElsewhere(Track, Index))
        return {};
    const FVornKillcamFrame &From = Track.Frames[Index], &To = Track.Frames[Index + 1];
    // Frames with equal times would divide by zero.
    return To.Time > From.Time ? (To.Location - From.Location) / (To.Time - From.Time) : FVector::ZeroVector;
}

void ApplyKit(AVornCharacter& Puppet, const FVornKillcamFrame& Pose)
{
    using enum EVornKillcamStateFlag;
    Puppet.TeamOverride = Pose.Has(Zombie);
    Puppet.bArmed = Pose.Has(Armed);
    Puppet.bAiming = Pose.Has(Aiming);
    Puppet.bReloading = Pose.Has(Reloading);
    Puppet.bBinoculars = Pose.Has(Binoculars);
    Puppet.bMG = Pose.Has(MG);
    // Any other recorded number becomes the secondary slot, so Slot gets no value outside these
    // two.
    Puppet.Slot =
        Pose.Slot == AVornCharacter::PrimarySlot ? AVornCharacter::PrimarySlot : AVornCharacter::SecondarySlot;
    Puppet.PrimaryId = Pose.PrimaryId;
    Puppet.SecondaryId = Pose.SecondaryId;
}

// A figure that appears takes the pose at once, eyes and all, as it had long held it.
void ApplyFrameToPuppet(AVornCharacter& Puppet, const FVornKillcamFrame& Pose, const FVector& Velocity, bool bAppears)
{
    using enum EVornKillcamStateFlag;
    ApplyKit(Puppet, Pose);
    UCharacterMovementComponent& Movement = *Puppet.GetCharacterMovement();
    Movement.SetMovementMode(Pose.Has(Falling) ? MOVE_Falling : MOVE_Walking);
    // This does not move the puppet, whose movement component does not tick. It is there for
    // whatever reads the speed.
    Movement.Velocity = Velocity;

    Puppet.LeanDir = Pose.Lean;
    Puppet.bProne = Pose.Has(Prone);
    // Lean and prone are set first, and the capsule must have its new size before the centre is
    // worked out below.
    Puppet.UpdateStanceCapsule();
    // A prone figure counts as crouched here. The calls are made on a change only, not every
    // frame.
    if (const bool bLow = Pose.Has(Crouched) || Pose.Has(Prone); bLow != Puppet.bIsCrouched)
        bLow ? Movement.Crouch(true) : Movement.UnCrouch(true);

    // The record holds the feet, while an actor is placed by its capsule's centre. Feet at Z 100
    // with a half height of 60 give a centre at 160.
    const FVector Centre = Pose.Location + FVector(0, 0, Puppet.GetCapsuleComponent()->GetScaledCapsuleHalfHeight());
    Puppet.SetActorLocationAndRotation(Centre, {0, Pose.Yaw, 0});
    if (bAppears)
        Puppet.SettleStanceView();
    // Only the puppet whose eyes are used rolls with a lean: a LeanAlpha of 0.5 tilts the view by
    // 6 degrees.
    Puppet.PuppetViewRotation = {Pose.Pitch, Pose.Yaw,
                                 Puppet.bKillcamViewPuppet ? Puppet.LeanAlpha * LeanRollDegrees : 0};
}
} // namespace

void FVornKillcamStage::HideLiveWorld()
{
    for (AVornCharacter* Character : World.GetActors<AVornCharacter>())
        Hide(*Character);
    // Other skeletal mesh actors may be scenery, so a corpse is known by its animation instance.
    for (ASkeletalMeshActor* Body : World.GetActors<ASkeletalMeshActor>())
        if (Cast<UVornCorpseAnimInstance>(Body->GetSkeletalMeshComponent()->GetAnimInstance()))
            Hide(*Body);
    for (const AVornExplosive* Explosive : World.GetActors<AVornExplosive>())
        HideParts(*Explosive);
    for (const AVornSentry* Sentry : World.GetActors<AVornSentry>())
        HideParts(*Sentry);

    // Loose meshes are many and seldom new: a dropped weapon may show for a moment.
    MeshScanTimer -= World.GetDeltaSeconds();
    if (MeshScanTimer > 0)
        return;
    MeshScanTimer = MeshScanSeconds;
    for (AStaticMeshActor* Loose : World.GetActors<AStaticMeshActor>())
        if (Loose->GetStaticMeshComponent()->IsVisible())
            Hide(*Loose);
}

void FVornKillcamStage::Hide(AActor& Actor)
{
    // What was hidden already is not noted down, or Clear would show something that was hidden for
    // another reason. Puppets are characters too, and would vanish here if they were not in
    // OwnActors.
    if (Actor.IsHidden() || OwnActors.contains(&Actor))
        return;
    Actor.SetActorHiddenInGame(true);
    HiddenActors.emplace_back(&Actor);
}

// Not the actor: a host goes on recording it.
void FVornKillcamStage::HideParts(const AActor& Device)
{
    for (UPrimitiveComponent* Part : Device.GetComponents<UPrimitiveComponent>())
        if (!Part->IsHiddenInGame())
        {
            Part->SetHiddenInGame(true);
            HiddenComponents.emplace_back(Part);
        }
}

void FVornKillcamStage::Clear()
{
    // The lists are swapped for empty ones, so a second Clear finds nothing to do. Their pointers
    // are weak, and whatever was destroyed during the killcam is passed over.
    for (AActor* Actor : std::exchange(HiddenActors, {}))
        if (Actor)
            Actor->SetActorHiddenInGame(false);
    for (UPrimitiveComponent* Part : std::exchange(HiddenComponents, {}))
        if (Part)
            Part->SetHiddenInGame(false);
    for (AActor* Actor : std::exchange(OwnActors, {}))
        if (Actor)
            Actor->Destroy();
    Puppets.clear();
}

void FVornKillcamStage::UpdateFigure(const FVornKillcamTrack& Track, double Clock, double ClockEnd)
{
    if (Track.Frames.empty())
        return;
    FVornKillcamPuppet& Entry = Puppets[Track.Id];
    const int32 Index = Track.FindFrameIndex(Clock);
    if (Index < 0)
    {
        // Not there yet.
        if (Entry.Actor)
            Entry.Actor->SetActorHiddenInGame(true);
        return;
    }
    const FVornKillcamFrame& Frame = Track.Frames[Index];
    if (IsGone(Track, Index, Clock, ClockEnd))
    {
        // FindPuppet gives nothing for a prop, a hidden figure or one already gone, so a death
        // plays once for each disappearance. This must therefore come before bGone is set and the
        // puppet is hidden.
        if (const AVornCharacter* Dying = FindPuppet(Track.Id))
            PlayPuppetDeath(*Dying, Frame.Has(EVornKillcamStateFlag::Zombie));
        Entry.bGone = true;
        if (Entry.Actor)
            Entry.Actor->SetActorHiddenInGame(true);
        return;
    }

    // After a hole in the track the same puppet returns, and can die again.
    Entry.bGone = false;
    // Read before the puppet is spawned and unhidden below, since afterwards it would be false at
    // all times.
    const bool bAppears = !Entry.Actor || Entry.Actor->IsHidden();
    AActor* Puppet = GetOrSpawnPuppet(Track, Frame);
    if (!Puppet)
        return;
    Puppet->SetActorHiddenInGame(false);
    // Over a jump the figure stands still at the earlier frame until the clock reaches the next
    // one. Elsewhere the pose is sampled at the clock itself.
    const FVornKillcamFrame Pose = IsPutElsewhere(Track, Index) ? Frame : *Track.SampleAt(Clock);
    if (AVornCharacter* Figure = Cast<AVornCharacter>(Puppet))
        ApplyFrameToPuppet(*Figure, Pose, GetVelocity(Track, Index), bAppears);
    else
        Puppet->SetActorLocationAndRotation(Pose.Location, Pose.GetRotation());
}

AActor* FVornKillcamStage::GetOrSpawnPuppet(const FVornKillcamTrack& Track, const FVornKillcamFrame& Frame)
{
    TWeakObjectPtr<AActor>& Puppet = Puppets[Track.Id].Actor;
    if (!Puppet)
    {
        Puppet = Track.bProp ? SpawnProp(Track) : SpawnFigure(Track, Frame);
        // Registered at once, or the next HideLiveWorld would take the puppet for a live actor and
        // hide it.
        OwnActors.insert(Puppet);
    }
    return Puppet;
}

AActor* FVornKillcamStage::SpawnFigure(const FVornKillcamTrack& Track, const FVornKillcamFrame& Frame) const
{
    // A standing height will do even for someone prone, since ApplyFrameToPuppet sets the real
    // centre in the same update.
    const FVector Centre = Frame.Location + FVector(0, 0, AVornCharacter::StandingHalfHeightCm);
    // Deferred, so that the puppet flags, skin and kit are in place before FinishSpawning starts
    // the character up.
    AVornCharacter* Figure = World.SpawnActorDeferred<AVornCharacter>({FRotator(0, Frame.Yaw, 0), Centre});
    Figure->bKillcamPuppet = true;
    Figure->bKillcamViewPuppet = Track.Id == KillerId;
    // On a host the puppet would otherwise be sent to the other players.
    Figure->bReplicates = false;
    if (const FName Skin = Track.Skin; !Skin.IsNone())
        Figure->SkinId = Skin;
    ApplyKit(*Figure, Frame);
    // Live shots and players must not bump into a figure from the past.
    Figure->SetActorEnableCollision(false);
    Figure->FinishSpawning();
    // The record alone places the figure; gravity and walking would pull it away between updates.
    Figure->GetCharacterMovement()->SetTickEnabled(false);
    return Figure;
}

AActor* FVornKillcamStage::SpawnProp(const FVornKillcamTrack& Track) const
{
    // For a prop, the track's skin field holds the path of its mesh.
    const UStaticMesh* Asset = LoadPropMesh(Track.Skin);
    if (!Asset)
        return nullptr;
    AStaticMeshActor* Prop = World.SpawnActor<AStaticMeshActor>();
    UStaticMeshComponent& Mesh = *Prop->GetStaticMeshComponent();
    Mesh.SetCollisionEnabled(false);
    Mesh.SetStaticMesh(Asset);
    Mesh.SetRelativeScale3D(Track.Scale);
    if (Track.bHasColour)
        ApplyMeshColor(Mesh, FLinearColor::FromSRGB(Track.Colour));
    return Prop;
}

AVornCharacter* FVornKillcamStage::FindPuppet(int32 Id) const
{
    const auto Found = Puppets.find(Id);
    if (Found == Puppets.end() || Found->second.bGone || !Found->second.Actor || Found->second.Actor->IsHidden())
        return nullptr;
    return Cast<AVornCharacter>(Found->second.Actor.Get());
}

AActor* FVornKillcamStage::GetKillerPuppet() const
{
    const auto Found = Puppets.find(KillerId);
    return Found != Puppets.end() ? Found->second.Actor.Get() : nullptr;
}

void FVornKillcamStage::PlayPuppetDeath(const AVornCharacter& Puppet, bool bZombie)
{
    const USkeletalMeshComponent& Body = *Puppet.GetMesh();
    VornSound::PlayAtLocation(&World, bZombie ? "Zombie_Death" : "Player_Death",
                              Body.GetComponentLocation() + DeathCryAboveFeet);

    // SpawnCorpse hands nothing back here, so the new actors are found by comparing the world
    // before and after. If there were 40 and now there are 42, those two join OwnActors, which
    // keeps them visible and lets Clear remove them.
    const std::vector<AActor*> Before = World.GetActors<AActor>();
    AVornGameMode::SpawnCorpse(World, bZombie, Body.GetComponentLocation(), Body.GetComponentRotation());
    for (AActor* Actor : World.GetActors<AActor>())
        if (std::ranges::find(Before, Actor) == Before.end())
            OwnActors.insert(Actor);
}

void FVornKillcamStage::ReplayEvent(const FVornKillcamEvent& Event)
{
    // May be null. Actions and hits are then dropped, while blasts and sentry bullets need no
    // figure, as they carry their own origin.
    AVornCharacter* Figure = FindPuppet(Event.Id);
    switch (Event.Kind)
    {
    case EVornKillcamEventKind::Action:
        if (Figure)
            Figure->PlayAction(Event.Action, Event.Value);
        break;
    case EVornKillcamEventKind::Hits:
        if (Figure)
            Figure->MulticastImpacts_Implementation(Event.Origin, Event.Points, Event.PointKinds);
        break;
    case EVornKillcamEventKind::Explosion:
        PlayBlastEffects(World, Event.Origin, Event.Radius, FLinearColor::FromSRGB(Event.Colour));
        break;
    case EVornKillcamEventKind::SentryBullet:
        // The reader gives a sentry's bullet the one point it hit.
        if (INVARIANT(!Event.Points.empty()))
            PlayMgTracer(World, Event.Origin, Event.Points.front());
        break;
    }
}

/*
 * Gathers a character's state into Inputs each tick and builds its pose from them, either from the
 * live inputs or from a copy kept earlier. Advance updates the inputs, and PlayAction starts
 * shots, swings and reloads between ticks. KeepInputs stores the motion every time, but shares an
 * unchanged stance and copies the clips only when they changed. EvaluateKept later loads such a
 * record into KeptInputs, which has a proxy of its own, so the live inputs stay as they are.
 */
#include "Animation/VornAnimInstance.h"

#include "Animation/VornAnimInstanceProxy.h"
#include "Engine/Animation/SkeletalMeshComponent.h"
#include "Engine/Core/Random.h"
#include "Engine/Framework/Character.h"

#include <algorithm>
#include <cstring>
#include <optional>

namespace
{
constexpr double MinBlendSeconds = 0.01;
constexpr double ClimbBlendPerSecond = 6;
// Beyond this much aim, a shot plays on the aim pose.
constexpr double AimedFireAlpha = 0.5;

struct FVornKeptInputs : FAnimInputs
{
    FVornAnimPoseMotion Motion;
    // Shared with the inputs kept before, while it stays the same.
    std::shared_ptr<const FVornAnimPoseStance> Stance;
    // Whose clips these are, and which of them: read with the rest each time, the clips themselves seldom.
    const UVornAnimInstance* Instance = nullptr;
    uint32 ClipsVersion = 0;
    FVornClipSet Clips;
};

// Compares bytes, not values: a NaN equals the same NaN, while 0 and -0 differ. For the stance, a
// needless difference costs no more than one extra copy.
template <typename T>
bool IsSameBits(const T& A, const T& B)
{
    static_assert(std::is_trivially_copyable_v<T>);
    return std::memcmp(&A, &B, sizeof(T)) == 0;
}
} // namespace

bool FVornAnimPoseStance::IsSameAs(const FVornAnimPoseStance& Other) const
{
    // A field added to the stance is compared here too.
    static_assert(sizeof(FVornAnimPoseStance) == 320);
    const auto SameFeet = [](const FVornFootPlacement& A, const FVornFootPlacement& B) {
        return IsSameBits(A.FootAlpha, B.FootAlpha) && IsSameBits(A.PelvisOffset, B.PelvisOffset) &&
               std::ranges::equal(A.Sides, B.Sides, [](const auto& L, const auto& R) {
                   return IsSameBits(L.Offset, R.Offset) && IsSameBits(L.Normal, R.Normal);
               });
    };
    return bZombieAnims == Other.bZombieAnims && IsSameBits(MeshRotation, Other.MeshRotation) &&
           IsSameBits(CrouchAlpha, Other.CrouchAlpha) && IsSameBits(ProneAlpha, Other.ProneAlpha) &&
           bProne == Other.bProne && IsSameBits(JumpTime, Other.JumpTime) && IsSameBits(LandWeight, Other.LandWeight) &&
           ClimbClip == Other.ClimbClip && IsSameBits(ClimbAlpha, Other.ClimbAlpha) &&
           IsSameBits(LeanAmount, Other.LeanAmount) && IsSameBits(TurnProgress, Other.TurnProgress) &&
           IsSameBits(TurnDirection, Other.TurnDirection) && IsSameBits(RecoilAlpha, Other.RecoilAlpha) &&
           IsSameBits(HitReactAngle, Other.HitReactAngle) && IsSameBits(HitAxis, Other.HitAxis) &&
           SameFeet(Feet, Other.Feet) && IsSameBits(AdsAlpha, Other.AdsAlpha) &&
           IsSameBits(ArmOffset, Other.ArmOffset) && IsSameBits(ArmRotation, Other.ArmRotation) &&
           IsSameBits(ActorOriginInMesh, Other.ActorOriginInMesh);
}

// Each proxy is tied to one set of inputs, the live or the kept, and both share the settings.
UVornAnimInstance::UVornAnimInstance()
    : Proxy(std::make_unique<FVornAnimInstanceProxy>(Inputs, Settings)),
      KeptProxy(std::make_unique<FVornAnimInstanceProxy>(KeptInputs, Settings))
{
}

// Defined here because a unique_ptr can destroy a proxy only where FVornAnimInstanceProxy is a
// complete type.
UVornAnimInstance::~UVornAnimInstance() = default;

void UVornAnimInstance::NativeUpdateAnimation(float DeltaSeconds)
{
    const auto* Character = Cast<ACharacter>(GetSkelMeshComponent().GetOwner());
    if (!Character)
        return;
    Advance(FVornAnimSubject::Of(*Character), DeltaSeconds);
    UpdateDeveloperAids(*Character);
}

// The stance is compared from the start to the end of this call, so a stance field changed
// anywhere else would go unnoticed by KeepInputs. The clips come first, as the climb takes its
// clip from them and an equip action started there advances in the same tick.
void UVornAnimInstance::Advance(const FVornAnimSubject& Subject, double DeltaSeconds)
{
    // Told apart here, while the inputs are at hand, rather than where they are kept; and once a change is told, not
    // again until they are kept.
    std::optional<FVornAnimPoseStance> Before;
    if (!bStanceChangedSinceKept)
        Before = Inputs;
    Inputs.Time += DeltaSeconds;
    UpdateClips(Subject);
    UpdateStance(Subject, DeltaSeconds);
    UpdateClimb(Subject, DeltaSeconds);
    Inputs.Action.Advance(DeltaSeconds);
    UpdateMotion(Subject, DeltaSeconds);
    if (Before && !Before->IsSameAs(Inputs))
        bStanceChangedSinceKept = true;
}

void UVornAnimInstance::UpdateClips(const FVornAnimSubject& Subject)
{
    const bool bZombie = VornAnim::UsesZombieAnims(Subject.bZombieTeam, Subject.bArmed, Settings);
    // A hunter's seed is set to 0, so that a different seed alone does not make the clips load
    // again.
    const FVornClipKey Key{bZombie, VornAnim::GetAnimWeaponName(Subject.WeaponArtName, bZombie),
                           bZombie ? Subject.VarietySeed : 0};
    if (Key == ClipKey)
        return;

    // The weapon is empty only before the first load, so a figure does not play the equip action
    // when it appears. Sets from ForBody have no equip clip, and with those it never plays.
    const bool bWeaponChanged = !ClipKey.Weapon.IsNone() && ClipKey.Weapon != Key.Weapon;
    ClipKey = Key;
    Inputs.bZombieAnims = bZombie;
    Inputs.Clips = LoadClips(Key);
    ++ClipsVersion;
    if (bWeaponChanged && Inputs.Clips.EquipClip)
        Inputs.Action.PlayAtOnce(*Inputs.Clips.EquipClip);
}

FVornClipSet UVornAnimInstance::LoadClips(const FVornClipKey& Key) const
{
    return FVornClipSet::ForBody(Key, Settings);
}

void UVornAnimInstance::UpdateStance(const FVornAnimSubject& Subject, double DeltaSeconds)
{
    // A blend time of 0.2 s gives 5 per second, so half the crouch is reached after 0.1 s. The
    // minimum keeps a setting of 0 from dividing by zero.
    const double CrouchPerSecond = 1 / FMath::Max(Settings.CrouchBlendSeconds, MinBlendSeconds);
    Inputs.CrouchAlpha = FMath::FInterpConstantTo(Inputs.CrouchAlpha, Subject.bCrouched, DeltaSeconds, CrouchPerSecond);
    Inputs.ProneAlpha = Subject.ProneAlpha;
    Inputs.bProne = Subject.bProne;
    Inputs.LeanAmount = Subject.LeanAlpha;
    Inputs.GroundSpeed = Subject.Velocity.Size2D();
    // Unwound before it is clamped: 350 degrees means -10, and would otherwise end up at the upper
    // limit.
    Inputs.AimPitch = FMath::Clamp(FMath::UnwindDegrees(Subject.AimPitch), -Settings.MaxAimPitch, Settings.MaxAimPitch);

    const FTransform& Placement = GetSkelMeshComponent().GetRelativeTransform();
    Inputs.MeshRotation = Placement.Rotation;
    // The point that the mesh's placement maps onto the actor's origin. With no rotation and the
    // mesh at (0, 0, -90), it is (0, 0, 90).
    Inputs.ActorOriginInMesh = Placement.Rotation.UnrotateVector(-Placement.Location);
}

// Progress sets the time in the clip directly: 0.25 of a 2 s clip is 0.5 s. When the climb ends,
// clip and time stay as they were while the weight fades, at most a sixth of a second, and only
// then is the clip dropped.
void UVornAnimInstance::UpdateClimb(const FVornAnimSubject& Subject, double DeltaSeconds)
{
    const UAnimSequence* Clip = Subject.bLadder ? Inputs.Clips.LadderClip : Inputs.Clips.MantleClip;
    const bool bShown = Subject.bClimbing && Clip;
    if (bShown)
    {
        Inputs.ClimbClip = Clip;
        Inputs.ClimbTime = Clip->GetPlayLength() * Subject.ClimbProgress;
    }
    Inputs.ClimbAlpha = FMath::FInterpConstantTo(Inputs.ClimbAlpha, bShown, DeltaSeconds, ClimbBlendPerSecond);
    if (Inputs.ClimbAlpha <= 0)
        Inputs.ClimbClip = nullptr;
}

void UVornAnimInstance::PlayAction(EVornAnimAction Action, float Duration)
{
    // A duration of 0 selects the clip's own length, and keeps infinity and NaN out of the rates
    // that the action player computes.
    if (!std::isfinite(Duration))
        Duration = 0;

    const std::vector<const UAnimSequence*>& Swings = Inputs.Clips.MeleeClips;
    if (Action == EVornAnimAction::Fire)
        PlayFire(Duration);
    else if (Action == EVornAnimAction::Reload)
        PlayReload(Duration);
    else if ((Action == EVornAnimAction::Melee || Action == EVornAnimAction::ZombieAttack) && !Swings.empty())
    {
        // The list can hold null where a clip was not found; such a pick plays nothing.
        if (const UAnimSequence* Swing = Swings[FMath::RandRange(0, Num(Swings) - 1)])
            Inputs.Action.Play(*Swing, Duration);
    }
}

// Without a hip fire clip nothing happens at all: no aimed shot plays, and OnFired is not called.
void UVornAnimInstance::PlayFire(float Duration)
{
    const FVornClipSet& Clips = Inputs.Clips;
    if (!Clips.FireClip)
        return;
    const bool bAimed = Clips.AdsFireClip && Inputs.AdsAlpha > AimedFireAlpha;
    Inputs.Action.PlayFire(bAimed ? *Clips.AdsFireClip : *Clips.FireClip, Duration, bAimed);
    OnFired();
}

// The shell reload needs all three parts and a positive duration, by which it divides. Otherwise
// the single clip plays, at its own length if the duration is 0 or less.
void UVornAnimInstance::PlayReload(float Duration)
{
    const FVornClipSet& Clips = Inputs.Clips;
    if (Clips.ReloadStartClip && Clips.ReloadShellClip && Clips.ReloadEndClip && Duration > 0)
        Inputs.Action.PlayShellReload(*Clips.ReloadStartClip, *Clips.ReloadShellClip, *Clips.ReloadEndClip, Duration);
    else if (Clips.ReloadClip)
        Inputs.Action.Play(*Clips.ReloadClip, Duration);
}

void UVornAnimInstance::OnFired()
{
    FireTimer = 0;
}

void UVornAnimInstance::Evaluate(FClipSampler& Sampler, FPose& OutPose)
{
    Proxy->UseSampler(Sampler);
    BuildPose(*Proxy, OutPose);
}

void UVornAnimInstance::KeepInputs(std::unique_ptr<FAnimInputs>& Kept) const
{
    // An empty record, or one of another type, is replaced. One of the right type is reused, with
    // whatever it held before.
    if (!dynamic_cast<FVornKeptInputs*>(Kept.get()))
        Kept = std::make_unique<FVornKeptInputs>();
    FVornKeptInputs& Mine = static_cast<FVornKeptInputs&>(*Kept);
    Mine.Motion = Inputs;
    // A server keeps inputs for every character each tick, into a record last written half a second before: the
    // stance, most of the inputs, is written there again only when it changed.
    if (!LastKeptStance || bStanceChangedSinceKept)
    {
        // A new object each time, never a write into the old one, because earlier records may
        // still share that.
        LastKeptStance = std::make_shared<const FVornAnimPoseStance>(Inputs);
        bStanceChangedSinceKept = false;
    }
    if (Mine.Stance != LastKeptStance)
        Mine.Stance = LastKeptStance;
    // The version alone is not enough: a record may have been filled by another instance whose
    // count happens to match.
    if (Mine.Instance != this || Mine.ClipsVersion != ClipsVersion)
    {
        Mine.Clips = Inputs.Clips;
        Mine.Instance = this;
        Mine.ClipsVersion = ClipsVersion;
    }
}

// Kept must come from KeepInputs: the cast is unchecked, and the stance pointer is followed
// without a test.
void UVornAnimInstance::EvaluateKept(const FAnimInputs& Kept, FClipSampler& Sampler, FPose& OutPose)
{
    const FVornKeptInputs& Mine = static_cast<const FVornKeptInputs&>(Kept);
    static_cast<FVornAnimPoseMotion&>(KeptInputs) = Mine.Motion;
    static_cast<FVornAnimPoseStance&>(KeptInputs) = *Mine.Stance;
    KeptInputs.Clips = Mine.Clips;
    KeptProxy->UseSampler(Sampler);
    BuildPose(*KeptProxy, OutPose);
}

// Evaluate and EvaluateKept both end here, so the same steps build a live pose and a kept one.
void UVornAnimInstance::BuildPose(FVornAnimInstanceProxy& Builder, FPose& OutPose) const
{
    Builder.EvaluateThirdPerson(OutPose);
}

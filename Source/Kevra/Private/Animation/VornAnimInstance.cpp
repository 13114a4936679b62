#include "Animation/VornAnimInstance.h"

#include "Animation/VornAnimInstanceProxy.h"
#include "Engine/Animation/SkeletalMeshComponent.h"
#include "Engine/Core/Random.h"
#include "Engine/Framework/Character.h"

namespace
{
constexpr double MinBlendSeconds = 0.01;
constexpr double ClimbBlendPerSecond = 6;
// Beyond this much aim, a shot plays on the aim pose.
constexpr double AimedFireAlpha = 0.5;

struct FVornKeptInputs : FAnimInputs
{
    FVornAnimPoseInputs Inputs;
    // Whose clips these are, and which of them.
    const UVornAnimInstance* Instance = nullptr;
    uint32 ClipsVersion = 0;
};
} // namespace

UVornAnimInstance::UVornAnimInstance()
    : Proxy(std::make_unique<FVornAnimInstanceProxy>(Inputs, Settings)),
      KeptProxy(std::make_unique<FVornAnimInstanceProxy>(KeptInputs, Settings))
{
}

UVornAnimInstance::~UVornAnimInstance() = default;

void UVornAnimInstance::NativeUpdateAnimation(float DeltaSeconds)
{
    const auto* Character = Cast<ACharacter>(GetSkelMeshComponent().GetOwner());
    if (!Character)
        return;
    Advance(FVornAnimSubject::Of(*Character), DeltaSeconds);
    UpdateDeveloperAids(*Character);
}

void UVornAnimInstance::Advance(const FVornAnimSubject& Subject, double DeltaSeconds)
{
    Inputs.Time += DeltaSeconds;
    UpdateClips(Subject);
    UpdateStance(Subject, DeltaSeconds);
    UpdateClimb(Subject, DeltaSeconds);
    Inputs.Action.Advance(DeltaSeconds);
    UpdateMotion(Subject, DeltaSeconds);
}

void UVornAnimInstance::UpdateClips(const FVornAnimSubject& Subject)
{
    const bool bZombie = VornAnim::UsesZombieAnims(Subject.bZombieTeam, Subject.bArmed, Settings);
    const FVornClipKey Key{bZombie, VornAnim::GetAnimWeaponName(Subject.WeaponArtName, bZombie),
                           bZombie ? Subject.VarietySeed : 0};
    if (Key == ClipKey)
        return;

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
    const double CrouchPerSecond = 1 / FMath::Max(Settings.CrouchBlendSeconds, MinBlendSeconds);
    Inputs.CrouchAlpha = FMath::FInterpConstantTo(Inputs.CrouchAlpha, Subject.bCrouched, DeltaSeconds, CrouchPerSecond);
    Inputs.ProneAlpha = Subject.ProneAlpha;
    Inputs.bProne = Subject.bProne;
    Inputs.LeanAmount = Subject.LeanAlpha;
    Inputs.GroundSpeed = Subject.Velocity.Size2D();
    Inputs.AimPitch = FMath::Clamp(FMath::UnwindDegrees(Subject.AimPitch), -Settings.MaxAimPitch, Settings.MaxAimPitch);

    const FTransform& Placement = GetSkelMeshComponent().GetRelativeTransform();
    Inputs.MeshRotation = Placement.Rotation;
    Inputs.ActorOriginInMesh = Placement.Rotation.UnrotateVector(-Placement.Location);
}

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
    if (!std::isfinite(Duration))
        Duration = 0;

    const std::vector<const UAnimSequence*>& Swings = Inputs.Clips.MeleeClips;
    if (Action == EVornAnimAction::Fire)
        PlayFire(Duration);
    else if (Action == EVornAnimAction::Reload)
        PlayReload(Duration);
    else if ((Action == EVornAnimAction::Melee || Action == EVornAnimAction::ZombieAttack) && !Swings.empty())
    {
        if (const UAnimSequence* Swing = Swings[FMath::RandRange(0, Num(Swings) - 1)])
            Inputs.Action.Play(*Swing, Duration);
    }
}

void UVornAnimInstance::PlayFire(float Duration)
{
    const FVornClipSet& Clips = Inputs.Clips;
    if (!Clips.FireClip)
        return;
    const bool bAimed = Clips.AdsFireClip && Inputs.AdsAlpha > AimedFireAlpha;
    Inputs.Action.PlayFire(bAimed ? *Clips.AdsFireClip : *Clips.FireClip, Duration, bAimed);
    OnFired();
}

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
    if (!dynamic_cast<FVornKeptInputs*>(Kept.get()))
        Kept = std::make_unique<FVornKeptInputs>();
    FVornKeptInputs& Mine = static_cast<FVornKeptInputs&>(*Kept);
    static_cast<FVornAnimPoseMotion&>(Mine.Inputs) = Inputs;
    if (Mine.Instance != this || Mine.ClipsVersion != ClipsVersion)
    {
        Mine.Inputs.Clips = Inputs.Clips;
        Mine.Instance = this;
        Mine.ClipsVersion = ClipsVersion;
    }
}

void UVornAnimInstance::EvaluateKept(const FAnimInputs& Kept, FClipSampler& Sampler, FPose& OutPose)
{
    KeptInputs = static_cast<const FVornKeptInputs&>(Kept).Inputs;
    KeptProxy->UseSampler(Sampler);
    BuildPose(*KeptProxy, OutPose);
}

void UVornAnimInstance::BuildPose(FVornAnimInstanceProxy& Builder, FPose& OutPose) const
{
    Builder.EvaluateThirdPerson(OutPose);
}

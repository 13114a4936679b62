/*
 * Runs the automatic gun: the server picks targets and does damage, while copies only turn the
 * head. Each server tick aims HeadYaw at the nearest visible zombie in the field, or sweeps when
 * there is none, and fires when the shot interval has passed. HeadYaw replicates to the copies,
 * and a multicast carries the tracer. BeginPlay has to set BaseYaw and ExpireTime before the first
 * server tick, which reads both.
 */
#include "Combat/VornSentry.h"

#include "Combat/VornEffects.h"
#include "Engine/Core/Stats.h"
#include "Engine/Scene/StaticMeshComponent.h"
#include "Engine/World/World.h"
#include "Game/VornCharacter.h"
#include "Game/VornGameMode.h"
#include "Game/VornKillcamEvent.h"

namespace
{
constexpr double LifeSeconds = 60;
constexpr double RangeCm = 1500;
// To each side of BaseYaw, so the field is 90 degrees wide.
constexpr double HalfFieldDegrees = 45;
// A full sweep there and back takes 2 pi / 0.8, about 7.9 seconds.
constexpr double SweepRadiansPerSecond = 0.8;
constexpr double ShotIntervalSeconds = 0.4;
constexpr int32 ShotDamage = 50;
constexpr FVector HeadPivot(0, 0, 60);
constexpr FVector MuzzleOffset(57, 0, 17.5);

constexpr FVornFallbackShape FallbackBase{"Cylinder", {0.4, 0.4, 0.9}, {0.3, 0.32, 0.3}};
constexpr FVornFallbackShape FallbackHead{"Cube", {0.7, 0.25, 0.25}, {0.2, 0.25, 0.2}};
constexpr FVector FallbackLift(0, 0, 45);
} // namespace

AVornSentry::AVornSentry()
{
    bCanEverTick = true;
    bReplicates = true;
    RootComponent = Base = CreateComponent<UStaticMeshComponent>("Base");
    Base->SetCollisionResponseToChannel(ECC_Visibility, ECR_Ignore);
    Head = CreateComponent<UStaticMeshComponent>("Head", Base);
    Head->SetCollisionEnabled(false);
    // The head hangs under the base, and would otherwise be stretched by the base's scale.
    Head->SetUsingAbsoluteScale(true);
    Head->SetRelativeLocation(HeadPivot);
}

void AVornSentry::DeclareReplication(FReplicationList& Net)
{
    AActor::DeclareReplication(Net);
    Net.Properties(OwnerId, ExpireServerTime, HeadYaw);
}

void AVornSentry::BeginPlay()
{
    ApplyMeshes();
    ExpireTime = GetWorld()->GetTimeSeconds() + LifeSeconds;
    // A copy has its head's yaw from the server already, which is aiming at a target that may stand still.
    if (!HasAuthority())
        return;
    HeadYaw = BaseYaw = static_cast<float>(GetActorRotation().Yaw);
    ExpireServerTime = static_cast<float>(ExpireTime);
}

void AVornSentry::ApplyMeshes()
{
    Base->SetStaticMesh(GetThrowableMesh("Sentry", "SM_Sentry_Base"));
    Head->SetStaticMesh(GetThrowableMesh("Sentry", "SM_Sentry_Head"));
    // One missing mesh is enough to put both parts on their fallback shapes, so the two styles
    // never mix.
    bHasOwnMeshes = Base->GetStaticMesh() && Head->GetStaticMesh();
    if (bHasOwnMeshes)
        return;
    // A copy arrives where the server has lifted it.
    if (HasAuthority())
        SetActorLocation(GetActorLocation() + FallbackLift);
    FallbackBase.ApplyTo(*Base);
    FallbackHead.ApplyTo(*Head);
}

void AVornSentry::Tick(float)
{
    Head->SetWorldRotation({0, HeadYaw, 0});
    if (!HasAuthority())
        return;

    const double Now = GetWorld()->GetTimeSeconds();
    if (Now >= ExpireTime)
        return Destroy();
    const AVornCharacter* Target = FindTarget();
    // The sine takes an idle head exactly to both edges of the field. The mesh follows at the
    // start of the next tick.
    HeadYaw = static_cast<float>(Target ? (Target->GetActorLocation() - Head->GetComponentLocation()).Rotation().Yaw
                                        : BaseYaw + HalfFieldDegrees * std::sin(SweepRadiansPerSecond * Now));
    if (!Target || Now < NextFireTime)
        return;
    NextFireTime = Now + ShotIntervalSeconds;
    FireAt(*Target);
}

// Nearest starts at the full range and shrinks with each find, so farther zombies drop out before
// the costly trace. The field is measured from BaseYaw, not from the moving head, and across the
// wrap: with a base at 170, a zombie at -160 is 30 degrees off and counts.
AVornCharacter* AVornSentry::FindTarget() const
{
    const FVector Origin = Head->GetComponentLocation();
    AVornCharacter* Target = nullptr;
    double Nearest = RangeCm;
    STAT_SCOPE("Sentry");
    for (AVornCharacter* Character : GetWorld()->GetActors<AVornCharacter>())
    {
        const FVector Offset = Character->GetActorLocation() - Origin;
        if (Offset.Size() > Nearest || !Character->IsLivingZombie() ||
            FMath::Abs(FMath::FindDeltaAngleDegrees(BaseYaw, Offset.Rotation().Yaw)) > HalfFieldDegrees)
            continue;
        // A trace that hits nothing also counts as a clear view.
        if (FHitResult Hit; GetWorld()->LineTraceSingleByChannel(Hit, Origin, Origin + Offset, ECC_Visibility, this) &&
                            Hit.GetActor() != Character)
            continue;
        Target = Character;
        Nearest = Offset.Size();
    }
    return Target;
}

// Traces nothing itself: it relies on the line that FindTarget checked in this same tick. The
// tracer is unreliable and may get lost, but the damage does not depend on it.
void AVornSentry::FireAt(const AVornCharacter& Target)
{
    MulticastTracer(GetMuzzleLocation(), Target.GetActorLocation());
    if (AVornGameMode* GameMode = GetWorld()->GetAuthGameMode<AVornGameMode>())
        GameMode->DamagePlayer(Target.GetPlayerId(), OwnerId, ShotDamage, false, "sentry");
}

FVector AVornSentry::GetMuzzleLocation() const
{
    // The offset fits the real head mesh only; a fallback head fires from its own origin.
    return Head->GetComponentTransform().TransformPosition(bHasOwnMeshes ? MuzzleOffset : FVector());
}

void AVornSentry::MulticastTracer_Implementation(FVector From, FVector To)
{
    VornKillcam::RecordEvent(
        *GetWorld(), {.Kind = EVornKillcamEventKind::SentryBullet, .Id = OwnerId, .Origin = From, .Points = {To}});
    PlayMgTracer(*GetWorld(), From, To);
}

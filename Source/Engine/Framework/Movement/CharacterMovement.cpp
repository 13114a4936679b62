#include "Engine/Framework/Character.h"
#include "Engine/Framework/CharacterMovementComponent.h"
#include "Engine/Framework/Movement/SavedMove.h"
#include "Engine/Framework/Movement/ServerMoveState.h"
#include "Engine/Framework/Movement/SlidePlanes.h"
#include "Engine/Framework/Movement/Snapshots.h"
#include "Engine/World/CapsuleComponent.h"
#include "Engine/World/World.h"

#include <utility>

namespace
{
constexpr float MaxSubStepSeconds = 0.05f;
constexpr int32 MaxSubSteps = 8;
constexpr double BrakingFrictionFactor = 2;
constexpr double BrakeToStopSpeed = 10;
// Characters that stand inside each other are eased apart.
constexpr double SeparationSpeed = 300;
// A way out of the scenery this steep is up through a shell or down into the floor; a squeeze between walls has a level
// one, and is never lifted out.
constexpr double MinLiftNormalZ = 0.7;

// While it lives, the capsule's queries and moves pass through other characters.
class FIgnoringPawns : FNonCopyable
{
public:
    explicit FIgnoringPawns(UCapsuleComponent& InCapsule)
        : Capsule(InCapsule), ToPawns(Capsule.GetCollisionResponseToChannel(ECC_Pawn))
    {
        Capsule.SetCollisionResponseToChannel(ECC_Pawn, ECR_Ignore);
    }
    ~FIgnoringPawns() { Capsule.SetCollisionResponseToChannel(ECC_Pawn, ToPawns); }

private:
    UCapsuleComponent& Capsule;
    const ECollisionResponse ToPawns;
};

FVector Brake(const FVector& Velocity, double DeltaTime, double Friction, double Deceleration)
{
    const double Speed = Velocity.Size();
    const double Left = Speed * std::exp(-Friction * BrakingFrictionFactor * DeltaTime) - Deceleration * DeltaTime;
    const bool bStops = Left <= (Deceleration > 0 ? BrakeToStopSpeed : KindaSmallNumber);
    return bStops ? FVector() : Velocity * (Left / Speed);
}
} // namespace

UCharacterMovementComponent::UCharacterMovementComponent()
{
    bCanEverTick = true;
}

UCharacterMovementComponent::~UCharacterMovementComponent() = default;

void UCharacterMovementComponent::SetCharacter(ACharacter& Character)
{
    CharacterOwner = &Character;
    Capsule = Character.GetCapsuleComponent();
}

void UCharacterMovementComponent::Tick(float DeltaSeconds)
{
    if (!CharacterOwner->HasAuthority() && !CharacterOwner->IsLocallyControlled())
        return SimulateMovement(DeltaSeconds);

    FollowBase();
    if (!CharacterOwner->HasAuthority())
        return PredictMove(DeltaSeconds);
    if (CharacterOwner->GetNetConnection())
        return TickRemotePlayer(DeltaSeconds);

    Acceleration = ConsumeInputAcceleration();
    RunMove(DeltaSeconds);
}

void UCharacterMovementComponent::SetMovementMode(EMovementMode NewMode)
{
    if (NewMode == MovementMode)
        return;
    MovementMode = NewMode;
    if (NewMode == MOVE_Walking)
        Velocity.Z = 0;
    if (NewMode == MOVE_None)
        StopMovementImmediately();
    RefreshFloor();
}

float UCharacterMovementComponent::GetMaxSpeed() const
{
    if (IsFlying())
        return MaxFlySpeed;
    return IsMovingOnGround() && CharacterOwner->bIsCrouched ? MaxWalkSpeedCrouched : MaxWalkSpeed;
}

float UCharacterMovementComponent::GetGravityZ() const
{
    return WorldGravityZ * GravityScale;
}

void UCharacterMovementComponent::StopMovementImmediately()
{
    Velocity = Acceleration = {};
    PendingLaunchVelocity.reset();
}

void UCharacterMovementComponent::Launch(const FVector& LaunchVelocity, bool bOverrideXY, bool bOverrideZ)
{
    if (MovementMode == MOVE_None || !LaunchVelocity.IsFinite())
        return;
    // Several pushes between two moves add up.
    const FVector Kept = FVector(!bOverrideXY, !bOverrideXY, !bOverrideZ) * PendingLaunchVelocity.value_or(Velocity);
    PendingLaunchVelocity = Kept + LaunchVelocity;
    ForceCorrection();
}

void UCharacterMovementComponent::OnTeleported()
{
    ++TeleportCount;
    // Put down partly inside the scenery, the character would be pushed out whichever way is shortest, which can be
    // down through the floor. It stands on what is there instead, or as near as there is room.
    const FIgnoringPawns OnlyScenery(*Capsule);
    if (Capsule->TestOverlap(GetLocation(), Capsule->GetCollisionShape()).bBlockingHit)
        LiftOutOfScenery();
    RefreshFloor();
    if (IsMovingOnGround() && !Floor.bWalkable)
        SetMovementMode(MOVE_Falling);
    ForceCorrection();
}

bool UCharacterMovementComponent::CanAttemptJump() const
{
    return IsMovingOnGround() && !bWantsToCrouch;
}

bool UCharacterMovementComponent::DoJump()
{
    if (JumpZVelocity <= 0)
        return false;
    Velocity.Z = JumpZVelocity;
    SetMovementMode(MOVE_Falling);
    return true;
}

const FVector& UCharacterMovementComponent::GetLocation() const
{
    return Capsule->GetComponentTransform().Location;
}

void UCharacterMovementComponent::SetLocation(const FVector& Location)
{
    Capsule->SetWorldLocation(Location);
}

void UCharacterMovementComponent::SetFeetLocation(const FVector& Feet)
{
    SetLocation(Feet + FVector(0, 0, Capsule->GetScaledCapsuleHalfHeight()));
}

FVector UCharacterMovementComponent::ConsumeInputAcceleration()
{
    const FVector Input = CharacterOwner->ConsumeMovementInputVector();
    if (!Input.IsFinite())
        return {};
    return (IsFlying() ? Input : Input.Horizontal()).GetClampedToMaxSize(1) * MaxAcceleration;
}

void UCharacterMovementComponent::MoveAutonomous(float DeltaTime, uint8 Flags, const FVector& NewAcceleration)
{
    CharacterOwner->bPressedJump = Flags & MoveFlag_Jump;
    bWantsToCrouch = Flags & MoveFlag_Crouch;
    Acceleration = NewAcceleration;
    RunMove(DeltaTime);
}

void UCharacterMovementComponent::RunMove(float DeltaTime)
{
    MovementClock += DeltaTime;
    Acceleration = Acceleration.GetClampedToMaxSize(MaxAcceleration);
    const bool bJump = std::exchange(CharacterOwner->bPressedJump, false);

    // Without collision there is no floor: the character waits where it is.
    if (MovementMode == MOVE_None || !Capsule->IsCollisionEnabled() || DeltaTime <= 0)
        return;
    if (bJump && CharacterOwner->CanJump())
        DoJump();
    PerformMovement(DeltaTime);
}

void UCharacterMovementComponent::PerformMovement(float DeltaTime)
{
    UpdateCrouch();
    if (PendingLaunchVelocity)
    {
        Velocity = *std::exchange(PendingLaunchVelocity, std::nullopt);
        SetMovementMode(MOVE_Falling);
    }
    ResolvePenetration(DeltaTime);
    RunPhysics(DeltaTime);
}

void UCharacterMovementComponent::RunPhysics(float DeltaTime)
{
    const int32 Steps = FMath::Clamp(FMath::CeilToInt(DeltaTime / MaxSubStepSeconds), 1, MaxSubSteps);
    const float StepSeconds = FMath::Min(DeltaTime / static_cast<float>(Steps), MaxSubStepSeconds);
    for (int32 Step = 0; Step < Steps; ++Step)
    {
        switch (MovementMode)
        {
        case MOVE_Walking: PhysWalking(StepSeconds); break;
        case MOVE_Falling: PhysFalling(StepSeconds); break;
        case MOVE_Flying: PhysFlying(StepSeconds); break;
        case MOVE_None: break;
        }
    }
}

// Somebody else's character coasts: its input is not known here.
void UCharacterMovementComponent::Accelerate(float DeltaTime, float Friction, float BrakingDeceleration)
{
    if (CharacterOwner->HasAuthority() || CharacterOwner->IsLocallyControlled())
        CalcVelocity(DeltaTime, Friction, BrakingDeceleration);
}

void UCharacterMovementComponent::CalcVelocity(float DeltaTime, float Friction, float BrakingDeceleration)
{
    if (Acceleration.IsZero())
    {
        Velocity = Brake(Velocity, DeltaTime, Friction, BrakingDeceleration);
        return;
    }

    const double WantedSpeed = GetMaxSpeed() * FMath::Min(Acceleration.Size() / FMath::Max(MaxAcceleration, 1), 1);
    const double Speed = Velocity.Size();
    const double BrakedSpeed = Brake(Velocity, DeltaTime, Friction, BrakingDeceleration).Size();

    // Friction turns the velocity towards the input; it brakes only what is over the wanted speed.
    Velocity = FMath::Lerp(Velocity, Acceleration.GetSafeNormal() * Speed, FMath::Min(Friction * DeltaTime, 1));
    Velocity = (Velocity + Acceleration * DeltaTime).GetClampedToMaxSize(FMath::Max(WantedSpeed, BrakedSpeed));
}

void UCharacterMovementComponent::ResolvePenetration(float DeltaTime)
{
    // Scenery wins: a door pushes the character into a neighbour rather than passing through it.
    const ECollisionResponse ToPawns = Capsule->GetCollisionResponseToChannel(ECC_Pawn);
    {
        const FIgnoringPawns OnlyScenery(*Capsule);
        if (const FHitResult Wall = Capsule->TestOverlap(GetLocation(), Capsule->GetCollisionShape());
            Wall.bBlockingHit)
        {
            const FVector Before = GetLocation();
            SlideBy(Wall.Normal * (Wall.PenetrationDepth + UPrimitiveComponent::MoveSkinCm));
            if (FMath::Abs(Wall.Normal.Z) > MinLiftNormalZ &&
                GetLocation().Equals(Before, UPrimitiveComponent::MoveSkinCm))
                LiftOutOfScenery();
        }
    }

    // A client sees the others where they were a while ago, so only the server can tell that two really overlap.
    if (ToPawns == ECR_Block && CharacterOwner->HasAuthority())
        SeparateFromPawns(DeltaTime);
}

// Sunk into a floor under a thin shell (a basin, a rim, a table), the shallowest way out can point down into the
// floor, or up into the shell, and the push goes nowhere. The character then stands on whatever is within its own
// height above it: right there, or, when something solid stands over it (a column), a step or two aside.
void UCharacterMovementComponent::LiftOutOfScenery()
{
    constexpr int32 Directions = 8;
    constexpr int32 Steps = 2;
    const FVector Start = GetLocation();
    const FCollisionShape Shape = Capsule->GetCollisionShape();
    const FVector Lift(0, 0, 2 * Capsule->GetScaledCapsuleHalfHeight());
    const double StepCm = 2 * Capsule->GetScaledCapsuleRadius();
    for (int32 Trial = 0; Trial <= Directions * Steps; ++Trial)
    {
        const double Distance = Trial == 0 ? 0 : StepCm * (1 + (Trial - 1) / Directions);
        const FVector Aside = FRotator(0, 360.0 / Directions * Trial, 0).Vector() * Distance;
        const FVector Top = Start + Aside + Lift;
        if (!Capsule->TestOverlap(Top, Shape).bBlockingHit)
            return Capsule->SetWorldLocation(Capsule->TestMove(Top, Start + Aside).Location);
    }
}

void UCharacterMovementComponent::SeparateFromPawns(float DeltaTime)
{
    const void* const Self[] = {CharacterOwner};
    const FSceneHit Other = GetWorld()->GetCollisionScene().Sweep(
        {GetLocation(), GetLocation(), Capsule->GetCollisionShape()}, {ECC_Pawn, {ECC_Pawn}, Self});
    if (!Other.bBlockingHit)
        return;

    const FVector Away = Other.Normal.GetSafeNormal2D();
    const double Depth = Other.PenetrationDepth + UPrimitiveComponent::MoveSkinCm;
    SlideBy((Away.IsZero() ? FVector::ForwardVector : Away) * FMath::Min(Depth, SeparationSpeed * DeltaTime));
}

void UCharacterMovementComponent::SlideBy(FVector Delta, FVector* InOutVelocity)
{
    FSlidePlanes Planes;
    for (int32 Bump = 0; Bump < FSlidePlanes::MaxPlanes && !Delta.IsNearlyZero(SmallNumber); ++Bump)
    {
        const FHitResult Hit = Capsule->MoveComponent(Delta);
        if (!Hit.bBlockingHit)
            return;
        Planes.Add(Hit.Normal);
        Delta = Planes.Clip(Delta * (1 - Hit.Time));
        if (InOutVelocity)
            *InOutVelocity = Planes.Clip(*InOutVelocity);
    }
}

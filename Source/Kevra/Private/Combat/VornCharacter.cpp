/*
 * Builds the character's parts, declares which of its state is sent to whom, and runs its frame
 * update. The constructor makes the body seen by others and the arms seen by the owner; BeginPlay
 * fixes the tick order and thins out animation on a dedicated server. Tick then goes from the look
 * through speeds, spread, history and stance to aiming, firing and the weapon meshes. Which of
 * these steps run depends on the net role, on local control and on the killcam flags. The short
 * queries at the end answer who the character is, also for a puppet without a player state.
 */
#include "Game/VornCharacter.h"

#include "Animation/VornAnimInstance.h"
#include "Animation/VornFPAnimInstance.h"
#include "Armory/VornGameplayTuning.h"
#include "Combat/VornEffects.h"
#include "Combat/VornWeaponIds.h"
#include "Engine/Animation/SkeletalMeshComponent.h"
#include "Engine/Core/CommandLine.h"
#include "Engine/Core/ConsoleVariable.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Stats.h"
#include "Engine/Scene/CameraComponent.h"
#include "Engine/Scene/StaticMeshComponent.h"
#include "Engine/World/CapsuleComponent.h"
#include "Engine/World/World.h"
#include "Game/VornPlayerController.h"
#include "Game/VornPlayerState.h"
#include "Game/VornSceneHooks.h"
#include "LagComp/VornLagComp.h"
#include "Map/VornMap.h"
#include "Map/VornMapRules.h"
#include "Movement/VornClimbComponent.h"
#include "Movement/VornMovementComponent.h"

namespace
{
FConsoleVariable ServerAnimHz(
    "vorn.ServerAnimHz", 30,
    "Dedicated server: animation/bone update rate for character meshes in Hz (0 = every server tick)");
FConsoleVariable ServerPoseOnDemand("vorn.ServerPoseOnDemand", 0,
                                    "Dedicated server: evaluate character poses only right before a hit trace needs "
                                    "them (1), or on every animation tick (0). Applies to newly spawned characters.");

constexpr float JumpCmPerSecond = 640;
// Relative to the run speed: 480 * 1.1 gives 528 cm/s before any slowdown from hits.
constexpr float KnifeZombieSpeedScale = 1.1f;
constexpr float DefaultFieldOfView = 80;
// The meshes face +Y and have their feet at the origin.
constexpr FRotator MeshRotation(0, -90, 0);
constexpr FVector ArmsOffset(-14.1, 0, -169);

constexpr double ActiveSpeedCmPerSecond = 30;
constexpr double ActiveTurnDegrees = 2;
constexpr double RespawnRequestSeconds = 0.5;
// Several traces within one server tick share a pose instead of evaluating it again for each.
constexpr double MinPoseIntervalSeconds = 0.005;
} // namespace

AVornCharacter::AVornCharacter()
    : ACharacter(ClassOf<UVornMovementComponent>), HitHistory(std::make_unique<FVornLagCompHistory>())
{
    bUseControllerRotationYaw = true;
    GetCapsuleComponent()->SetCapsuleSize(CapsuleRadiusCm, StandingHalfHeightCm);
    GetCapsuleComponent()->SetCollisionResponseToChannel(ECC_Visibility, ECR_Block);

    UCharacterMovementComponent& Movement = *GetCharacterMovement();
    // Starting values only for the walking speeds and the jump: UpdateMovementSpeeds sets them
    // again on each Tick.
    Movement.MaxWalkSpeed = RunSpeedCmPerSecond;
    Movement.MaxWalkSpeedCrouched = RunSpeedCmPerSecond * UVornGameplayTuning::Get()->CrouchSpeedScale;
    Movement.GravityScale = 2.07f;
    Movement.JumpZVelocity = JumpCmPerSecond;
    Movement.AirControl = 0.3f;
    Movement.BrakingDecelerationWalking = 4000;
    Movement.GroundFriction = 12;
    Movement.CrouchedHalfHeight = CrouchedHalfHeightCm;

    CreateBody();
    CreateFirstPersonView();
}

AVornCharacter::~AVornCharacter() = default;

void AVornCharacter::CreateBody()
{
    USkeletalMeshComponent* BodyMesh = GetMesh();
    // The mesh has its origin at the feet and the capsule at its centre, so the mesh goes down by
    // half the capsule's height.
    BodyMesh->SetRelativeLocationAndRotation({0, 0, -StandingHalfHeightCm}, MeshRotation);
    BodyMesh->SetAnimInstanceClass<UVornAnimInstance>();
    // The owner looks through the camera and sees the arms instead, which are visible to the owner
    // alone.
    BodyMesh->SetOwnerNoSee(true);
    WeaponTP = CreateHeldMesh("WeaponTP", BodyMesh, "socket_weapon_r");
    KnifeTP = CreateHeldMesh("KnifeTP", BodyMesh, "socket_weapon_r");
    MagazineTP = CreateHeldMesh("MagazineTP", BodyMesh, "weapon_mag");
    MagazineNewTP = CreateHeldMesh("MagazineNewTP", BodyMesh, "weapon_mag_new");

    // Shown only when the figure's mesh is missing, so that nobody is ever invisible.
    Body = CreateComponent<UStaticMeshComponent>("Body", GetCapsuleComponent());
    Body->SetCollisionEnabled(false);
    Body->SetOwnerNoSee(true);
}

void AVornCharacter::CreateFirstPersonView()
{
    Camera = CreateComponent<UCameraComponent>("Camera", GetCapsuleComponent());
    Camera->SetRelativeLocation({0, 0, CameraHeightCm});
    // The capsule follows only the yaw of the controller; the camera also takes the pitch, and the
    // arms hang on the camera.
    Camera->bUsePawnControlRotation = true;
    Camera->FirstPersonFieldOfView = Camera->FieldOfView = DefaultFieldOfView;
    Camera->PostProcessBlendWeight = 0;

    Arms = CreateComponent<USkeletalMeshComponent>("Arms", Camera);
    Arms->SetRelativeLocationAndRotation(ArmsOffset, MeshRotation);
    Arms->SetAnimInstanceClass<UVornFPAnimInstance>();
    WeaponFP = CreateHeldMesh("WeaponFP", Arms, "socket_weapon_r");
    KnifeFP = CreateHeldMesh("KnifeFP", Arms, "socket_weapon_r");
    MagazineFP = CreateHeldMesh("MagazineFP", Arms, "weapon_mag");
    MagazineNewFP = CreateHeldMesh("MagazineNewFP", Arms, "weapon_mag_new");
    for (UMeshComponent* Part :
         std::initializer_list<UMeshComponent*>{Arms, WeaponFP, KnifeFP, MagazineFP, MagazineNewFP})
    {
        Part->SetVisibility(false);
        Part->SetOnlyOwnerSee(true);
        Part->SetCastShadow(false);
        Part->SetFirstPerson(true);
    }
    // The arms start without a tick, so they cost no animation work until something turns it on.
    Arms->SetTickEnabled(false);
}

UStaticMeshComponent* AVornCharacter::CreateHeldMesh(const FName& Name, USkeletalMeshComponent* Holder,
                                                     const FName& Socket)
{
    UStaticMeshComponent* Held = CreateComponent<UStaticMeshComponent>(Name, Holder, Socket);
    Held->SetCollisionEnabled(false);
    // Keeps a held mesh at its own size, whatever scale the holder or the bone has.
    Held->SetUsingAbsoluteScale(true);
    // Parts on the body mesh are hidden from the owner. Parts on the arms get the opposite setting
    // in CreateFirstPersonView.
    Held->SetOwnerNoSee(Holder == GetMesh());
    return Held;
}

void AVornCharacter::DeclareReplication(FReplicationList& Net)
{
    ACharacter::DeclareReplication(Net);
    // The server lowers the sights when it hands over another weapon, and bAiming never reaches the owner.
    const auto LowerOwnSights = [this] {
        // The callback matters to the owner alone; other machines receive bAiming itself.
        if (IsLocallyControlled())
            SetAiming(false);
    };
    Net.Properties(PrimaryIndex, SkinId, bBinoculars, bArmed);
    // The owner changes these first and tells the server afterwards. Sending them back would
    // overwrite a newer local choice with an older one.
    Net.PropertiesIf(ENetCondition::SkipOwner, bProne, LeanDir);
    Net.Property(PrimaryId, ENetCondition::All, LowerOwnSights);
    Net.Property(ExtraAmmo);
    Net.Property(SecondaryId, ENetCondition::All, LowerOwnSights);
    Net.Property(Slot);
    Net.PropertiesIf(ENetCondition::OwnerOnly, Ammo, Reserve, bReloading, bCanChooseWeapon, GrenadeKind, Grenades,
                     Smokes);
    Net.Property(bMG);
    // Skipped for the same reason as the stance, which is why LowerOwnSights has to lower the
    // owner's sights on a weapon change.
    Net.Property(bAiming, ENetCondition::SkipOwner);
    Net.Property(MGEndTime);
}

void AVornCharacter::BeginPlay()
{
    // Movers first, then the move, and only then the frame that records where the character ended up.
    GetCharacterMovement()->AddTickPrerequisite(AVornMap::FindInWorld(GetWorld()));
    AddTickPrerequisite(GetCharacterMovement());
    if (GetNetMode() == NM_DedicatedServer)
        LimitServerAnimation();
    // Done once here so that the character has its look before its first Tick.
    UpdateLook();
    if (const auto& AddScenes = FVornSceneHooks::Get().AddCharacterScenes)
        AddScenes(*this);
}

void AVornCharacter::LimitServerAnimation()
{
    // A rate of 30 gives an interval of about 0.033 s, and 0 gives an interval of 0, which means
    // every tick and also avoids a division by zero. Both variables are read only here, so a
    // change reaches characters that spawn later.
    GetMesh()->TickInterval = ServerAnimHz.GetFloat() > 0 ? 1 / ServerAnimHz.GetFloat() : 0;
    bPoseOnDemand = ServerPoseOnDemand.GetBool();
    // A dedicated server renders nothing, so this option stops the regular pose updates there.
    // RefreshPoseForHitTest then has to bring the pose up to date before a trace relies on the
    // bones.
    if (bPoseOnDemand)
        GetMesh()->VisibilityBasedAnimTickOption = EVisibilityBasedAnimTickOption::OnlyTickPoseWhenRendered;

    if (CommandLine::HasSwitch<"VornLogServerAnim">())
        GetWorldTimerManager().SetTimer(this, 3, [this] {
            Log::Info("[serveranim] %s: mesh tick interval %.3f s, tick aan %d, armen tick %d", GetName(),
                      GetMesh()->TickInterval, GetMesh()->IsTickEnabled(), Arms->IsTickEnabled());
        });
}

void AVornCharacter::RefreshPoseForHitTest()
{
    if (!bPoseOnDemand || GetNow() - LastPoseTime < MinPoseIntervalSeconds)
        return;
    // A negative LastPoseTime means no pose was evaluated yet, so the animation starts without
    // advancing. Later calls catch up on the time since the last pose, at most one second: after
    // 20 quiet seconds the animation moves on by 1.
    GetMesh()->TickAnimation(LastPoseTime < 0 ? 0 : static_cast<float>(FMath::Min(GetNow() - LastPoseTime, 1.0)));
    LastPoseTime = GetNow();
}

void AVornCharacter::Tick(float DeltaSeconds)
{
    // The server needs the look too: it decides the shapes that a shot is tested against.
    UpdateLook();
    if (GetNetMode() != NM_DedicatedServer)
        UpdateBodySounds(DeltaSeconds);
    UpdateMovementSpeeds();
    // Spread is kept up where shots are made, by the owner and by the server. A simulated copy of
    // another player's character does not need it, nor does a puppet.
    if (!bKillcamPuppet && GetLocalRole() != ROLE_SimulatedProxy)
        UpdateSpread(DeltaSeconds);
    if (!bKillcamPuppet && HasAuthority())
        RecordHistoryAndActivity();
    UpdateStanceView(DeltaSeconds);
    if (const auto& TickDiagnostics = FVornSceneHooks::Get().TickCharacterDiagnostics)
        TickDiagnostics(*this);

    // A puppet has no controller, so the locally controlled branch below, which updates the aim
    // view itself, does not run for it.
    if (bKillcamViewPuppet)
        UpdateAimView(DeltaSeconds);
    if (IsLocallyControlled())
        TickLocallyControlled(DeltaSeconds);
    // After the aim, or the weapon would fill the scope for a frame.
    if (GetNetMode() != NM_DedicatedServer)
        UpdateWeaponVisuals();
}

// Recomputes the limits from the current state on each Tick, on the owner as well as on the
// server, so that both move the character by the same rules. Prone counts as a crouch in the
// movement component, hence the prone scale goes into the crouched speed.
void AVornCharacter::UpdateMovementSpeeds()
{
    float WeaponScale = GetActiveWeaponStats().MoveSpeedScale;
    if (!bArmed && IsZombie())
    {
        // Bare hands keep the pace of the class that the zombie chose.
        const UVornWeaponData* Primary = UVornArmory::FindWeapon(PrimaryId);
        // The knife wins over the class weapon, and a zombie with neither moves at plain run
        // speed.
        WeaponScale = SecondaryId == VornWeaponIds::Knife ? KnifeZombieSpeedScale
                      : Primary                           ? Primary->Stats.MoveSpeedScale
                                                          : 1;
    }

    const UVornGameplayTuning& Tuning = *UVornGameplayTuning::Get();
    const float Speed = RunSpeedCmPerSecond * WeaponScale * GetHitSlowFactor();
    UCharacterMovementComponent& Movement = *GetCharacterMovement();
    // The mounted MG pins a standing gunner to the spot, and the jump below is taken away with it.
    Movement.MaxWalkSpeed = bMG ? 0 : Speed * (bAiming ? Tuning.AdsMoveScale : 1);
    Movement.MaxWalkSpeedCrouched = Speed * (bProne ? Tuning.ProneSpeedScale : Tuning.CrouchSpeedScale);
    Movement.JumpZVelocity = bMG ? 0 : JumpCmPerSecond;
}

void AVornCharacter::RecordHistoryAndActivity()
{
    STAT_SCOPE("VornChar_ServerHistoryAfk");
    // BeginPlay makes this tick wait for the movement component, so the sample holds the place
    // where this frame's move ended.
    HitHistory->AddSample(GetNow(), GetActorTransform(), GetCapsuleComponent()->GetScaledCapsuleHalfHeight());
    // With poses on demand the bones may be long out of date at this point, so they are not
    // recorded.
    if (VornNet::IsHitboxHistoryEnabled() && !bPoseOnDemand)
        HitHistory->CaptureBones(*GetMesh());

    // AfkViewRotation moves on only when activity is noticed, so slow turns add up: at 0.5 degrees
    // per tick the fifth tick passes the limit of 2. Normalizing keeps a step from 359 to 0
    // degrees a turn of 1.
    const FRotator Turn = (GetControlRotation() - AfkViewRotation).GetNormalized();
    if (GetVelocity().Size2D() > ActiveSpeedCmPerSecond ||
        FMath::Max(FMath::Abs(Turn.Yaw), FMath::Abs(Turn.Pitch)) > ActiveTurnDegrees)
    {
        AfkViewRotation = GetControlRotation();
        LastActionTime = GetNow();
    }
}

void AVornCharacter::TickLocallyControlled(float DeltaSeconds)
{
    // Reloading, a knife swing or losing the weapon can begin while the sights are up; this lowers
    // them and lets SetAiming tell the server.
    if (!CanAim())
        SetAiming(false);
    UpdateAimView(DeltaSeconds);
    // A bot is locally controlled on the server too, but it has no screen, so sway, shellshock and
    // kick are for human players.
    if (IsPlayerControlled())
    {
        UpdateScopeSway(DeltaSeconds);
        ApplyShellshockView();
        UpdateViewKick(DeltaSeconds);
    }
    // Below the map's kill height the owner asks for a respawn point, at most once per half
    // second, rather than in every frame until the answer arrives.
    if (GetActorLocation().Z < AVornMapRules::GetKillZ(GetWorld()) && GetNow() >= NextRespawnRequestTime)
    {
        NextRespawnRequestTime = GetNow() + RespawnRequestSeconds;
        ServerRequestRespawnPoint();
    }
    // Last, so that a shot uses the aim as this frame's sway and kick have left it.
    TryFire();
}

// World time, in seconds. NextLocalFireTime runs on the platform clock instead, so the two must
// not be compared.
double AVornCharacter::GetNow() const
{
    return GetWorld()->GetTimeSeconds();
}

AVornPlayerState* AVornCharacter::GetVornPlayerState() const
{
    return GetPlayerState<AVornPlayerState>();
}

AVornPlayerController* AVornCharacter::GetVornController() const
{
    return GetController<AVornPlayerController>();
}

int32 AVornCharacter::GetPlayerId() const
{
    return GetPlayerState() ? GetPlayerState()->GetPlayerId() : -1;
}

// The override goes first, because a puppet has no player state. Without either the answer is
// false, which means a hunter.
bool AVornCharacter::IsZombie() const
{
    if (TeamOverride >= 0)
        return TeamOverride == static_cast<int32>(EVornTeam::Zombie);
    const AVornPlayerState* State = GetVornPlayerState();
    return State && State->IsZombie();
}

// Ignores TeamOverride on purpose of the question asked: only a player state knows who is alive,
// so a puppet never counts.
bool AVornCharacter::IsLivingZombie() const
{
    const AVornPlayerState* State = GetVornPlayerState();
    return State && State->IsZombie() && State->bAlive;
}

// Local control alone is not enough, since the bots on a host have it too.
bool AVornCharacter::IsViewedInFirstPerson() const
{
    return bKillcamViewPuppet || (IsLocallyControlled() && IsPlayerControlled());
}

UVornClimbComponent* AVornCharacter::GetClimb() const
{
    return FindComponentByClass<UVornClimbComponent>();
}

bool AVornCharacter::IsClimbing() const
{
    const UVornClimbComponent* Climb = GetClimb();
    return Climb && Climb->IsClimbing();
}

// A character without a player controller, such as a bot, is always allowed. For players the
// controller decides and may count the call against a budget, so ask once per request.
bool AVornCharacter::AllowServerRequest() const
{
    AVornPlayerController* Player = GetVornController();
    return !Player || Player->AllowServerRequest();
}

#pragma once

#include "Armory/VornWeapons.h"
#include "Engine/Framework/Character.h"
#include "Engine/Input/InputAction.h"
#include "Game/VornAnimAction.h"
#include "Game/VornCombatTypes.h"

class AVornPlayerController;
class AVornPlayerState;
class UCameraComponent;
class UStaticMeshComponent;
class UVornClimbComponent;
class FVornLagCompHistory;
class UAudioComponent;
struct FVornResolvedClass;
class UStaticMesh;
class UTexture2D;
struct UVornWeaponData;

// The body of every player and bot, hunter or zombie, and of the killcam's puppets. Each topic below has a source file
// of its own.
class AVornCharacter : public ACharacter
{
public:
    static constexpr float CapsuleRadiusCm = 38.1f;
    static constexpr float StandingHalfHeightCm = 90;
    static constexpr float CrouchedHalfHeightCm = 63.5f;
    static constexpr float ProneHalfHeightCm = 38.1f;
    static constexpr float RunSpeedCmPerSecond = 480;
    static constexpr int32 PrimarySlot = 0, SecondarySlot = 1;
    static constexpr int32 MaxPotatoes = 4;

    AVornCharacter();
    ~AVornCharacter() override;

    // ---- Who this is
    void Tick(float DeltaSeconds) override;
    void DeclareReplication(FReplicationList& Net) override;
    AVornPlayerState* GetVornPlayerState() const;
    // Null for a bot, and on the machines of other players.
    AVornPlayerController* GetVornController() const;
    // -1 without a player state.
    int32 GetPlayerId() const;
    bool IsZombie() const;
    bool IsLivingZombie() const;
    // Seen from inside on this machine: the local player's own body, or the puppet whose view the killcam shows.
    bool IsViewedInFirstPerson() const;
    // Null until the map has given this character one.
    UVornClimbComponent* GetClimb() const;
    bool IsClimbing() const;

    UCameraComponent* Camera = nullptr;
    USkeletalMeshComponent* Arms = nullptr;
    UStaticMeshComponent *WeaponTP = nullptr, *MagazineTP = nullptr, *MagazineNewTP = nullptr, *KnifeTP = nullptr;
    UStaticMeshComponent *WeaponFP = nullptr, *MagazineFP = nullptr, *MagazineNewFP = nullptr, *KnifeFP = nullptr;

    // In world time, on the server.
    double SpawnTime = 0;
    double LastActionTime = 0;

    // ---- Input
    void PawnClientRestart() override;
    // Puts the player's key binds onto the actions. Defined with the key binds.
    void ApplyKeyBinds();

    UInputMappingContext Mapping;
    UInputAction MoveAction, LookAction, JumpAction, FireAction, MeleeAction, AimAction, ReloadAction,
        CrouchToggleAction, ProneAction, LeanLeftAction, LeanRightAction, UseAction, BinocularsAction, GrenadeAction,
        SmokeAction;
    UInputAction SwitchAction{.bConsumeInput = false};
    bool bFireHeld = false;
    bool bFireReleased = true;
    bool bMeleeHeld = false;

    // ---- Stance. Prone is a crouch with a lower capsule. The owner sets bProne and LeanDir first, then tells the
    // server.
    void ToggleProne();
    void CrouchToggle();
    void JumpPressed();
    void TryLeaveProne();
    void UpdateStanceCapsule();
    // Skips the blends into the stance and the lean: for a figure that appears in the middle of a pose.
    void SettleStanceView();
    // On the server: stands up, on the owner's machine too.
    void ResetStance();
    SERVER_CALL(Reliable, ServerSetProne, bool bNew);
    SERVER_CALL(Reliable, ServerSetLean, int8 Dir);
    CLIENT_CALL(Reliable, ClientResetStance);

    bool bProne = false;
    int8 LeanDir = 0;
    float ProneAlpha = 0;
    float LeanAlpha = 0;

    // ---- Aiming
    void SetAiming(bool bWanted);
    void ToggleBinoculars();
    bool IsScoped() const;
    const UVornWeaponData* GetScopedWeaponData() const;
    const UTexture2D* GetReticleTexture() const;
    // The full cone of the next shot, in degrees.
    float GetSpread() const;
    FRotator GetViewRotation() const override;
    FRotator GetBaseAimRotation() const override;
    SERVER_CALL(Reliable, ServerSetAiming, bool bNew);
    SERVER_CALL(Reliable, ServerSetBinoculars, bool bNew);

    bool bAiming = false;
    bool bBinoculars = false;
    float AimAlpha = 0;

    // ---- The kit. Slot 0 is the primary and slot 1 the secondary. The counts reach the owner only.
    void PossessedBy(AController* NewController) override;
    void GiveLoadoutWeapons();
    void ApplyClassLoadout(bool bRefill);
    // Rounds counts clip and reserve together; 0 is a full load.
    bool GiveWeapon(const FName& Id, int32 Rounds);
    void GiveWeaponFull(const FName& Id);
    void SetGrenades(EVornExplosiveKind Kind, int32 Count);
    void StartMountedMG(float Seconds);
    // Ends a reload and lowers the binoculars.
    void TakeInHand(int32 SlotIndex);
    void BeginWeaponSwitchDelay();
    void DropWeaponOnDeath(int32 SlotIndex);
    const FVornWeaponSpec& GetPrimaryStats() const;
    const FVornWeaponSpec& GetSecondaryStats() const;
    const FVornWeaponSpec& GetActiveWeaponStats() const;
    // Null on the mounted MG and unarmed.
    const UVornWeaponData* GetActiveWeaponData() const;
    static uint8 PrimaryIndexOf(const FName& Id);
    static int32 GetSlotFor(const UVornWeaponData& Weapon);
    const FName& GetWeaponId(int32 SlotIndex) const { return SlotIndex == PrimarySlot ? PrimaryId : SecondaryId; }
    // 0 on machines that are not told the counts.
    int32 GetClip(int32 SlotIndex) const { return IsValidIndex(Ammo, SlotIndex) ? Ammo[SlotIndex] : 0; }
    int32 GetReserve(int32 SlotIndex) const { return IsValidIndex(Reserve, SlotIndex) ? Reserve[SlotIndex] : 0; }
    void SetAmmo(int32 SlotIndex, int32 InClip, int32 InReserve);
    bool IsKnifeInHand() const;
    SERVER_CALL(Reliable, ServerSwitchSlot);
    SERVER_CALL(Reliable, ServerUse);
    SERVER_CALL(Reliable, ServerThrowGrenade);
    SERVER_CALL(Reliable, ServerThrowSmoke);
    SERVER_CALL(Reliable, ServerRequestRespawnPoint);

    uint8 PrimaryIndex = 0;
    FName PrimaryId;
    FName SecondaryId;
    uint8 Slot = 0;
    std::vector<int32> Ammo;
    std::vector<int32> Reserve;
    int32 ExtraAmmo = 0;
    // A class chosen now is still applied at once.
    bool bCanChooseWeapon = false;
    EVornExplosiveKind GrenadeKind = EVornExplosiveKind::Frag;
    int32 Grenades = 0;
    int32 Smokes = 0;
    bool bArmed = true;
    bool bMG = false;
    float MGEndTime = 0;

    // ---- Reloading
    void CancelReload();
    SERVER_CALL(Reliable, ServerReload);
    SERVER_CALL(Reliable, ServerStopReload);

    bool bReloading = false;

    // ---- Attacking. ViewTime is the server time of what the shooter saw, or -1.
    void TryFire();
    // For bots and scenes: an attack on the server, from the character's own eye.
    void AttackFromView(bool bMelee);
    static EVornHitZone GetHitZone(const FName& BoneName);
    static float GetZoneMultiplier(EVornHitZone Zone, const UVornWeaponData* Weapon);
    void RefreshPoseForHitTest();
    const FVornLagCompHistory& GetHitHistory() const { return *HitHistory; }
    SERVER_CALL(Reliable, ServerAttack, FVector From, FVector Dir, bool bMelee, double ViewTime);

    // ---- Being hit, and hitting
    void ApplyHitSlow(int32 Damage);
    static float GetShellshockSeconds(int32 Damage);
    CLIENT_CALL(Unreliable, ClientHitConfirm, bool bKill);
    CLIENT_CALL(Unreliable, ClientTookDamage, FVector Source, int32 Amount, bool bHasSource);

    double LastHitMarkerTime = -1;
    bool bLastHitMarkerKill = false;
    std::vector<FVornDamageMarker> DamageMarkers;

    // ---- Looks and sounds
    void PlayAction(EVornAnimAction Action, float Duration);
    std::string GetWeaponArtName() const;
    MULTICAST_CALL(Unreliable, MulticastAction, EVornAnimAction Action, float Duration);
    MULTICAST_CALL(Unreliable, MulticastImpacts, FVector From, const std::vector<FVector>& Points,
                   const std::vector<EVornImpactKind>& Kinds);

    FName SkinId = "default";

    // ---- As a killcam puppet, which has no controller and no player state
    bool bKillcamPuppet = false;
    bool bKillcamViewPuppet = false;
    FRotator PuppetViewRotation;
    // 0 hunter, 1 zombie; -1 leaves it to the player state.
    int32 TeamOverride = -1;

protected:
    void BeginPlay() override;
    void SetupPlayerInputComponent(FInputComponent& Input) override;

private:
    static constexpr float MaxBreathSeconds = 4.5f;
    // How fast a kick returns when the weapon gives no speed of its own, and before the first shot.
    static constexpr float DefaultKickReturnDegreesPerSecond = 18;
    static constexpr float CameraHeightCm = 70;
    static constexpr double WeaponSwitchSeconds = 0.5;

    struct FCachedSpec
    {
        FName Id;
        std::optional<FVornWeaponSpec> Spec;
    };

    // ---- Construction and the frame
    void CreateBody();
    void CreateFirstPersonView();
    UStaticMeshComponent* CreateHeldMesh(const FName& Name, USkeletalMeshComponent* Holder, const FName& Socket);
    void LimitServerAnimation();
    void UpdateMovementSpeeds();
    void RecordHistoryAndActivity();
    void TickLocallyControlled(float DeltaSeconds);
    double GetNow() const;
    // Spends a token of the owning player's request budget. Bots have no limit.
    bool AllowServerRequest() const;

    UStaticMeshComponent* Body = nullptr;
    std::unique_ptr<FVornLagCompHistory> HitHistory;
    bool bPoseOnDemand = false;
    double LastPoseTime = -1;
    FRotator AfkViewRotation;
    double NextRespawnRequestTime = 0;

    // ---- Input
    void Move(FVector2D Value);
    void Look(FVector2D Counts);
    void AimPressed();
    void AimReleased();
    void SwitchPressed();
    void UsePressed();

    // In platform time.
    double LastUsePressTime = 0;

    // ---- Stance
    bool HasStanceRoom(float HalfHeight) const;
    void SetProne(bool bNew);
    void UpdateLeanDir();
    void UpdateStanceView(float DeltaSeconds);
    double GetLeanTarget() const;
    void PlaceStanceCamera();
    double GetLeanOffset(double CameraHeight) const;

    bool bLeanLeftHeld = false;
    bool bLeanRightHeld = false;

    // ---- Aiming and the view
    bool CanAim() const;
    void UpdateSpread(float DeltaSeconds);
    void UpdateAimView(float DeltaSeconds);
    void UpdateScopeSway(float DeltaSeconds);
    void ApplyShellshockView();
    void AddViewKick(const UVornWeaponData& Weapon);
    void UpdateViewKick(float DeltaSeconds);
    // Turns the view by as much as an offset has changed since it was last applied.
    void ApplyViewOffset(const FVector2D& Offset, FVector2D& InOutApplied);

    float SpreadBloom = 0;
    double AimStartTime = -1;
    float BreathLeft = MaxBreathSeconds;
    bool bBreathSpent = false;
    double SwayWeight = 0;
    // Offsets of the view in degrees: X is yaw and Y pitch.
    FVector2D SwayApplied, ViewKick, DamagePunch, ViewKickApplied;
    float ViewKickCenterSpeed = DefaultKickReturnDegreesPerSecond;

    // ---- The kit
    void TakeClassWeapons(const FVornResolvedClass& Class);
    void CarryPanzerschreck();
    void RestoreSecondaryAfterRocket();
    void FillSlot(int32 SlotIndex);
    void ApplyAmmoPerks();
    void TopUpExtraAmmo();
    void SetPrimary(const FName& Id);
    // Into the slot where it belongs, without its rounds.
    void SetWeapon(const UVornWeaponData& Weapon);
    void ApplyKitSwitches();
    void ApplyClassSwitches();

    mutable FCachedSpec CachedSpecs[2];
    // The secondary that the panzerschreck has displaced.
    FName SavedSecondaryId;
    FName ExtraAmmoWeaponId;
    int32 ExtraAmmoCap = 0;
    double NextUseTime = 0;
    FTimerHandle WeaponChoiceTimer, MountedMGTimer;

    // ---- Reloading
    void StartSegmentedReload(const UVornWeaponData& Weapon);
    void LoadRounds(int32 AtMost);
    void FinishReload();
    void ReloadStep(int32 Rounds);
    void EndSegmentedReload();

    FTimerHandle ReloadTimer;
    bool bStopReloadRequested = false;

    // ---- Attacking: the owner's fire step, in platform time, and the server's judgement, in world time
    bool PrepareLocalShot(double Now);
    float GetMeleeInterval() const;
    bool IsPlausibleOrigin(const FVector& From) const;
    double GetRewindTime(double ViewTime) const;
    void StartMeleeSwing(const FVector& From, const FVector& Forward, double ViewTime);
    void ResolveMeleeSwing(const FVector& From, const FVector& Forward, double ViewTime);
    // The swing has begun; it is judged from where the eye is when it lands.
    void RunDelayedMelee(const FVector& Forward, double ViewTime);
    bool SpendFireBudget();
    void ResolveGunShot(const FVector& From, const FVector& Forward, double ViewTime);
    void FireRocket(const FVector& From, const FVector& Forward);

    double NextLocalFireTime = 0;
    double NextEmptyClickTime = 0;
    double NextShotTime = 0;
    double NextMeleeTime = 0;
    double FireBudget = 1;
    double LastServerShotTime = 0;

    // ---- Being hit
    float GetHitSlowFactor() const;

    double HitSlowStart = -100;
    float HitSlowDuration = 0;

    // ---- Looks
    void UpdateLook();
    void UpdateWeaponVisuals();
    void ApplyWeaponArt(const std::string& ArtName);
    void HandOverLeftHandGrip() const;
    void UpdateMagazines(bool bWeaponShown, bool bFirstPersonShown);
    void DropMagazine();
    void PlaceMagazine(UStaticMeshComponent& Magazine, const USkeletalMeshComponent& Holder, const FName& Socket,
                       bool bShown) const;

    bool bLookIsZombie = false;
    FName AppliedSkinId;
    std::string AppliedWeaponArt;
    // A break-action gun keeps its shells in the barrels rather than on the hand's bone.
    bool bMagazineOnWeapon = false;
    bool bMagazineDropped = false;
    // The weapon mesh's "LeftHand" socket, relative to the weapon; zero without either.
    FVector LeftHandOffset;
    double KnifeSwingUntil = 0;

    // ---- Sounds
    void UpdateBodySounds(float DeltaSeconds);
    void UpdateFootsteps(float DeltaSeconds);
    void UpdateHealthSounds();
    void CutAbandonedReloadSound();
    void PlayWeaponFireSound();
    // In the head of whoever looks through this character, and otherwise from the component.
    UAudioComponent* PlayOwnSound(const FName& Sound, const USceneComponent* Source) const;
    std::string GetWeaponSoundStem() const;

    double StepDistance = 0;
    double FallSpeedPeak = 0;
    bool bWasFalling = false;
    bool bWasOnMG = false;
    int32 LastHealth = -1;
    double NextPainTime = 0;
    double NextBreathTime = 0;
    double NextCasingTime = 0;
    TWeakObjectPtr<UAudioComponent> ReloadAudio;
    // When this machine first saw the running reload; -1 without one.
    double ReloadSoundStartTime = -1;
};

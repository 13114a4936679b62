#pragma once

#include "Animation/VornAnimAction.h"
#include "Combat/VornCombatTypes.h"
#include "Engine/Framework/Character.h"
#include "Engine/Input/InputAction.h"

class AVornPlayerController;
class AVornPlayerState;
class UCameraComponent;
class UStaticMeshComponent;
class UVornClimbComponent;
struct FVornWeaponSpec;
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
    void BeginWeaponSwitchDelay();
    // Defined with the pickups.
    void DropWeaponOnDeath(int32 SlotIndex);
    const FVornWeaponSpec& GetPrimaryStats() const;
    const FVornWeaponSpec& GetSecondaryStats() const;
    const FVornWeaponSpec& GetActiveWeaponStats() const;
    // Null on the mounted MG and unarmed.
    const UVornWeaponData* GetActiveWeaponData() const;
    static uint8 PrimaryIndexOf(const FName& Id);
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
    const UStaticMesh* GetWeaponMesh(const std::string& ArtName);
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
};

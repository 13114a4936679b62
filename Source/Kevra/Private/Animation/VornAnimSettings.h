#pragma once

#include "Engine/Core/Name.h"
#include "Engine/Core/Vector.h"

#include <unordered_map>

class FJson;

// Every tuning number of the figures' animation, in centimetres, degrees and seconds. The data asset
// /Game/Art/DA_Anim overrides those that it names.
struct UVornAnimSettings
{
    using FNameMap = std::unordered_map<FName, float>;

    static const UVornAnimSettings& Get();
    static UVornAnimSettings FromJson(const FJson& Json);

    float GetClipSpeed(const FName& Clip, float DefaultSpeed) const;
    float GetClipPhaseOffset(const FName& Clip) const;
    float GetFPRecoilScale(const FName& Weapon) const;

    // The ground speeds at which the locomotion clips play at rate 1. The legacy ones are for the single clips that
    // stand in for a missing set of four directions.
    float HunterWalkSpeed = 290;
    float HunterRunSpeed = 480;
    float HunterCrouchSpeed = 240;
    float ProneCrawlSpeed = 72;
    float ZombieWalkSpeed = 120;
    float ZombieRunSpeed = 480;
    float LegacyHunterWalkSpeed = 120;
    float LegacyZombieShuffleSpeed = 70;
    // By clip name. A speed counts when it is above 1; an offset is a share of the cycle.
    FNameMap ClipSpeed;
    FNameMap ClipPhaseOffset;

    // At this speed nothing of the idle pose is left.
    float IdleBlendSpeed = 60;
    float MinPlayRate = 0.6f;
    float MaxPlayRate = 1.5f;
    float DirectionTurnRate = 540;
    float LegacyLegYawMax = 70;
    float CrouchBlendSeconds = 0.18f;

    // How far the chest is turned from where the legs' clip has it to where the weapon hold wants it.
    float WeaponStabilize = 0.8f;
    // Each bone's share of the aim pitch.
    float AimPitchSpine01 = 0.2f;
    float AimPitchSpine02 = 0.25f;
    float AimPitchSpine03 = 0.3f;
    float AimPitchNeck = 0.1f;
    float AimPitchHead = 0.15f;
    float MaxAimPitch = 80;
    float ProneAimPitchScale = 0.5f;
    // Ignores a weapon's own prone idle clip.
    bool bGenericProne = true;
    float LeanSpineDegrees = 24;
    float LeanHeadCounter = 0.35f;
    float TPRecoilDegrees = 2.5f;
    float TPRecoilSeconds = 0.18f;
    float HitReactDegrees = 9;
    float HitReactSeconds = 0.35f;

    bool bTurnInPlace = true;
    float TurnStartDegrees = 60;
    float TurnSeconds = 0.32f;
    float TurnStepHeight = 7;

    float JumpStartSeconds = 0.22f;
    // The share of the take-off clip that is skipped: the character has already left the ground.
    float JumpStartFrom = 0.45f;
    float LandSeconds = 0.35f;
    float LandFullSpeed = 900;
    float LandMinWeight = 0.25f;

    // Foot placement. Heights are measured from the bottom of the capsule.
    bool bFootIK = true;
    float FootTraceUp = 50;
    float FootTraceDown = 55;
    float MaxPelvisDrop = 15;
    float OneFootPelvisDrop = 6;
    float MaxFootRaise = 45;
    float MaxFootAngle = 30;
    float FootInterpSpeed = 18;
    float RunningWeight = 0.35f;

    // While it is armed.
    bool bZombieUsesHunterAnims = true;
    // How far each zombie differs from the next, to either side.
    float ZombieRateJitter = 0.12f;
    float ZombieLeanJitter = 7;
    float ZombieHeadTiltJitter = 12;
    float ZombieArmJitter = 10;
    // How firmly the arms keep their idle pose over other clips.
    float ZombieArmReach = 0.7f;

    // First-person arms. The "AdsScale" values are what is left at full aim.
    FVector FPHipOffset{6, 0.5, -1.5};
    FVector FPCrouchOffset{0, 0, -0.6};
    FVector FPProneOffset{-1, 0, -2};
    float FPBobVertical = 0.55f;
    float FPBobLateral = 0.4f;
    float FPBobRoll = 0.9f;
    float FPBobAdsScale = 0.15f;
    // Degrees of sway for each degree a second that the view turns.
    float FPSwayYaw = 0.01f;
    float FPSwayPitch = 0.008f;
    float FPSwayMaxDegrees = 3.5f;
    float FPSwayInterp = 9;
    float FPSwayAdsScale = 0.15f;
    float FPLandDip = 2.2f;
    float FPRecoilPitch = 1.4f;
    float FPRecoilBack = 1;
    float FPRecoilRoll = 0.6f;
    float FPRecoilStiffness = 160;
    float FPRecoilDamping = 16;
    float FPRecoilAdsScale = 0.55f;
    // By the weapon's animation name.
    FNameMap FPRecoilScale;

    // Corpses
    float DeathBlendSeconds = 0.15f;
    float CorpseSeconds = 8;
    bool bRagdoll = true;
    float RagdollDelay = 0.3f;
    float RagdollPush = 120;
    float RagdollKeepVelocity = 0.7f;
    float RagdollMaxSpeed = 400;
    float RagdollMaxUpSpeed = 150;
    float RagdollMaxDepenetration = 100;
    float LimitSpine = 18;
    float LimitNeck = 30;
    float LimitShoulder = 70;
    float LimitElbow = 70;
    float LimitHip = 55;
    float LimitKnee = 65;
    float LimitAnkle = 25;
};

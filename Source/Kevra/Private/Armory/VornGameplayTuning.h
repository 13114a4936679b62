#pragma once

#include "Engine/Core/Types.h"

// Match-wide numbers, from /Game/Armory/DA_Gameplay; these defaults hold where it is missing or silent.
struct UVornGameplayTuning
{
    // Loaded on first use; never null.
    static const UVornGameplayTuning* Get();

    // A fall starts to hurt at the first height and kills at the second, in inches.
    float FallMinHeight = 256;
    float FallMaxHeight = 480;

    // Regeneration
    float RegenDelaySeconds = 5;
    float RegenFullSeconds = 0.5f;
    bool bRegenHunters = true;
    bool bRegenZombies = true;

    // Damage multipliers of the hit zones, for weapons without their own
    float HeadMul = 2;
    float NeckMul = 1;
    float UpperTorsoMul = 1;
    float LowerTorsoMul = 0.9f;
    float ArmsMul = 0.8f;
    float LegsMul = 0.8f;

    float KillcamDelaySeconds = 0.75f;

    // Movement
    float CrouchSpeedScale = 0.65f;
    float ProneSpeedScale = 0.25f;
    float AdsMoveScale = 0.6f;
    float BackpedalSpeedScale = 0.7f;
    float StrafeSpeedScale = 0.8f;
    float AirGravityScale = 0.8333f;

    // Being hit
    float BulletKnockback = 200;
    float HitSlowMaxTime = 0.4f;
    float HitSlowTimePerPoint = 0.004f;
    float HitSlowMinScale = 0.5f;

    // Melee, in centimetres and seconds
    float MeleeRange = 180;
    float MeleeWidth = 20;
    int32 MeleeDamage = 150;
    float MeleeInterval = 0.6f;
    float MeleeOriginSlack = 40;

    // Choosing a class
    bool bRequireClassToSpawn = true;
    bool bClassEachRound = true;
    float ClassAutoPickSeconds = 0;
};

/*
 * Supplies the match-wide tuning from a single data asset. The first call of Get runs LoadTuning,
 * which looks up the asset and has ReadTuning lay its JSON values over the struct's defaults.
 * Later calls hand out the same finished object, and without the asset that object is simply the
 * defaults.
 */
#include "Armory/VornGameplayTuning.h"

#include "Armory/VornAssetFields.h"
#include "Engine/Assets/DataAsset.h"
#include "Engine/Core/Log.h"

namespace
{
// Starts from a struct that already holds the defaults, so a key the asset leaves out keeps its
// default. A field added to UVornGameplayTuning needs its own line here, or the asset's value for
// it is ignored.
UVornGameplayTuning ReadTuning(const FJson& Json)
{
    UVornGameplayTuning Tuning;
    VORN_READ_FIELD(Json, Tuning, FallMinHeight);
    VORN_READ_FIELD(Json, Tuning, FallMaxHeight);
    VORN_READ_FIELD(Json, Tuning, RegenDelaySeconds);
    VORN_READ_FIELD(Json, Tuning, RegenFullSeconds);
    VORN_READ_FIELD(Json, Tuning, bRegenHunters);
    VORN_READ_FIELD(Json, Tuning, bRegenZombies);
    VORN_READ_FIELD(Json, Tuning, HeadMul);
    VORN_READ_FIELD(Json, Tuning, NeckMul);
    VORN_READ_FIELD(Json, Tuning, UpperTorsoMul);
    VORN_READ_FIELD(Json, Tuning, LowerTorsoMul);
    VORN_READ_FIELD(Json, Tuning, ArmsMul);
    VORN_READ_FIELD(Json, Tuning, LegsMul);
    VORN_READ_FIELD(Json, Tuning, KillcamDelaySeconds);
    VORN_READ_FIELD(Json, Tuning, CrouchSpeedScale);
    VORN_READ_FIELD(Json, Tuning, ProneSpeedScale);
    VORN_READ_FIELD(Json, Tuning, AdsMoveScale);
    VORN_READ_FIELD(Json, Tuning, BackpedalSpeedScale);
    VORN_READ_FIELD(Json, Tuning, StrafeSpeedScale);
    VORN_READ_FIELD(Json, Tuning, AirGravityScale);
    VORN_READ_FIELD(Json, Tuning, BulletKnockback);
    VORN_READ_FIELD(Json, Tuning, HitSlowMaxTime);
    VORN_READ_FIELD(Json, Tuning, HitSlowTimePerPoint);
    VORN_READ_FIELD(Json, Tuning, HitSlowMinScale);
    VORN_READ_FIELD(Json, Tuning, MeleeRange);
    VORN_READ_FIELD(Json, Tuning, MeleeWidth);
    VORN_READ_FIELD(Json, Tuning, MeleeDamage);
    VORN_READ_FIELD(Json, Tuning, MeleeInterval);
    VORN_READ_FIELD(Json, Tuning, MeleeOriginSlack);
    VORN_READ_FIELD(Json, Tuning, bRequireClassToSpawn);
    VORN_READ_FIELD(Json, Tuning, bClassEachRound);
    VORN_READ_FIELD(Json, Tuning, ClassAutoPickSeconds);
    return Tuning;
}

UVornGameplayTuning LoadTuning()
{
    const UDataAsset* Asset = LoadAsset<UDataAsset>("/Game/Armory/DA_Gameplay.DA_Gameplay");
    Log::Info("[gameplay] %s",
              Asset ? "waarden uit /Game/Armory/DA_Gameplay" : "DA_Gameplay ontbreekt, standaardwaarden");
    return Asset ? ReadTuning(Asset->Json) : UVornGameplayTuning();
}
} // namespace

const UVornGameplayTuning* UVornGameplayTuning::Get()
{
    // A function-local static is initialised once, even if several threads arrive together, so the
    // asset is read and logged a single time. Edits to the asset after that show only in a new
    // process.
    static const UVornGameplayTuning Tuning = LoadTuning();
    return &Tuning;
}

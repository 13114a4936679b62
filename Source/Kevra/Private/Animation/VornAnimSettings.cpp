/*
 * Builds the animation settings by laying the values of a data asset over the defaults in the
 * struct. A table pairs each JSON key with a pointer to the member it sets, and FromJson walks
 * that table, letting the member's type choose the matching Read overload. Get does this once, on
 * its first call, and hands out the same object from then on. The lookups at the end read the maps
 * by name and fall back to a default where a name has no entry.
 */
#include "Animation/VornAnimSettings.h"

#include "Engine/Assets/DataAsset.h"
#include "Engine/Core/Log.h"

#include <variant>

namespace
{
using FSettings = UVornAnimSettings;

// One overridable setting. The variant lets members of different types share one table. A setting
// of a new type needs both an alternative here and a Read overload, or the visit in FromJson does
// not compile.
struct FField
{
    const char* Key;
    std::variant<float FSettings::*, bool FSettings::*, FVector FSettings::*, FSettings::FNameMap FSettings::*> Member;
};

// The key is the member's own name turned into a string, so renaming a member also renames the key
// that the asset must use.
#define FIELD(Name) (FField{#Name, &FSettings::Name})
// Only members listed here can be overridden. A new setting that is not added compiles without
// complaint and keeps its default whatever the asset says.
constexpr FField Fields[] = {FIELD(HunterWalkSpeed),
                             FIELD(HunterRunSpeed),
                             FIELD(HunterCrouchSpeed),
                             FIELD(ProneCrawlSpeed),
                             FIELD(ZombieWalkSpeed),
                             FIELD(ZombieRunSpeed),
                             FIELD(LegacyHunterWalkSpeed),
                             FIELD(LegacyZombieShuffleSpeed),
                             FIELD(ClipSpeed),
                             FIELD(ClipPhaseOffset),
                             FIELD(IdleBlendSpeed),
                             FIELD(MinPlayRate),
                             FIELD(MaxPlayRate),
                             FIELD(DirectionTurnRate),
                             FIELD(LegacyLegYawMax),
                             FIELD(CrouchBlendSeconds),
                             FIELD(WeaponStabilize),
                             FIELD(AimPitchSpine01),
                             FIELD(AimPitchSpine02),
                             FIELD(AimPitchSpine03),
                             FIELD(AimPitchNeck),
                             FIELD(AimPitchHead),
                             FIELD(MaxAimPitch),
                             FIELD(ProneAimPitchScale),
                             FIELD(bGenericProne),
                             FIELD(LeanSpineDegrees),
                             FIELD(LeanHeadCounter),
                             FIELD(TPRecoilDegrees),
                             FIELD(TPRecoilSeconds),
                             FIELD(HitReactDegrees),
                             FIELD(HitReactSeconds),
                             FIELD(bTurnInPlace),
                             FIELD(TurnStartDegrees),
                             FIELD(TurnSeconds),
                             FIELD(TurnStepHeight),
                             FIELD(JumpStartSeconds),
                             FIELD(JumpStartFrom),
                             FIELD(LandSeconds),
                             FIELD(LandFullSpeed),
                             FIELD(LandMinWeight),
                             FIELD(bFootIK),
                             FIELD(FootTraceUp),
                             FIELD(FootTraceDown),
                             FIELD(MaxPelvisDrop),
                             FIELD(OneFootPelvisDrop),
                             FIELD(MaxFootRaise),
                             FIELD(MaxFootAngle),
                             FIELD(FootInterpSpeed),
                             FIELD(RunningWeight),
                             FIELD(bZombieUsesHunterAnims),
                             FIELD(ZombieRateJitter),
                             FIELD(ZombieLeanJitter),
                             FIELD(ZombieHeadTiltJitter),
                             FIELD(ZombieArmJitter),
                             FIELD(ZombieArmReach),
                             FIELD(FPHipOffset),
                             FIELD(FPCrouchOffset),
                             FIELD(FPProneOffset),
                             FIELD(FPBobVertical),
                             FIELD(FPBobLateral),
                             FIELD(FPBobRoll),
                             FIELD(FPBobAdsScale),
                             FIELD(FPSwayYaw),
                             FIELD(FPSwayPitch),
                             FIELD(FPSwayMaxDegrees),
                             FIELD(FPSwayInterp),
                             FIELD(FPSwayAdsScale),
                             FIELD(FPLandDip),
                             FIELD(FPRecoilPitch),
                             FIELD(FPRecoilBack),
                             FIELD(FPRecoilRoll),
                             FIELD(FPRecoilStiffness),
                             FIELD(FPRecoilDamping),
                             FIELD(FPRecoilAdsScale),
                             FIELD(FPRecoilScale),
                             FIELD(DeathBlendSeconds),
                             FIELD(CorpseSeconds),
                             FIELD(bRagdoll),
                             FIELD(RagdollDelay),
                             FIELD(RagdollPush),
                             FIELD(RagdollKeepVelocity),
                             FIELD(RagdollMaxSpeed),
                             FIELD(RagdollMaxUpSpeed),
                             FIELD(RagdollMaxDepenetration),
                             FIELD(LimitSpine),
                             FIELD(LimitNeck),
                             FIELD(LimitShoulder),
                             FIELD(LimitElbow),
                             FIELD(LimitHip),
                             FIELD(LimitKnee),
                             FIELD(LimitAnkle)};
#undef FIELD

// Value comes in holding the default, and goes out unchanged when the JSON holds no number. The
// other overloads follow the same rule.
void Read(const FJson& Json, float& Value)
{
    Value = Json.AsDouble().value_or(Value);
}

void Read(const FJson& Json, bool& bValue)
{
    bValue = Json.AsBool().value_or(bValue);
}

// The components are read by index and fall back one by one. If only the first and third hold
// numbers, say 8 and -2, the default hip offset of (6, 0.5, -1.5) becomes (8, 0.5, -2).
void Read(const FJson& Json, FVector& Value)
{
    for (int32 Axis = 0; Axis < 3; ++Axis)
        Value[Axis] = Json[Axis].AsDouble().value_or(Value[Axis]);
}

// Entries are merged into the map: a name already there is overwritten, others stay, and a value
// that is not a number is skipped without affecting the rest.
void Read(const FJson& Json, FSettings::FNameMap& Map)
{
    for (const auto& [Name, Value] : Json.GetMembers())
        if (const std::optional<double> Number = Value.AsDouble())
            Map[Name] = *Number;
}

// Looks the name up without inserting it, so that it works on a const map and a miss leaves no
// entry behind.
float ValueOr(const FSettings::FNameMap& Map, const FName& Name, float Default)
{
    const float* Value = FindValue(Map, Name);
    return Value ? *Value : Default;
}

// A missing asset is no error: the log tells which case applies, and the defaults are used.
FSettings Load()
{
    const UDataAsset* Asset = LoadAsset<UDataAsset>("/Game/Art/DA_Anim.DA_Anim");
    Log::Info("[anim] %s", Asset ? "waarden uit /Game/Art/DA_Anim" : "DA_Anim ontbreekt, standaardwaarden");
    return Asset ? FSettings::FromJson(Asset->Json) : FSettings();
}
} // namespace

const UVornAnimSettings& UVornAnimSettings::Get()
{
    // Loaded on the first call and kept until the program ends, so references to it can be held.
    // Changes to the asset after that call are not picked up.
    static const UVornAnimSettings Settings = Load();
    return Settings;
}

UVornAnimSettings UVornAnimSettings::FromJson(const FJson& Json)
{
    UVornAnimSettings Settings;
    // Settings starts out with its defaults, and each Read gets the member itself to overwrite, so
    // keys absent from the table are ignored.
    for (const FField& Field : Fields)
        std::visit([&](auto Member) { Read(Json[Field.Key], Settings.*Member); }, Field.Member);
    return Settings;
}

float UVornAnimSettings::GetClipSpeed(const FName& Clip, float DefaultSpeed) const
{
    // A missing name yields 0 and so fails the same test as an entry that is too small. An entry
    // of 350 is returned as it is, while 0.5 or no entry gives DefaultSpeed.
    const float Speed = ValueOr(ClipSpeed, Clip, 0);
    return Speed > 1 ? Speed : DefaultSpeed;
}

float UVornAnimSettings::GetClipPhaseOffset(const FName& Clip) const
{
    // Without an entry the clip is not shifted within the cycle.
    return ValueOr(ClipPhaseOffset, Clip, 0);
}

float UVornAnimSettings::GetFPRecoilScale(const FName& Weapon) const
{
    // The fallback is 1 rather than 0, since this is a factor: a weapon without an entry keeps its
    // recoil unscaled.
    return ValueOr(FPRecoilScale, Weapon, 1);
}

/*
 * Maps a bone name to a hit zone, and a zone to its damage multiplier. Both steps read a constant
 * table: the first is searched from the top, the second is indexed by the zone's value. A change
 * to EVornHitZone must therefore be matched in the rows of ZoneMultipliers.
 */
#include "Armory/VornArmory.h"
#include "Armory/VornGameplayTuning.h"
#include "Engine/Core/Invariant.h"
#include "Engine/Core/Text.h"
#include "Game/VornCharacter.h"

namespace
{
using enum EVornHitZone;

// The first row that matches decides.
// clang-format off
constexpr struct
{
    // Specific texts must stand above general ones. "lowerarm_l" also contains "arm" and would
    // count as an upper arm if that row came first.
    bool (*Matches)(std::string_view Bone, std::string_view Text);
    std::string_view Text;
    EVornHitZone Zone;
} BoneRules[] = {
    {Str::StartsWith, "head", Head},
    {Str::StartsWith, "neck", Neck},
    {Str::StartsWith, "hand", Hand}, {Str::Contains, "finger", Hand}, {Str::Contains, "weapon", Hand},
    {Str::StartsWith, "thumb", Hand}, {Str::StartsWith, "index", Hand}, {Str::StartsWith, "middle", Hand},
    {Str::StartsWith, "ring", Hand}, {Str::StartsWith, "pinky", Hand},
    {Str::StartsWith, "lowerarm", LowerArm}, {Str::Contains, "forearm", LowerArm},
    {Str::Contains, "arm", UpperArm},
    {Str::StartsWith, "foot", Foot}, {Str::StartsWith, "ball", Foot}, {Str::Contains, "toe", Foot},
    {Str::StartsWith, "calf", LowerLeg}, {Str::Contains, "shin", LowerLeg},
    {Str::StartsWith, "thigh", UpperLeg}, {Str::Contains, "leg", UpperLeg},
    {Str::StartsWith, "pelvis", LowerTorso}, {Str::Equals, "spine_01", LowerTorso}, {Str::StartsWith, "root", LowerTorso},
};
// clang-format on

// In the order of EVornHitZone.
constexpr struct
{
    // Pointers to members, so a row names a field without an object; GetZoneMultiplier applies
    // them. A weapon has a field for each zone, while the match shares one among the arm rows and
    // one among the leg rows.
    float FVornWeaponStats::*OfWeapon;
    float UVornGameplayTuning::*OfMatch;
} ZoneMultipliers[] = {
    {&FVornWeaponStats::LocHead, &UVornGameplayTuning::HeadMul},
    {&FVornWeaponStats::LocNeck, &UVornGameplayTuning::NeckMul},
    {&FVornWeaponStats::LocTorsoUpper, &UVornGameplayTuning::UpperTorsoMul},
    {&FVornWeaponStats::LocTorsoLower, &UVornGameplayTuning::LowerTorsoMul},
    {&FVornWeaponStats::LocArmUpper, &UVornGameplayTuning::ArmsMul},
    {&FVornWeaponStats::LocArmLower, &UVornGameplayTuning::ArmsMul},
    {&FVornWeaponStats::LocHand, &UVornGameplayTuning::ArmsMul},
    {&FVornWeaponStats::LocLegUpper, &UVornGameplayTuning::LegsMul},
    {&FVornWeaponStats::LocLegLower, &UVornGameplayTuning::LegsMul},
    {&FVornWeaponStats::LocFoot, &UVornGameplayTuning::LegsMul},
};
} // namespace

EVornHitZone AVornCharacter::GetHitZone(const FName& BoneName)
{
    for (const auto& Rule : BoneRules)
        if (Rule.Matches(BoneName.ToString(), Rule.Text))
            return Rule.Zone;
    // Bones that no row matches, such as "spine_02" or "clavicle_l", count as the upper torso.
    return UpperTorso;
}

float AVornCharacter::GetZoneMultiplier(EVornHitZone Zone, const UVornWeaponData* Weapon)
{
    const auto Index = static_cast<size_t>(Zone);
    // A value past the table would read beyond its end, so it gets the upper torso's multiplier of
    // the match.
    if (!INVARIANT(Index < std::size(ZoneMultipliers)))
        return UVornGameplayTuning::Get()->UpperTorsoMul;
    const auto& Row = ZoneMultipliers[Index];
    // A negative value on the weapon means that it sets none, and the match's value applies, as it
    // does without a weapon. Zero is a real setting: the hit then counts for nothing in that zone.
    return Weapon && Weapon->Stats.*Row.OfWeapon >= 0 ? Weapon->Stats.*Row.OfWeapon
                                                      : UVornGameplayTuning::Get()->*Row.OfMatch;
}

/*
 * Builds an armory from the JSON of its data asset. FromJson walks the top-level arrays through
 * ReadObjects, which calls one reader function for each element, and these readers fill a
 * default-constructed struct field by field. Bad input is never reported: a wrong element is left
 * out and a wrong field keeps its default. The loadout rules come last, because their blacklist
 * changes weapons that must have been read by then.
 */
#include "Armory/VornArmory.h"

#include "Armory/VornAssetFields.h"

namespace
{
// In the order of EVornWeaponCategory.
const FName CategoryNames[] = {"Bolt", "Rifle", "SMG", "Shotgun", "MG", "Special", "Pistol"};

// Elements that are not objects are left out, and the others close up in their order. An index
// into the result can therefore differ from the index in the asset: of an object, a number and an
// object, the third element becomes entry 1.
template <typename T>
std::vector<T> ReadObjects(const FJson& Array, T (*ReadOne)(const FJson&))
{
    std::vector<T> Objects;
    for (const FJson& Element : Array.GetElements())
    {
        if (Element.IsObject())
            Objects.push_back(ReadOne(Element));
    }
    return Objects;
}

std::vector<FName> ReadNames(const FJson& Array)
{
    std::vector<FName> Names;
    for (const FJson& Element : Array.GetElements())
    {
        // As in ReadObjects, an unsuitable element is dropped and leaves no empty name behind,
        // which could otherwise match an entry without an id.
        if (const std::optional<std::string> Text = Element.AsString())
            Names.emplace_back(*Text);
    }
    return Names;
}

// VORN_READ_FIELD makes the JSON key from the member's name, so renaming a member here and in
// FVornWeaponStats also changes the key that the asset must use. A key that no longer matches
// raises no error; the stat just keeps its default. A new stat needs its own line here to be
// loaded.
FVornWeaponStats ReadStats(const FJson& Json)
{
    FVornWeaponStats Stats;
    VORN_READ_FIELD(Json, Stats, Damage);
    VORN_READ_FIELD(Json, Stats, MinDamage);
    VORN_READ_FIELD(Json, Stats, MaxDamageRange);
    VORN_READ_FIELD(Json, Stats, MinDamageRange);
    VORN_READ_FIELD(Json, Stats, Pellets);
    VORN_READ_FIELD(Json, Stats, DamageScale);
    VORN_READ_FIELD(Json, Stats, FireTime);
    VORN_READ_FIELD(Json, Stats, RechamberTime);
    VORN_READ_FIELD(Json, Stats, bSemiAuto);
    VORN_READ_FIELD(Json, Stats, bBoltAction);
    VORN_READ_FIELD(Json, Stats, ClipSize);
    VORN_READ_FIELD(Json, Stats, MaxAmmo);
    VORN_READ_FIELD(Json, Stats, MoveSpeedScale);
    VORN_READ_FIELD(Json, Stats, ReloadTime);
    VORN_READ_FIELD(Json, Stats, ReloadPartialTime);
    VORN_READ_FIELD(Json, Stats, bNoPartialReload);
    VORN_READ_FIELD(Json, Stats, bSegmentedReload);
    VORN_READ_FIELD(Json, Stats, ReloadStartTime);
    VORN_READ_FIELD(Json, Stats, ReloadEndTime);
    VORN_READ_FIELD(Json, Stats, ReloadAmmoAdd);
    VORN_READ_FIELD(Json, Stats, ReloadStartAdd);
    VORN_READ_FIELD(Json, Stats, MeleeDamage);
    VORN_READ_FIELD(Json, Stats, MeleeTime);
    VORN_READ_FIELD(Json, Stats, MeleeDelay);
    VORN_READ_FIELD(Json, Stats, SpreadDegrees);
    VORN_READ_FIELD(Json, Stats, HipSpreadMax);
    VORN_READ_FIELD(Json, Stats, HipSpreadDuckedMin);
    VORN_READ_FIELD(Json, Stats, HipSpreadProneMin);
    VORN_READ_FIELD(Json, Stats, HipSpreadDuckedMax);
    VORN_READ_FIELD(Json, Stats, HipSpreadProneMax);
    VORN_READ_FIELD(Json, Stats, HipSpreadFireAdd);
    VORN_READ_FIELD(Json, Stats, HipSpreadMoveAdd);
    VORN_READ_FIELD(Json, Stats, HipSpreadDecay);
    VORN_READ_FIELD(Json, Stats, HipSpreadDuckedDecay);
    VORN_READ_FIELD(Json, Stats, HipSpreadProneDecay);
    VORN_READ_FIELD(Json, Stats, AdsSpread);
    VORN_READ_FIELD(Json, Stats, AdsZoomFov);
    VORN_READ_FIELD(Json, Stats, AdsTransIn);
    VORN_READ_FIELD(Json, Stats, AdsTransOut);
    VORN_READ_FIELD(Json, Stats, bScopeOverlay);
    VORN_READ_FIELD(Json, Stats, ScopeReticle);
    VORN_READ_FIELD(Json, Stats, HipViewKickPitch);
    VORN_READ_FIELD(Json, Stats, HipViewKickYaw);
    VORN_READ_FIELD(Json, Stats, AdsViewKickPitch);
    VORN_READ_FIELD(Json, Stats, AdsViewKickYaw);
    VORN_READ_FIELD(Json, Stats, HipViewKickCenterSpeed);
    VORN_READ_FIELD(Json, Stats, AdsViewKickCenterSpeed);
    VORN_READ_FIELD(Json, Stats, LocHead);
    VORN_READ_FIELD(Json, Stats, LocNeck);
    VORN_READ_FIELD(Json, Stats, LocTorsoUpper);
    VORN_READ_FIELD(Json, Stats, LocTorsoLower);
    VORN_READ_FIELD(Json, Stats, LocArmUpper);
    VORN_READ_FIELD(Json, Stats, LocArmLower);
    VORN_READ_FIELD(Json, Stats, LocHand);
    VORN_READ_FIELD(Json, Stats, LocLegUpper);
    VORN_READ_FIELD(Json, Stats, LocLegLower);
    VORN_READ_FIELD(Json, Stats, LocFoot);
    return Stats;
}

// Neither a missing nor a repeated id is rejected here; of two weapons with one id, both stay in
// the list and FindWeapon returns the first.
UVornWeaponData ReadWeapon(const FJson& Json)
{
    UVornWeaponData Weapon;
    VORN_READ_FIELD(Json, Weapon, Id);
    VORN_READ_FIELD(Json, Weapon, DisplayName);
    VORN_READ_FIELD(Json, Weapon, UnlockRank);
    VORN_READ_FIELD(Json, Weapon, SortOrder);
    VORN_READ_FIELD(Json, Weapon, Mesh);
    VORN_READ_FIELD(Json, Weapon, bClassSelectable);
    VORN_READ_FIELD(Json, Weapon, bAllowInOverkill);
    Weapon.Stats = ReadStats(Json["Stats"]);
    // The position in CategoryNames is the enum's value: "Shotgun" is at 3 and becomes
    // EVornWeaponCategory(3), so names and enum must change together. A missing or unknown name
    // gives a negative index and leaves the default, SMG.
    if (const int32 Category = IndexOf(CategoryNames, FName(Json["Category"].AsString().value_or(""))); Category >= 0)
        Weapon.Category = EVornWeaponCategory(Category);
    return Weapon;
}

UVornPerkData ReadPerk(const FJson& Json)
{
    UVornPerkData Perk;
    VORN_READ_FIELD(Json, Perk, Id);
    VORN_READ_FIELD(Json, Perk, DisplayName);
    VORN_READ_FIELD(Json, Perk, Description);
    VORN_READ_FIELD(Json, Perk, UnlockRank);
    VORN_READ_FIELD(Json, Perk, bLater);
    for (const auto& [Name, Value] : Json["Tunables"].GetMembers())
    {
        // A tunable that is not a number is left out and not stored as 0, so GetTunable still
        // falls back to its caller's default.
        if (const std::optional<double> Number = Value.AsDouble())
            Perk.Tunables[Name] = float(*Number);
    }
    return Perk;
}

FVornClassDef ReadClass(const FJson& Json)
{
    FVornClassDef Class;
    VORN_READ_FIELD(Json, Class, Name);
    VORN_READ_FIELD(Json, Class, Primary);
    VORN_READ_FIELD(Json, Class, Secondary);
    VORN_READ_FIELD(Json, Class, Character);
    VORN_READ_FIELD(Json, Class, Perk);
    VORN_READ_FIELD(Json, Class, Hat);
    // A rank index counted from 0, which ListClasses shows as a level by adding 1; the UnlockRank
    // of weapons and perks counts from 1.
    VORN_READ_FIELD(Json, Class, UnlockRank);
    return Class;
}

UVornLoadoutConfig ReadLoadoutConfig(const FJson& Json)
{
    UVornLoadoutConfig Config;
    VORN_READ_FIELD(Json, Config, CustomBaseSlots);
    VORN_READ_FIELD(Json, Config, CustomSlotsPerPrestige);
    // Taken as it stands, even above MaxCustomClasses: a 12 is stored here, and
    // GetCustomClassSlots holds the result to 8.
    VORN_READ_FIELD(Json, Config, CustomMaxSlots);
    VORN_READ_FIELD(Json, Config, CustomUnlockRank);
    VORN_READ_FIELD(Json, Config, NameMaxLength);
    VORN_READ_FIELD(Json, Config, OverkillMinPlayers);
    // The entry's position becomes the class's slot number in ListClasses, so an element that is
    // skipped moves the later classes down by one slot.
    Config.StockClasses = ReadObjects(Json["StockClasses"], ReadClass);
    Config.OverkillBlacklist = ReadNames(Json["OverkillBlacklist"]);
    Config.Characters = ReadNames(Json["Characters"]);
    return Config;
}
} // namespace

UVornArmory UVornArmory::FromJson(const FJson& Json)
{
    UVornArmory Armory;
    Armory.Weapons = ReadObjects(Json["Weapons"], ReadWeapon);
    Armory.Perks = ReadObjects(Json["Perks"], ReadPerk);
    // Without this object Loadouts stays empty, which is not the same as a config of defaults:
    // GetLoadoutConfig then gives null and no custom slots open. The weapons keep the
    // bAllowInOverkill that they were read with.
    if (!Json["Loadouts"].IsObject())
        return Armory;

    Armory.Loadouts = ReadLoadoutConfig(Json["Loadouts"]);
    for (UVornWeaponData& Weapon : Armory.Weapons)
        Weapon.bAllowInOverkill &= !Contains(Armory.Loadouts->OverkillBlacklist, Weapon.Id);
    return Armory;
}

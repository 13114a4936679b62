/*
 * Turns a chosen slot into the weapons, perk and skin that a player gets, and holds the gates that
 * decide it. ResolveClass first tries the stock classes and then the player's custom ones. A
 * custom class passes through GateCustomClass, which checks each part against level, rank and the
 * blacklist and swaps in the fallback class's weapon where one is refused. The blacklist is shared
 * by the whole process, so SetBlacklist affects each later check. The rest converts between slots
 * and class ids and describes skins and weapons for display.
 */
#include "Armory/VornLoadouts.h"

#include "Engine/Assets/Mesh.h"
#include "Engine/Core/Scalar.h"
#include "Engine/Core/Text.h"

#include <algorithm>

namespace
{
// A weapon kept through a prestige opens again together with the custom classes.
constexpr int32 KeptWeaponLevel = 3;

std::vector<FName> VornBlacklist;

// Replaces an unknown skin without setting bFellBack, so a changed look alone is not reported as a
// refusal.
FName ValidSkinOrDefault(const FName& Id)
{
    return IsValidSkinId(Id) ? Id : FName("default");
}

FVornResolvedClass AsItStands(const FVornClassDef& Class, bool bFellBack = false)
{
    return {Class.Name, Class.Primary, Class.Secondary, Class.Perk, ValidSkinOrDefault(Class.Character), bFellBack};
}

// Null means no armory config, or a slot that is not a configured stock class; ResolveClass then
// goes on to treat the slot as a custom one. The pointer leads into the config itself.
const FVornClassDef* FindStockClass(int32 Slot)
{
    const UVornLoadoutConfig* Config = UVornArmory::GetLoadoutConfig();
    const bool bExists = Config && Slot < VornLoadouts::StockSlotCount && IsValidIndex(Config->StockClasses, Slot);
    return bExists ? &Config->StockClasses[Slot] : nullptr;
}

// Returns a copy, so that a class can still be given when the config is missing or has no entry at
// DefaultSlot.
FVornClassDef GetFallbackClass()
{
    const FVornClassDef* Stock = FindStockClass(VornLoadouts::DefaultSlot);
    return Stock ? *Stock : FVornClassDef{.Name = "Light Gunner"};
}

FVornResolvedClass GateCustomClass(const FVornClassDef& Class, int32 RankIndex, int32 Level,
                                   std::span<const FName> KeptWeapons)
{
    FVornResolvedClass Result = AsItStands(Class);
    if (!IsPerkAllowed(Class.Perk, RankIndex))
        Result.Perk = NAME_None;

    // Taken from the perk that passed the gate, not from the one asked for. If overkill was
    // refused, a rifle as secondary is refused along with it, so the perk has to be settled before
    // the weapons.
    const bool bOverkill = Result.Perk == "overkill";
    if (!IsWeaponAllowed(Class.Primary, false, Level, bOverkill, KeptWeapons))
        Result.Primary = GetFallbackClass().Primary;
    if (!IsWeaponAllowed(Class.Secondary, true, Level, bOverkill, KeptWeapons))
        Result.Secondary = GetFallbackClass().Secondary;

    // Compares the outcome with the request: a refused weapon that happens to equal the fallback's
    // own does not count as a fallback.
    Result.bFellBack =
        Result.Perk != Class.Perk || Result.Primary != Class.Primary || Result.Secondary != Class.Secondary;
    return Result;
}
} // namespace

void SetBlacklist(std::vector<FName> Ids)
{
    VornBlacklist = std::move(Ids);
}

bool IsBlacklisted(const FName& Id)
{
    return Contains(VornBlacklist, Id);
}

// UnlockRank counts from 1 and Level from 0: a weapon with UnlockRank 10 opens at Level 9, or
// already at Level 3 if it was kept.
bool IsWeaponUnlocked(const UVornWeaponData& Weapon, int32 Level, std::span<const FName> KeptWeapons)
{
    return Level + 1 >= Weapon.UnlockRank || (Level >= KeptWeaponLevel && Contains(KeptWeapons, Weapon.Id));
}

bool IsWeaponAllowed(const FName& Id, bool bSecondary, int32 Level, bool bOverkill, std::span<const FName> KeptWeapons)
{
    if (IsBlacklisted(Id))
        return false;
    // The knife is accepted as a secondary before the armory lookup, so it needs neither weapon
    // data nor a level. The blacklist check above still applies to it.
    if (bSecondary && Id == "knife")
        return true;

    const UVornWeaponData* Weapon = UVornArmory::FindWeapon(Id);
    if (!Weapon || !Weapon->bClassSelectable || !IsWeaponUnlocked(*Weapon, Level, KeptWeapons))
        return false;

    // Pistols are never primaries. A secondary is a pistol, or with overkill another weapon whose
    // data allows it.
    const bool bPistol = Weapon->Category == EVornWeaponCategory::Pistol;
    return bSecondary ? bPistol || (bOverkill && Weapon->bAllowInOverkill) : !bPistol;
}

bool IsPerkAllowed(const FName& Id, int32 RankIndex)
{
    // An empty perk slot is a valid choice, and it is also what GateCustomClass leaves after a
    // refusal.
    if (Id.IsNone())
        return true;
    const UVornPerkData* Perk = UVornArmory::FindPerk(Id);
    return Perk && !Perk->bLater && !IsBlacklisted(Id) && RankIndex + 1 >= Perk->UnlockRank;
}

bool IsValidSkinId(const FName& Id)
{
    return !Id.IsNone() && Contains(VornLoadouts::SkinIds(), Id);
}

namespace VornLoadouts
{
// Stock ids count from 1 and custom ids from 0, so "stock:3" gives slot 2 and "custom:2" gives 5 +
// 2 = 7. A missing colon, a number that does not parse, an unknown kind or a number out of range
// gives Default.
int32 ClassIdToSlot(std::string_view ClassId, int32 Default)
{
    const size_t Colon = ClassId.find(':');
    if (Colon == ClassId.npos || !Str::IsNumeric(ClassId.substr(Colon + 1)))
        return Default;

    const std::string_view Kind = ClassId.substr(0, Colon);
    const int32 Number = Str::ToInt(ClassId.substr(Colon + 1));
    if (Str::Equals(Kind, "stock") && Number >= 1 && Number <= StockSlotCount)
        return Number - 1;
    if (Str::Equals(Kind, "custom") && Number >= 0 && Number < CustomSlotCount)
        return StockSlotCount + Number;
    return Default;
}

std::string SlotToClassId(int32 Slot)
{
    if (Slot >= 0 && Slot < StockSlotCount)
        return Printf("stock:%d", Slot + 1);
    // A slot outside the range is clamped to the custom ones: -1 becomes "custom:0" and 20 becomes
    // "custom:7".
    return Printf("custom:%d", std::clamp(Slot, StockSlotCount, SlotCount - 1) - StockSlotCount);
}

std::vector<FVornClassDef> WithDefaultCustomClasses(std::vector<FVornClassDef> Classes)
{
    // Only adds at the end; a list that is already longer than CustomSlotCount is returned uncut.
    while (Num(Classes) < CustomSlotCount)
        Classes.push_back({.Name = Printf("Custom %d", Num(Classes) + 1)});
    return Classes;
}

FVornResolvedClass ResolveClass(int32 Slot, const std::vector<FVornClassDef>& CustomClasses, int32 RankIndex,
                                int32 Prestige, bool bNoGating, int32 WeaponLevel, std::span<const FName> KeptWeapons)
{
    // A stock class is accepted or refused as a whole, since its parts are not gated one by one.
    // Its UnlockRank is compared with RankIndex directly, without the + 1 used for weapons and
    // perks.
    if (const FVornClassDef* Stock = FindStockClass(Slot))
        return bNoGating || RankIndex >= Stock->UnlockRank ? AsItStands(*Stock) : AsItStands(GetFallbackClass(), true);

    // Widened before the subtraction, because a very low Slot would overflow int32. A stock slot
    // with no configured class ends up negative here and gets the fallback class.
    const int64 Index = int64(Slot) - StockSlotCount;
    if (Index >= CustomSlotCount || !IsValidIndex(CustomClasses, Index))
        return AsItStands(GetFallbackClass());
    if (bNoGating)
        return AsItStands(CustomClasses[Index]);
    if (Index >= UVornArmory::GetCustomClassSlots(RankIndex, Prestige))
        return AsItStands(GetFallbackClass(), true);
    return GateCustomClass(CustomClasses[Index], RankIndex, WeaponLevel >= 0 ? WeaponLevel : RankIndex, KeptWeapons);
}

const std::vector<FName>& SkinIds()
{
    static const std::vector<FName> DefaultOnly = {"default"};
    const UVornLoadoutConfig* Config = UVornArmory::GetLoadoutConfig();
    // Both branches are existing const vectors, so the returned reference never binds to a
    // temporary.
    return Config && !Config->Characters.empty() ? Config->Characters : DefaultOnly;
}

std::string SkinFolderName(const FName& Id)
{
    // Besides marking the standard hunter, this keeps out an id without text, for which substr(1)
    // below would throw.
    if (Id.IsNone() || Id == "default")
        return {};
    const std::string& Text = Id.ToString();
    return Str::ToUpper(Text.substr(0, 1)) + Str::ToLower(Text.substr(1));
}

std::string SkinDisplayName(const FName& Id)
{
    const std::string Folder = SkinFolderName(Id);
    return Folder.empty() ? "Hunter" : Folder;
}

FVornWeaponCard GetWeaponCard(const UVornWeaponData& Weapon)
{
    const FVornWeaponStats& Stats = Weapon.Stats;
    // Rechambering counts towards the pace: 0.3 s to fire and 1.2 s to rechamber make 1.5 s a
    // shot, or 40 rounds per minute. A sum of zero gives 0 instead of a division by zero.
    const float SecondsPerShot = Stats.FireTime + Stats.RechamberTime;
    const std::string MeshPath = Printf("/Game/Art/Weapons/SM_%s.SM_%s", Weapon.Mesh, Weapon.Mesh);
    return {.Id = Weapon.Id,
            .DisplayName = Weapon.DisplayName,
            .Category = Weapon.Category,
            .UnlockRank = Weapon.UnlockRank,
            .bHasMesh = !Weapon.Mesh.empty() && LoadAsset<UStaticMesh>(MeshPath),
            .Damage = Stats.Damage,
            .Pellets = Stats.Pellets,
            .RoundsPerMinute = SecondsPerShot > 0 ? FMath::RoundToInt(60 / SecondsPerShot) : 0,
            .RangeMetres = FMath::RoundToInt(Stats.MaxDamageRange / 100),
            .ClipSize = Stats.ClipSize,
            .MaxAmmo = Stats.MaxAmmo,
            .MoveSpeedScale = Stats.MoveSpeedScale,
            .bScopeOverlay = Stats.bScopeOverlay};
}
} // namespace VornLoadouts

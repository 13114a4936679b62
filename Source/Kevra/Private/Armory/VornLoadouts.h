#pragma once

#include "Armory/VornArmory.h"

#include <span>

// An account's classes, as the backend sends them.
struct FVornLoadoutSet
{
    // Eight, once parsed.
    std::vector<FVornClassDef> CustomClasses;
    int32 Selected = 1;
    // The stock slots whose secondary is replaced by the knife.
    std::vector<int32> StockKnife;
    bool bHasBlacklist = false;
    std::vector<FName> Blacklist;
    bool bHasKeptWeapons = false;
    std::vector<FName> KeptWeapons;
    int32 KeptWeaponsLeft = 0;
};

// What a player really gets for the class that he chose.
struct FVornResolvedClass
{
    std::string Name;
    FName Primary;
    FName Secondary;
    FName Perk;
    FName Skin = "default";
    // Rank, prestige or the blacklist refused something.
    bool bFellBack = false;
};

// Fails, leaving Out alone, only when Json is no object. Malformed keys are skipped one by one.
bool ParseLoadouts(const FJson& Json, FVornLoadoutSet& Out);

// The weapon and perk ids that the backend has disabled, for the whole process.
void SetBlacklist(std::vector<FName> Ids);
bool IsBlacklisted(const FName& Id);

// The level gate alone. Level counts from 0 within the current prestige.
bool IsWeaponUnlocked(const UVornWeaponData& Weapon, int32 Level, std::span<const FName> KeptWeapons = {});
bool IsWeaponAllowed(const FName& Id, bool bSecondary, int32 Level, bool bOverkill,
                     std::span<const FName> KeptWeapons = {});
bool IsPerkAllowed(const FName& Id, int32 RankIndex);
bool IsValidSkinId(const FName& Id);

// Slots 0 to 4 are the stock classes "stock:1" to "stock:5"; slots 5 to 12 are "custom:0" to "custom:7".
namespace VornLoadouts
{
constexpr int32 StockSlotCount = 5;
constexpr int32 CustomSlotCount = UVornLoadoutConfig::MaxCustomClasses;
constexpr int32 SlotCount = StockSlotCount + CustomSlotCount;
// Also the class that stands in for whatever is refused.
constexpr int32 DefaultSlot = 1;

int32 ClassIdToSlot(std::string_view ClassId, int32 Default);
std::string SlotToClassId(int32 Slot);
// Fills the list up to eight with classes named "Custom 1" to "Custom 8" by their places.
std::vector<FVornClassDef> WithDefaultCustomClasses(std::vector<FVornClassDef> Classes = {});

// bNoGating is for bots. A negative WeaponLevel gates the weapons by RankIndex too.
FVornResolvedClass ResolveClass(int32 Slot, const std::vector<FVornClassDef>& CustomClasses, int32 RankIndex,
                                int32 Prestige, bool bNoGating = false, int32 WeaponLevel = -1,
                                std::span<const FName> KeptWeapons = {});

const std::vector<FName>& SkinIds();
// Empty for the standard hunter.
std::string SkinFolderName(const FName& Id);
std::string SkinDisplayName(const FName& Id);

FVornWeaponCard GetWeaponCard(const UVornWeaponData& Weapon);

// VornLoadouts.json in the saved folder. Loading always gives eight classes; without a usable file they are the
// default ones, and the selection and the knives stay as they were.
void LoadLocalFile(std::vector<FVornClassDef>& CustomClasses, int32& Selected, std::vector<int32>& StockKnife);
// A failure is logged and leaves the old file whole.
bool SaveLocalFile(const std::vector<FVornClassDef>& CustomClasses, int32 Selected,
                   const std::vector<int32>& StockKnife);
// The members that the local file and the backend both store of a class.
FJson ClassToJson(const FVornClassDef& Class);
} // namespace VornLoadouts

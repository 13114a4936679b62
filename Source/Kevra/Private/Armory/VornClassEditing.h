#pragma once

#include "Armory/VornLoadouts.h"

// One class slot as its player sees it.
struct FVornClassEntry
{
    int32 Slot = 0;
    FVornClassDef Def;
    bool bLocked = false;
    // What opens a locked slot: a level counted from 1 and, for the later custom slots, a prestige.
    int32 UnlockLevel = 0;
    int32 PrestigeNeeded = 0;
    bool bCustom = false;
};

// How far a player has come, which decides what he may put in a class.
struct FVornClassProgress
{
    int32 Level = 0;
    int32 Prestige = 0;
    int32 RankIndex = 0;
    std::vector<FName> KeptWeapons;
};

// The rules of the class editor. They run on the client; the server gates the class again at every spawn.
namespace VornLoadouts
{
// What the name box takes. The armory may allow less.
constexpr int32 MaxTypedNameLength = 19;

// The stock classes and the eight custom slots; none without an armory.
std::vector<FVornClassEntry> ListClasses(const std::vector<FVornClassDef>& CustomClasses,
                                         const FVornClassProgress& Progress);
const FVornClassEntry* FindClass(const std::vector<FVornClassEntry>& Classes, int32 Slot);

// The class as it is to be stored, or nothing and the reason.
std::optional<FVornClassDef> CheckCustomClass(int32 Slot, FVornClassDef Class, const FVornClassProgress& Progress,
                                              std::string& OutError);
// What the name box keeps of a text.
std::string FilterTypedName(std::string_view Text);

bool CanUseWeapon(const FName& Id, const FVornClassProgress& Progress);
bool HasOverkill(const FVornClassDef& Class);
// What the editor offers, locked ones included, in the order of its keys.
std::vector<FVornWeaponCard> GetPrimaryChoices(EVornWeaponCategory Category);
std::vector<FVornWeaponCard> GetSecondaryChoices(bool bOverkill);
std::vector<const UVornPerkData*> GetPerkChoices();
} // namespace VornLoadouts

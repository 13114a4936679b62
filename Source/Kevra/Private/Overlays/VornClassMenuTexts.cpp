/*
 * Turns the ids, ranks and categories of a class into the words the menu shows. Lookups fall back
 * rather than fail: an unknown weapon shows its id, an unknown perk reads as "None" and an invalid
 * skin id is replaced by the default one.
 */
#include "Overlays/VornClassMenuTexts.h"

#include "Backend/VornRank.h"
#include "Engine/Core/Text.h"

namespace VornClassMenu
{
namespace
{
// Kept out of PrimaryCategories, so it is not offered as a primary. GetCategory returns it for any
// id missing from that table.
constexpr FCategory Pistols{EVornWeaponCategory::Pistol, "Pistols", ""};

constexpr struct
{
    const char* Folder;
    const char* Description;
} Skins[] = {
    {"American", "US Army rifleman, 1944."},
    {"British", "British infantryman, 1944. Brodie helmet and battledress."},
    {"German", "German infantryman, 1943-44."},
    {"General", "US Army general, 1944. Short Ike jacket."},
    {"Russian", "Red Army rifleman, 1943-44."},
};

FName ValidSkin(const FName& Id)
{
    return IsValidSkinId(Id) ? Id : "default";
}
} // namespace

const FCategory& GetCategory(EVornWeaponCategory Id)
{
    for (const FCategory& Category : PrimaryCategories)
        if (Category.Id == Id)
            return Category;
    return Pistols;
}

std::string CategoryTitle(EVornWeaponCategory Id)
{
    return GetCategory(Id).Title;
}

std::string WeaponLabel(const FName& Id)
{
    const UVornWeaponData* Weapon = UVornArmory::FindWeapon(Id);
    return Weapon ? Weapon->DisplayName : Id.ToString();
}

std::string PerkLabel(const FName& Id)
{
    return FindPerkChoice(Id).DisplayName;
}

std::string SkinLabel(const FName& Id)
{
    return VornLoadouts::SkinDisplayName(ValidSkin(Id));
}

std::string SkinDescription(const FName& Id)
{
    // Matched by folder name, not by id. A skin whose folder is not in the table gets the standard
    // text.
    for (const auto& Skin : Skins)
        if (Str::Equals(Skin.Folder, VornLoadouts::SkinFolderName(ValidSkin(Id))))
            return Skin.Description;
    return "The standard hunter uniform.";
}

std::string HatLabel(const FName& Id)
{
    return Id.ToString();
}

std::string UnlockText(int32 Rank)
{
    // Subtracting 1 first keeps the last level in its own prestige. If LevelCount were 50, rank 50
    // would give 49 / 50 = 0 and "Level 50", and rank 51 would give "P1 Level 1".
    const int32 Prestige = Rank > 0 ? (Rank - 1) / VornRank::LevelCount : 0;
    const int32 Level = Rank - Prestige * VornRank::LevelCount;
    return Prestige > 0 ? Printf("P%d Level %d", Prestige, Level) : Printf("Level %d", Level);
}

std::string UnlockedAtText(int32 Level, int32 Prestige)
{
    return Prestige < 1 ? Printf("Unlocked at level %d", Level)
                        : Printf("Unlocked at prestige %d level %d", Prestige, Level);
}

const UVornPerkData& FindPerkChoice(const FName& Id)
{
    // Static, because callers get a reference to it and GetPerkRows stores its address.
    static const UVornPerkData NoPerk{.DisplayName = "None", .Description = "No perk."};
    const UVornPerkData* Perk = Id.IsNone() ? nullptr : UVornArmory::FindPerk(Id);
    return Perk ? *Perk : NoPerk;
}

std::vector<const UVornPerkData*> GetPerkRows()
{
    std::vector<const UVornPerkData*> Rows = VornLoadouts::GetPerkChoices();
    Rows.insert(Rows.begin(), &FindPerkChoice(NAME_None));
    return Rows;
}
} // namespace VornClassMenu

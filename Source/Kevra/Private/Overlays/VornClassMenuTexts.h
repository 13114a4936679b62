#pragma once

#include "Overlays/VornClassMenu.h"

// The class menu's tables and wordings.
namespace VornClassMenu
{
// By class slot. The other pages use only the numbers.
inline constexpr FKey SlotKeys[] = {EKeys::One, EKeys::Two,   EKeys::Three, EKeys::Four, EKeys::Five,
                                    EKeys::Six, EKeys::Seven, EKeys::Eight, EKeys::Nine, EKeys::Zero,
                                    EKeys::A,   EKeys::B,     EKeys::C};
inline constexpr int32 NumberKeyCount = 10;

struct FCategory
{
    EVornWeaponCategory Id;
    const char* Title;
    const char* Description;
};

inline constexpr FCategory PrimaryCategories[] = {
    {EVornWeaponCategory::Bolt, "Bolt Action Rifles",
     "One shot, one kill at any range. Slow to fire, deadly in patient hands."},
    {EVornWeaponCategory::Rifle, "Rifles", "Semi-automatic rifles. Accurate at range and quick on follow-up shots."},
    {EVornWeaponCategory::SMG, "Submachine Guns", "High rate of fire and fast movement. Best up close."},
    {EVornWeaponCategory::Shotgun, "Shotguns", "Devastating at close range, useless beyond it."},
    {EVornWeaponCategory::MG, "Light Machine Guns", "Big magazines and steady damage. Heavy to carry."},
    {EVornWeaponCategory::Special, "Special Guns", "Weapons that fit no other category."},
};
const FCategory& GetCategory(EVornWeaponCategory Id);
std::string CategoryTitle(EVornWeaponCategory Id);

std::string WeaponLabel(const FName& Id);
std::string PerkLabel(const FName& Id);
std::string SkinLabel(const FName& Id);
std::string SkinDescription(const FName& Id);
std::string HatLabel(const FName& Id);
// "Level 48", "P1 Level 5", for a rank counted from 1 through all prestiges.
std::string UnlockText(int32 Rank);
// The lock badge of a class.
std::string UnlockedAtText(int32 Level, int32 Prestige);

// A row of the Edit page.
struct FEditField
{
    const char* Label;
    EVornClassMenuPage Page;
    std::string (*GetValue)(const FVornClassDef& Class);
};

inline constexpr FEditField EditFields[] = {
    {"Primary Weapon", EVornClassMenuPage::Category, [](auto& Class) { return WeaponLabel(Class.Primary); }},
    {"Secondary Weapon", EVornClassMenuPage::Secondary, [](auto& Class) { return WeaponLabel(Class.Secondary); }},
    {"Character", EVornClassMenuPage::Character, [](auto& Class) { return SkinLabel(Class.Character); }},
    {"Perk", EVornClassMenuPage::Perk, [](auto& Class) { return PerkLabel(Class.Perk); }},
    {"Hat", EVornClassMenuPage::Hat, [](auto& Class) { return HatLabel(Class.Hat); }},
    {"Name", EVornClassMenuPage::Rename, [](auto& Class) { return Class.Name; }},
};

// "None" stands in for no perk and for one that the armory does not have.
const UVornPerkData& FindPerkChoice(const FName& Id);
// The rows of the Perk page: "None", then the choices.
std::vector<const UVornPerkData*> GetPerkRows();
} // namespace VornClassMenu

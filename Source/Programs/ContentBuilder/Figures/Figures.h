#pragma once

#include "Figures/Skeleton.h"

#include <span>

class FOutput;

enum class EHeadgear
{
    None,
    GoggledHelmet,
    RoundHelmet,
    DishHelmet,
    FlaredHelmet,
    PeakedCap,
    FurCap,
};

enum class EPack
{
    None,
    Rucksack,
    Haversack,
    Canister,
    BlanketRoll,
};

// What sets one figure apart from another. Colours are 0xRRGGBB.
struct FOutfit
{
    std::string Name;
    uint32 Skin, Hair, Jacket, Trousers, Boots, Webbing, Gloves, Hat;
    uint32 Trim;        // Collar and cuffs.
    uint32 Gaiters = 0; // Without them the boots reach the knee.
    EHeadgear Headgear = EHeadgear::None;
    EPack Pack = EPack::None;
    bool bGreatcoat = false;
    bool bMoustache = false;
    bool bOfficer = false;
    bool bUndead = false;
};

// The hunter, the zombie, then the skins.
std::span<const FOutfit> GetOutfits();

// Both in figure space.
FMesh ModelBody(const FOutfit& Outfit);
FMesh ModelArms(const FOutfit& Outfit);

void BuildFigures(FOutput& Output);

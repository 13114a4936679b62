#pragma once

#include "Engine/Assets/AnimSequence.h"

#include <array>

struct UVornAnimSettings;

// One way of moving: forward, right, backward and left.
struct FVornDirectionalClips
{
    const UAnimSequence* GetForward() const { return Clips[0]; }

    std::array<const UAnimSequence*, 4> Clips{};
    // The ground speed at which each plays at rate 1.
    std::array<float, 4> Speeds{};
    std::array<float, 4> PhaseOffsets{};
    // Without all four, the forward entry serves alone and the legs are turned to suit.
    bool bDirectional = false;
};

// What makes one zombie of a horde look unlike the next. It follows from the seed alone.
struct FVornZombieVariety
{
    static FVornZombieVariety Draw(int32 Seed, const UVornAnimSettings& Settings);

    float ZombieLean = 0;
    float ZombieHeadTilt = 0;
    float ZombieArmRaise = 0;
    float PlayRate = 1;
    bool bSecondRun = false;
};

// What decides which clips a figure uses.
struct FVornClipKey
{
    bool operator==(const FVornClipKey&) const = default;

    bool bZombieAnims = false;
    FName Weapon;
    int32 VarietySeed = 0;
};

// The clips of one figure, found by their names. Any may be missing: a layer without a clip adds nothing to the pose.
struct FVornClipSet
{
    static FVornClipSet ForBody(const FVornClipKey& Key, const UVornAnimSettings& Settings);
    static FVornClipSet ForArms(const FVornClipKey& Key);

    const UAnimSequence* IdleClip = nullptr;
    const UAnimSequence* LadderClip = nullptr;
    const UAnimSequence* MantleClip = nullptr;

    // Actions
    const UAnimSequence* FireClip = nullptr;
    const UAnimSequence* ReloadClip = nullptr;
    const UAnimSequence* ReloadStartClip = nullptr;
    const UAnimSequence* ReloadShellClip = nullptr;
    const UAnimSequence* ReloadEndClip = nullptr;
    // One is picked at random.
    std::vector<const UAnimSequence*> MeleeClips;

    // The body only
    FVornDirectionalClips WalkSet, RunSet, CrouchWalkSet, ProneCrawlSet;
    const UAnimSequence* CrouchIdleClip = nullptr;
    const UAnimSequence* JumpStartClip = nullptr;
    const UAnimSequence* JumpLoopClip = nullptr;
    const UAnimSequence* JumpLandClip = nullptr;
    const UAnimSequence* ProneIdleClip = nullptr;
    const UAnimSequence* StandToProneClip = nullptr;
    const UAnimSequence* ProneToStandClip = nullptr;
    const UAnimSequence* WeaponHoldClip = nullptr;
    const UAnimSequence* ZombieArmClip = nullptr;
    // A zombie borrows a stance from the hunters, whose arms hold a weapon.
    bool bZombieHunterFallback = false;
    FVornZombieVariety Variety;

    // The first-person arms only
    const UAnimSequence* WeaponWalkClip = nullptr;
    // Takes over from the walk when the player runs, for a weapon that has one.
    const UAnimSequence* WeaponSprintClip = nullptr;
    const UAnimSequence* EquipClip = nullptr;
    const UAnimSequence* AdsIdleClip = nullptr;
    const UAnimSequence* AdsInClip = nullptr;
    const UAnimSequence* AdsFireClip = nullptr;
};

namespace VornAnim
{
// The weapon that has no clips of its own: the generic hunter clips are made for it.
inline const FName GenericWeapon = "Thompson";

// The name that a weapon has in the names of clips.
FName GetAnimWeaponName(const FName& ArtName, bool bZombieAnims);
// An armed zombie moves, and dies, like a hunter.
bool UsesZombieAnims(bool bZombieTeam, bool bArmed, const UVornAnimSettings& Settings);
const char* GetClipPrefix(bool bZombieAnims);

const UAnimSequence* LoadBodyClip(std::string_view Name);
const UAnimSequence* LoadArmClip(std::string_view Name);
// Loads every body clip, so that no figure that appears later waits for the disk.
void PreloadBodyClips();
} // namespace VornAnim

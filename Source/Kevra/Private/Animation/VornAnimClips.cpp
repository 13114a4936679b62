/*
 * Turns a figure's FVornClipKey into the set of clips it plays, by building asset names from team,
 * weapon and move and trying fallbacks where a name finds nothing. ForBody and ForArms both begin
 * with LoadSharedClips; for the body, FBodyClipLoader then adds movement, stances and prone, and
 * the result is kept for each kind of figure. A clip that no fallback supplies stays null in the
 * set.
 */
#include "Animation/VornAnimClips.h"

#include "Animation/VornAnimSettings.h"
#include "Engine/Core/CommandLine.h"
#include "Engine/Core/Printf.h"
#include "Engine/Core/Random.h"

#include <map>
#include <tuple>

using namespace VornAnim;

namespace
{
using FClipLoader = const UAnimSequence* (*)(std::string_view Name);

// Both arguments are evaluated before the choice, so the fallback is looked up even when the
// wanted clip exists.
const UAnimSequence* Either(const UAnimSequence* Wanted, const UAnimSequence* Fallback)
{
    return Wanted ? Wanted : Fallback;
}

// The body's clips and the arms' follow one naming rule, and differ in their folder and first letters.
struct FClipFinder
{
    const UAnimSequence* Hunter(std::string_view Move) const { return Load(Printf("%s_Hunter_%s", Kind, Move)); }
    const UAnimSequence* Own(std::string_view Move) const
    {
        return Load(Printf("%s_%s_%s", Kind, GetClipPrefix(Key.bZombieAnims), Move));
    }
    // Null for the generic weapon, which sends callers to their fallback. For a weapon named Rifle
    // and the kind "FP", the move "Fire" becomes FP_Hunter_Rifle_Fire.
    const UAnimSequence* Weapon(std::string_view Move) const
    {
        return Key.Weapon == GenericWeapon ? nullptr : Hunter(Printf("%s_%s", Key.Weapon, Move));
    }

    // Held by reference, so a finder must not outlive its key.
    const FVornClipKey& Key;
    const char* Kind;
    FClipLoader Load;
};

// The three parts of a shell reload have no fallback: a weapon that lacks one of them reloads with
// ReloadClip instead.
FVornClipSet LoadSharedClips(const FClipFinder& Find)
{
    return {.IdleClip = Find.Own("Idle"),
            .LadderClip = Find.Own("Ladder"),
            .MantleClip = Find.Own("Mantle"),
            .FireClip = Either(Find.Weapon("Fire"), Find.Hunter("Fire")),
            .ReloadClip = Either(Find.Weapon("Reload"), Find.Hunter("Reload")),
            .ReloadStartClip = Find.Weapon("ReloadStart"),
            .ReloadShellClip = Find.Weapon("ReloadShell"),
            .ReloadEndClip = Find.Weapon("ReloadEnd"),
            // Whatever a hunter holds, he swings as with the generic weapon.
            .MeleeClips = {Find.Own(Find.Key.bZombieAnims ? "Attack" : "Melee")}};
}

class FBodyClipLoader
{
public:
    FBodyClipLoader(const FVornClipKey& InKey, const UVornAnimSettings& InSettings) : Key(InKey), Settings(InSettings)
    {
    }

    FVornClipSet Load()
    {
        // This assigns the whole set, so it has to come first. The loaders after it also read from
        // it: the idle clip as a fallback, and the first melee clip.
        Set = LoadSharedClips(Find);
        if (Key.bZombieAnims)
            LoadZombieClips();
        else
            LoadHunterClips();
        LoadStances();
        LoadProne();
        return Set;
    }

private:
    void LoadHunterClips()
    {
        Set.WalkSet =
            LoadDirectionalClips("Hunter", "Walk", Settings.HunterWalkSpeed, "Walk", Settings.LegacyHunterWalkSpeed);
        Set.RunSet = LoadDirectionalClips("Hunter", "Run", Settings.HunterRunSpeed);
        const std::optional<std::string> TestClip = CommandLine::GetValue<"VornTPClip">();
        // The choice goes from the test clip, or without that switch the weapon's own idle, to the
        // Thompson's idle and last to the plain idle.
        Set.WeaponHoldClip = Either(TestClip ? LoadArmClip(*TestClip) : Find.Weapon("Idle"),
                                    Either(Find.Hunter("Thompson_Idle"), Set.IdleClip));
    }

    void LoadZombieClips()
    {
        Set.Variety = FVornZombieVariety::Draw(Key.VarietySeed, Settings);
        Set.ZombieArmClip = Set.IdleClip;
        Set.WalkSet = LoadDirectionalClips("Zombie", "Walk", Settings.ZombieWalkSpeed, "Shuffle",
                                           Settings.LegacyZombieShuffleSpeed);
        if (Set.Variety.bSecondRun)
            Set.RunSet = LoadDirectionalClips("Zombie", "Run2", Settings.ZombieRunSpeed);
        // Catches both a zombie that did not draw the second run and one whose Run2 clips are
        // missing.
        if (!Set.RunSet.GetForward())
            Set.RunSet = LoadDirectionalClips("Zombie", "Run", Settings.ZombieRunSpeed);
        // A missing attack is replaced by the first one instead of being skipped, so the list has
        // three entries. With only Attack2 missing, a random pick takes the first attack two times
        // in three.
        for (const char* Move : {"Attack2", "Attack3"})
            Set.MeleeClips.push_back(Either(Find.Own(Move), Set.MeleeClips.front()));
    }

    void LoadStances()
    {
        Set.CrouchIdleClip = LoadStanceClip("CrouchIdle");
        Set.CrouchWalkSet = LoadDirectionalClips(Prefix, "CrouchWalk", Settings.HunterCrouchSpeed);
        // A zombie without a crouch walk borrows the hunters', and the flag records that for the
        // whole set.
        if (!Set.CrouchWalkSet.GetForward() && Key.bZombieAnims)
        {
            Set.CrouchWalkSet = LoadDirectionalClips("Hunter", "CrouchWalk", Settings.HunterCrouchSpeed);
            Set.bZombieHunterFallback = true;
        }
        Set.JumpStartClip = LoadStanceClip("JumpStart");
        Set.JumpLoopClip = LoadStanceClip("JumpLoop");
        Set.JumpLandClip = LoadStanceClip("JumpLand");
    }

    void LoadProne()
    {
        Set.StandToProneClip = LoadStanceClip("StandToProne");
        Set.ProneToStandClip = LoadStanceClip("ProneToStand");
        Set.ProneIdleClip =
            Either(Settings.bGenericProne ? nullptr : Find.Weapon("ProneIdle"), LoadStanceClip("ProneIdle"));

        const float Speed = Settings.ProneCrawlSpeed;
        if (Key.Weapon != GenericWeapon)
            Set.ProneCrawlSet = LoadDirectionalClips("Hunter", Printf("%s_ProneCrawl", Key.Weapon), Speed);
        // Tries the plain crawl only while no forward clip has been found: the figure's own team
        // first, then the hunters. A weapon's crawl found above therefore wins.
        for (const char* Team : {Prefix, "Hunter"})
            if (!Set.ProneCrawlSet.GetForward())
                Set.ProneCrawlSet = LoadDirectionalClips(Team, "ProneCrawl", Speed);
    }

    // Only zombies have a fallback here; a hunter's missing clip comes back as null.
    const UAnimSequence* LoadStanceClip(std::string_view Move)
    {
        if (const UAnimSequence* Clip = Find.Own(Move); Clip || !Key.bZombieAnims)
            return Clip;
        Set.bZombieHunterFallback = true;
        return Find.Hunter(Move);
    }

    FVornDirectionalClips LoadDirectionalClips(const char* Team, std::string_view Move, float Speed) const
    {
        return LoadDirectionalClips(Team, Move, Speed, Move, Speed);
    }

    // Fills the entries in the order F, R, B, L, so that forward is index 0, from names such as
    // A_Hunter_Run_F. If that one is missing, a single clip without a letter takes its place, at
    // its own speed: a zombie's walk falls back to A_Zombie_Shuffle.
    FVornDirectionalClips LoadDirectionalClips(const char* Team, std::string_view Move, float Speed,
                                               std::string_view SingleMove, float SingleSpeed) const
    {
        FVornDirectionalClips Result;
        const auto LoadEntry = [&](int32 Index, const std::string& Name, float DefaultSpeed) {
            Result.Clips[Index] = LoadBodyClip(Name);
            Result.Speeds[Index] = Settings.GetClipSpeed(Name, DefaultSpeed);
            Result.PhaseOffsets[Index] = Settings.GetClipPhaseOffset(Name);
        };
        constexpr const char* Letters[] = {"F", "R", "B", "L"};
        for (int32 Index = 0; Index < Num(Letters); ++Index)
            LoadEntry(Index, Printf("A_%s_%s_%s", Team, Move, Letters[Index]), Speed);
        // Decided before the single clip can fill the forward entry. Otherwise a set with R, B and
        // L but no F would count as directional with a clip that was not made as part of it.
        Result.bDirectional = !Contains(Result.Clips, nullptr);
        if (!Result.GetForward())
            LoadEntry(0, Printf("A_%s_%s", Team, SingleMove), SingleSpeed);
        return Result;
    }

    const FVornClipKey& Key;
    const UVornAnimSettings& Settings;
    // Find and Prefix are built from Key, so Key has to stay declared above them.
    const FClipFinder Find{Key, "A", LoadBodyClip};
    const char* const Prefix = GetClipPrefix(Key.bZombieAnims);
    FVornClipSet Set;
};
} // namespace

FVornClipSet FVornClipSet::ForBody(const FVornClipKey& Key, const UVornAnimSettings& Settings)
{
    // Clips never change, so each kind of figure looks its names up once. Of a zombie's variety, only the choice of
    // run picks clips. Names can come from a peer, so only so many kinds are kept.
    constexpr size_t MaxKinds = 256;
    using FKind = std::tuple<const UVornAnimSettings*, bool, std::string, bool>;
    // Allocated once and never destroyed, so it stays usable while other static objects are torn
    // down at exit.
    static auto& Known = *new std::map<FKind, FVornClipSet>;
    const FVornZombieVariety Variety =
        Key.bZombieAnims ? FVornZombieVariety::Draw(Key.VarietySeed, Settings) : FVornZombieVariety();
    const FKind Kind{&Settings, Key.bZombieAnims, Key.Weapon.ToString(), Variety.bSecondRun};
    // Clearing comes before the lookup, so Found cannot point into a map that was just emptied.
    // Sets already handed out are copies and are not affected.
    if (Known.size() >= MaxKinds)
        Known.clear();
    auto Found = Known.find(Kind);
    if (Found == Known.end())
        Found = Known.emplace(Kind, FBodyClipLoader(Key, Settings).Load()).first;
    // The kept set carries the variety of the first zombie of its kind. Each caller gets a copy
    // with the variety of its own seed.
    FVornClipSet Set = Found->second;
    Set.Variety = Variety;
    return Set;
}

// Zombies return early with the shared clips and a walk. For hunters, -VornFPClip replaces idle,
// walk and sprint alike; idle and walk fall back to the plain clips, while sprint stays null if
// nothing is found.
FVornClipSet FVornClipSet::ForArms(const FVornClipKey& Key)
{
    const FClipFinder Find{Key, "FP", LoadArmClip};
    FVornClipSet Set = LoadSharedClips(Find);
    Set.WeaponWalkClip = Find.Own("Walk");
    if (Key.bZombieAnims)
        return Set;

    const std::optional<std::string> TestClip = CommandLine::GetValue<"VornFPClip">();
    Set.IdleClip = Either(TestClip ? LoadArmClip(*TestClip) : Find.Weapon("Idle"), Set.IdleClip);
    Set.WeaponWalkClip = Either(TestClip ? LoadArmClip(*TestClip) : Find.Weapon("Walk"), Set.WeaponWalkClip);
    Set.WeaponSprintClip = TestClip ? LoadArmClip(*TestClip) : Find.Weapon("Sprint");
    // Find.Weapon gives null for the generic weapon, so its equip clip is asked for by the plain
    // hunter name.
    Set.EquipClip = Key.Weapon == GenericWeapon ? Find.Hunter("Equip") : Find.Weapon("Equip");
    // Even the generic weapon has sights of its own.
    Set.AdsIdleClip = Find.Hunter(Printf("%s_ADS_Idle", Key.Weapon));
    Set.AdsInClip = Find.Hunter(Printf("%s_ADS_In", Key.Weapon));
    Set.AdsFireClip = Find.Hunter(Printf("%s_ADS_Fire", Key.Weapon));
    return Set;
}

// Equal seeds and settings give equal results, which ForBody relies on: it draws the variety for
// the kind, and the loader draws it again to pick the run.
FVornZombieVariety FVornZombieVariety::Draw(int32 Seed, const UVornAnimSettings& Settings)
{
    const auto Bits = static_cast<uint32>(Seed);
    // The products are taken unsigned, where overflow wraps instead of being undefined. Seed 1
    // gives the streams 7936 and 36. The pace has a stream of its own, so drawing it does not
    // shift the looks.
    FRandomStream Looks(static_cast<int32>(Bits * 7919 + 17)), Pace(static_cast<int32>(Bits * 31 + 5));
    // Maps a draw from 0 to 1 onto -Range to Range: 0.75 with a range of 4 gives 2.
    const auto Jitter = [](FRandomStream& Stream, float Range) { return (2 * Stream.FRand() - 1) * Range; };
    return {.ZombieLean = Jitter(Looks, Settings.ZombieLeanJitter),
            .ZombieHeadTilt = Jitter(Looks, Settings.ZombieHeadTiltJitter),
            .ZombieArmRaise = Jitter(Looks, Settings.ZombieArmJitter),
            .PlayRate = 1 + Jitter(Pace, Settings.ZombieRateJitter),
            .bSecondRun = Looks.FRand() < 0.5f};
}

// Never gives an empty name for a figure without a weapon: it gets GenericWeapon. UpdateClips
// counts on this, as an empty name there means that no clips were loaded yet.
FName VornAnim::GetAnimWeaponName(const FName& ArtName, bool bZombieAnims)
{
    static const FName GenericArtName = "SMG";
    return bZombieAnims || ArtName.IsNone() || ArtName == GenericArtName ? GenericWeapon : ArtName;
}

bool VornAnim::UsesZombieAnims(bool bZombieTeam, bool bArmed, const UVornAnimSettings& Settings)
{
    return bZombieTeam && !(bArmed && Settings.bZombieUsesHunterAnims);
}

const char* VornAnim::GetClipPrefix(bool bZombieAnims)
{
    return bZombieAnims ? "Zombie" : "Hunter";
}

const UAnimSequence* VornAnim::LoadBodyClip(std::string_view Name)
{
    return LoadAsset<UAnimSequence>(Printf("/Game/Art/Anims/%s.%s", Name, Name));
}

// The returned pointers are dropped, so the gain rests on LoadAsset keeping what it has loaded.
void VornAnim::PreloadBodyClips()
{
    for (const std::string& Path : ListAssets("/Game/Art/Anims"))
        LoadAsset<UAnimSequence>(Path);
}

const UAnimSequence* VornAnim::LoadArmClip(std::string_view Name)
{
    return LoadAsset<UAnimSequence>(Printf("/Game/Art/FP/Anims/%s.%s", Name, Name));
}

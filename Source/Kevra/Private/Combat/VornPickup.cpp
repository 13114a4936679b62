/*
 * Lets players take weapons, grenades, smoke and potatoes that lie in the world, and drops a
 * weapon for others to find. The class name decides what a pickup gives: smoke and frags by
 * prefix, a weapon through the armory, and potatoes for the rest. Tick, on the server, hands
 * things out on touch, but a weapon that would replace another waits for SwapWith, which can leave
 * the old one behind as a new pickup. What is taken goes through MarkTaken, which hides the pickup
 * until its time is up or destroys it.
 */
#include "Combat/VornPickup.h"

#include "Combat/VornEffects.h"
#include "Combat/VornWeaponIds.h"
#include "Engine/Core/CommandLine.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Random.h"
#include "Engine/Core/Text.h"
#include "Engine/Scene/StaticMeshComponent.h"
#include "Engine/World/World.h"
#include "Game/VornCharacter.h"
#include "Game/VornPlayerState.h"

namespace
{
constexpr std::string_view ClassPrefix = "weapon_";
constexpr std::string_view SmokeClass = "weapon_smoke_grenade";
constexpr std::string_view FragClass = "weapon_frag_grenade";

// What the maps call the armory's weapons.
constexpr std::pair<std::string_view, std::string_view> Aliases[] = {{"mp44", "stg44"},
                                                                     {"m1garand", "garand"},
                                                                     {"shotgun", "trenchgun"},
                                                                     {"tt30", "tt33"},
                                                                     {"mosin_nagant", "mosin"},
                                                                     {"mosin_nagant_sniper", "mosin_scoped"},
                                                                     {"kar98k_sniper", "kar98k_scoped"},
                                                                     {"springfield", "springfield_scoped"},
                                                                     {"enfield_scope", "enfield_scoped"},
                                                                     {"springfield_unscoped", "springfield"}};

constexpr double TouchReachCm = 60;
constexpr double UseReachCm = 90;
constexpr double VerticalReachCm = 150;
constexpr double DropSearchCm = 400;
constexpr double DropLiftCm = 3;
constexpr float DropLifeSeconds = 60;
constexpr double SimulatedUseSeconds = 2;
constexpr FVornFallbackShape Potato{"Sphere", {0.16, 0.12, 0.12}, {0.6, 0.45, 0.25}};

bool IsInPlay(const AVornCharacter& Character)
{
    const AVornPlayerState* State = Character.GetVornPlayerState();
    return State && State->bAlive && State->Team != EVornTeam::Spectator;
}

// A dropped "springfield" must not come back as the scoped one that the maps mean by that name.
std::string GetDropClassname(const FName& WeaponId)
{
    // Here "springfield" gives "weapon_springfield_unscoped", which NormalizeWeaponId takes back
    // to "springfield"; the bare name would turn into "springfield_scoped".
    return Printf("weapon_%s%s", WeaponId, WeaponId == "springfield" ? "_unscoped" : "");
}

bool GivePotatoes(AVornCharacter& Character, int32 Count)
{
    // Grenades of another kind count as none held, and the potatoes then take their place.
    const int32 Held = Character.GrenadeKind == EVornExplosiveKind::Potato ? Character.Grenades : 0;
    if (!Character.IsZombie() || Held >= AVornCharacter::MaxPotatoes)
        return false;
    // A count below 1 fills up to the limit. Otherwise the sum stops there: for someone one short
    // of the limit, a count of 3 adds 1.
    Character.SetGrenades(EVornExplosiveKind::Potato,
                          Count < 1 ? AVornCharacter::MaxPotatoes
                                    : Held + FMath::Min(Count, AVornCharacter::MaxPotatoes - Held));
    return true;
}
} // namespace

AVornPickup::AVornPickup()
{
    bCanEverTick = true;
    // Twenty looks a second for someone in reach, rather than one a frame.
    TickInterval = 0.05f;
    bReplicates = true;
    RootComponent = CreateComponent<USceneComponent>("Root");
    Mesh = CreateComponent<UStaticMeshComponent>("Mesh", RootComponent);
    Mesh->SetCollisionEnabled(false);
}

void AVornPickup::DeclareReplication(FReplicationList& Net)
{
    AActor::DeclareReplication(Net);
    // Weapon itself is not sent: a client finds it again from WeaponClass in this callback.
    Net.Property(WeaponClass, ENetCondition::All, [this] { ApplyWeaponMesh(); });
    Net.Property(bAvailable, ENetCondition::All, [this] { UpdateVisual(); });
}

void AVornPickup::BeginPlay()
{
    bSimulateUse = CommandLine::HasSwitch<"VornTestPickupUse">();
    ApplyWeaponMesh();
    UpdateVisual();
}

FName AVornPickup::NormalizeWeaponId(std::string_view Classname)
{
    // For example "weapon_mp44_mp" loses its prefix and suffix, and the alias table turns "mp44"
    // into "stg44". A name without the prefix, or one that the armory lacks, gives the empty name.
    if (!Str::StartsWith(Classname, ClassPrefix))
        return {};
    std::string_view Name = Classname.substr(ClassPrefix.size());
    if (Str::EndsWith(Name, "_mp"))
        Name.remove_suffix(3);
    const auto Alias = std::ranges::find_if(Aliases, [&](const auto& Row) { return Str::Equals(Row.first, Name); });
    const UVornWeaponData* Found = UVornArmory::FindWeapon(Alias == std::end(Aliases) ? Name : Alias->second);
    return Found ? Found->Id : FName();
}

std::string AVornPickup::GetDisplayName() const
{
    return Weapon ? Weapon->DisplayName : std::string();
}

bool AVornPickup::IsWithin(const AVornCharacter& Character, double HorizontalCm) const
{
    const FVector Offset = Character.GetActorLocation() - GetActorLocation();
    return Offset.Size2D() < HorizontalCm && FMath::Abs(Offset.Z) < VerticalReachCm;
}

bool AVornPickup::CanSwap(const AVornCharacter& Character) const
{
    // True just where taking this would cost the character another weapon. With an empty slot or
    // the same weapon in it the answer is false, and Tick may then give it on touch. A
    // panzerschreck in the slot rules a swap out.
    if (!Weapon || !Character.bArmed || Character.bMG)
        return false;
    const FName& Held = Character.GetWeaponId(AVornCharacter::GetSlotFor(*Weapon));
    return !Held.IsNone() && Held != VornWeaponIds::Panzerschreck && Held != Weapon->Id;
}

AVornPickup* AVornPickup::FindUsable(const AVornCharacter& Character)
{
    if (!IsInPlay(Character))
        return nullptr;
    AVornPickup* Nearest = nullptr;
    double Reach = UseReachCm;
    for (AVornPickup* Pickup : Character.GetWorld()->GetActors<AVornPickup>())
    {
        if (!Pickup->bAvailable || !Pickup->IsWithin(Character, Reach) || !Pickup->CanSwap(Character))
            continue;
        Nearest = Pickup;
        // Each find shrinks the reach: after one at 80 cm, one at 50 cm still passes, but one at
        // 85 cm no longer does.
        Reach = FVector::Dist2D(Character.GetActorLocation(), Pickup->GetActorLocation());
    }
    return Nearest;
}

void AVornPickup::Tick(float)
{
    if (!HasAuthority())
        return;
    if (!bAvailable)
    {
        // A pickup that comes back here is handed out from the next tick on. The server updates
        // the visual itself, as the replication callback serves the clients.
        bAvailable = GetWorld()->GetTimeSeconds() >= RespawnAt;
        return UpdateVisual();
    }
    if (bSimulateUse && SimulateUseKey())
        return;
    for (AVornCharacter* Character : GetWorld()->GetActors<AVornCharacter>())
    {
        // GiveTo changes the character, so it runs last, once it is clear that he is near and that
        // no other weapon would be lost.
        if (!IsWithin(*Character, TouchReachCm) || CanSwap(*Character) || !GiveTo(*Character))
            continue;
        Log::Info("[pickup] %s pakt %s, terug over %.1f s", Character->GetName(), WeaponClass, RespawnSeconds);
        return MarkTaken();
    }
}

bool AVornPickup::SimulateUseKey()
{
    const double Now = GetWorld()->GetTimeSeconds();
    for (AVornCharacter* Character : GetWorld()->GetActors<AVornCharacter>())
    {
        if (FindUsable(*Character) != this)
            continue;
        // A negative start means that no hold is running. The swap comes once more than 2 s have
        // passed since someone who could use this pickup was first seen, and a failed swap begins
        // a new hold.
        if (UseHoldStart < 0)
            UseHoldStart = Now;
        if (Now - UseHoldStart <= SimulatedUseSeconds)
            continue;
        Log::Info("[test] F bij %s", WeaponClass);
        UseHoldStart = -1;
        if (SwapWith(*Character))
            return true;
    }
    return false;
}

bool AVornPickup::SwapWith(AVornCharacter& Character)
{
    if (!bAvailable || !CanSwap(Character))
        return false;
    const int32 SlotIndex = AVornCharacter::GetSlotFor(*Weapon);
    // The old weapon and its ammo are read before GiveTo, which overwrites the slot they describe.
    const FName OldId = Character.GetWeaponId(SlotIndex);
    const int32 OldClip = Character.GetClip(SlotIndex), OldReserve = Character.GetReserve(SlotIndex);
    if (!GiveTo(Character))
        return false;
    Log::Info("[pickup] %s ruilt %s voor %s, terug over %.1f s", Character.GetName(), OldId, WeaponClass,
              RespawnSeconds);
    // A panzerschreck only borrows the slot: the old weapon comes back after the last rocket.
    if (Weapon->Id != VornWeaponIds::Panzerschreck)
        SpawnWeaponDrop(Character, OldId, OldClip, OldReserve);
    MarkTaken();
    return true;
}

bool AVornPickup::GiveTo(AVornCharacter& Character) const
{
    if (!IsInPlay(Character))
        return false;
    // The right side is an assignment, not a comparison: with no smoke in hand it sets one and
    // yields true, otherwise it is not reached.
    if (Str::StartsWith(WeaponClass, SmokeClass))
        return Character.Smokes <= 0 && (Character.Smokes = 1);
    if (Str::StartsWith(WeaponClass, FragClass))
    {
        // Grenades of any kind in hand refuse the pickup, not just frags.
        if (Character.Grenades > 0)
            return false;
        Character.SetGrenades(EVornExplosiveKind::Frag, FMath::Max(Count, 1));
        return true;
    }
    return Weapon ? GiveWeaponTo(Character) : GivePotatoes(Character, Count);
}

bool AVornPickup::GiveWeaponTo(AVornCharacter& Character) const
{
    const int32 SlotIndex = AVornCharacter::GetSlotFor(*Weapon);
    // An unarmed character counts as holding nothing, whatever the slot says.
    const FName Held = Character.bArmed ? Character.GetWeaponId(SlotIndex) : FName();
    // A panzerschreck keeps its slot from other weapons, while a second panzerschreck goes on to
    // GiveWeapon.
    if ((Held == VornWeaponIds::Panzerschreck && Held != Weapon->Id) || !Character.GiveWeapon(Weapon->Id, Count))
        return false;
    // SpawnWeaponDrop fills in Clip, so a dropped weapon carries over how it was loaded. If the
    // same weapon was already held, the ammo stays as GiveWeapon left it.
    if (Held != Weapon->Id && Clip >= 0)
        PutAmmoIntoSlot(Character, SlotIndex);
    return true;
}

void AVornPickup::PutAmmoIntoSlot(AVornCharacter& Character, int32 SlotIndex) const
{
    // Count is the whole, clip included. A drop with 5 loaded and 40 spare has Clip 5 and Count
    // 45, so with a clip size of 8 it loads 5 and leaves 40 in reserve, or MaxAmmo if that is
    // less.
    const int32 Loaded = FMath::Min(Clip, Weapon->Stats.ClipSize);
    Character.SetAmmo(SlotIndex, Loaded, FMath::Clamp(Count - Loaded, 0, Weapon->Stats.MaxAmmo));
}

void AVornPickup::MarkTaken()
{
    // Dropped weapons and the unnamed ones of a map have a negative time and are gone for good.
    if (RespawnSeconds < 0)
        return Destroy();
    bAvailable = false;
    RespawnAt = GetWorld()->GetTimeSeconds() + RespawnSeconds;
    UpdateVisual();
}

void AVornPickup::ApplyWeaponMesh()
{
    // Besides choosing the mesh this sets Weapon, on which CanSwap and GiveTo depend. Null means
    // that the class leads to no armory weapon.
    Weapon = UVornArmory::FindWeapon(NormalizeWeaponId(WeaponClass));
    const UStaticMesh* Asset = Weapon ? GetWeaponMesh(Weapon->Mesh)
                               : Str::StartsWith(WeaponClass, SmokeClass)
                                   ? GetThrowableMesh("Smoke", "SM_Grenade_Smoke")
                                   : nullptr;
    if (!Asset)
        return Potato.ApplyTo(*Mesh);
    Mesh->SetStaticMesh(Asset);
    Mesh->SetRelativeRotation({0, 0, Weapon ? 90.0 : 0.0});
}

void AVornPickup::UpdateVisual()
{
    Mesh->SetVisibility(bAvailable);
}

bool IsThrowablePickupClass(std::string_view Classname)
{
    // Wider than it sounds: a class that leads to an armory weapon passes too, not just the
    // throwables.
    return Str::Equals(Classname, "weapon_potato") || Str::StartsWith(Classname, FragClass) ||
           Str::StartsWith(Classname, SmokeClass) || !AVornPickup::NormalizeWeaponId(Classname).IsNone();
}

AVornPickup* SpawnWeaponDrop(const AVornCharacter& Character, const FName& WeaponId, int32 Clip, int32 Reserve)
{
    using namespace VornWeaponIds;
    // A weapon without a round left is not dropped either, so the result can be null for an
    // ordinary gun.
    if (WeaponId == Knife || WeaponId == Panzerschreck || WeaponId == Binoculars ||
        !UVornArmory::FindWeapon(WeaponId) || Clip + Reserve <= 0)
        return nullptr;

    UWorld& World = *Character.GetWorld();
    // Where the trace finds no floor within 400 cm below, the drop stays at the character's own
    // location.
    FVector Place = Character.GetActorLocation();
    if (FHitResult Hit;
        World.LineTraceSingleByChannel(Hit, Place, Place - FVector(0, 0, DropSearchCm), ECC_Visibility, &Character))
        Place = Hit.ImpactPoint + FVector(0, 0, DropLiftCm);

    AVornPickup* Pickup = World.SpawnActorDeferred<AVornPickup>({FRotator(0, FMath::FRandRange(0, 360), 0), Place});
    Pickup->WeaponClass = GetDropClassname(WeaponId);
    // The sum and the clip are both kept, so that PutAmmoIntoSlot can split them again for whoever
    // picks it up.
    Pickup->Count = Clip + Reserve;
    Pickup->Clip = Clip;
    Pickup->RespawnSeconds = -1;
    Pickup->InitialLifeSpan = DropLifeSeconds;
    Pickup->FinishSpawning();
    Log::Info("[pickup] %s laat %s vallen (%d + %d)", Character.GetName(), WeaponId, Clip, Reserve);
    return Pickup;
}

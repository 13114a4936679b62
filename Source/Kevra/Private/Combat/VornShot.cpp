/*
 * Turns one attack into traces, impacts and damage. A context serves a single Swing or Shoot,
 * since its points and victims pile up and are never cleared. Each trace uses the attack's rewind
 * time, and its segment goes to the map, which may react to it. Impacts are multicast before any
 * damage is applied, and the game mode gets one summed hit for each victim, however many pellets
 * struck.
 */
#include "Combat/VornShot.h"

#include "Armory/VornGameplayTuning.h"
#include "Combat/VornWeaponIds.h"
#include "Engine/Core/CommandLine.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Random.h"
#include "Engine/World/World.h"
#include "Game/VornCharacter.h"
#include "Game/VornGameMode.h"
#include "Game/VornPlayerController.h"
#include "Game/VornPlayerState.h"
#include "LagComp/VornLagComp.h"
#include "Map/VornMap.h"
#include "Map/VornMapData.h"
#include "Text/VornColorCodes.h"

namespace
{
constexpr double ShotRangeCm = 20000;
// A miss gets its impact point this far along its path, not at the end of the 200 m trace.
constexpr double MissShownCm = 3000;
// Where the head begins on a capsule that has no bones.
constexpr float HeadHeightCm = 145;
constexpr int32 KnifeDamage = 1000;
// Takes the place of the range damage and the weapon's scale; the zone multiplier still comes on
// top.
constexpr int32 EliteHeadshotDamage = 100000;

// Against spawn killing: a fresh zombie shrugs off a headshot, and, near a spawn point, a hunter's knife.
constexpr double HeadGuardSeconds = 0.5;
constexpr double KnifeGuardSeconds = 0.2;
// 203.2 cm, measured horizontally.
constexpr double KnifeGuardReachCm = 80 * CmPerInch;
constexpr double KnifeGuardHeightCm = 250;

double GetSecondsSinceSpawn(const AVornCharacter& Character)
{
    return Character.GetWorld()->GetTimeSeconds() - Character.SpawnTime;
}

// Height is checked apart from the horizontal distance, so a floor 250 cm or more above or below a
// spawn point is not near it.
bool IsNearSpawnPoint(const FVector& Location, const std::string& MapName)
{
    return std::ranges::any_of(VornMapData::GetMapData(MapName).Spawns, [&](const FTransform& Spawn) {
        const FVector Offset = Location - Spawn.Location;
        return Offset.Size2D() <= KnifeGuardReachCm && FMath::Abs(Offset.Z) < KnifeGuardHeightCm;
    });
}

// A character without a player state has no perks.
bool HasPerk(const AVornCharacter& Character, const FName& Perk)
{
    return Character.GetVornPlayerState() && Character.GetVornPlayerState()->ActivePerk == Perk;
}

// Bones decide where the trace has one. Otherwise only height counts: 150 cm above the feet is a
// head, 145 exactly is still torso.
EVornHitZone GetZone(const FVornShotTraceResult& Trace)
{
    if (Trace.bBone)
        return AVornCharacter::GetHitZone(Trace.Bone);
    return Trace.HeightAboveFeet > HeadHeightCm ? EVornHitZone::Head : EVornHitZone::UpperTorso;
}

EVornImpactKind GetImpactKind(const FName& Surface)
{
    for (const FVornSurfaceImpact& Row : VornSurfaceImpacts)
        if (Surface == Row.Surface)
            return Row.Kind;
    return EVornImpactKind::Concrete;
}
} // namespace

bool VornHasClearLine(const UWorld& World, const FVector& From, const FVector& To)
{
    return !World.LineTraceTestByChannel(From, To, ECC_Visibility, FCollisionQueryParams::IgnoringPawns());
}

// Needs the server's world: the game mode is dereferenced without a check. The weapon is looked up
// once here, so the whole attack keeps the same weapon data.
FVornShotContext::FVornShotContext(AVornCharacter& InAttacker, const FVector& InFrom, double InRewindTime)
    : Attacker(InAttacker), GameMode(*InAttacker.GetWorld()->GetAuthGameMode<AVornGameMode>()),
      Map(AVornMap::FindInWorld(InAttacker.GetWorld())), Weapon(InAttacker.GetActiveWeaponData()), From(InFrom),
      RewindTime(InRewindTime)
{
}

void FVornShotContext::Swing(const FVector& Forward)
{
    const FVector End = From + Forward * UVornGameplayTuning::Get()->MeleeRange;
    const FVornShotTraceResult Trace = TraceSwing(End);
    // Comes before the early return, so the map hears of a swing that hits nothing too.
    TriggerMap(Trace, End, EVornShotKind::Melee);
    if (!Trace.bHit)
        return;
    AddImpact(Trace.Location, Trace.Character ? EVornImpactKind::KnifeFlesh : EVornImpactKind::KnifeWall);
    Attacker.MulticastImpacts(From, Points, Kinds);
    if (Trace.Character)
        ApplyHit({Trace.Character, GetMeleeDamage(*Trace.Character)}, true);
}

// A swing that misses the centre line still catches whoever it grazes, unless a wall is in the way.
FVornShotTraceResult FVornShotContext::TraceSwing(const FVector& End) const
{
    const FVornShotTraceResult Line = VornLagCompTraceShot(Attacker, From, End, 0, RewindTime);
    const float Width = UVornGameplayTuning::Get()->MeleeWidth;
    // A character on the centre line wins outright, and a width of zero turns the wider sweep off.
    if (Line.Character || Width <= 0)
        return Line;
    const FVornShotTraceResult Sweep = VornLagCompTraceShot(Attacker, From, End, Width, RewindTime, true);
    // When the sweep finds nobody, or a wall stands between, the line's own result is kept, so
    // that a struck wall still gets its knife mark.
    return Sweep.Character && VornHasClearLine(*Attacker.GetWorld(), From, Sweep.Location) ? Sweep : Line;
}

// A blow with anything but the knife takes the weapon's own melee damage if that is above zero, or
// else the tuning's default. A hunter's knife does 1 to a victim that spawned 0.1 seconds ago
// close to a spawn point, and 1000 once 0.2 seconds have passed. A zombie's knife is never held
// back.
int32 FVornShotContext::GetMeleeDamage(const AVornCharacter& Victim) const
{
    if (!Attacker.IsKnifeInHand())
        return Weapon && Weapon->Stats.MeleeDamage > 0 ? Weapon->Stats.MeleeDamage
                                                       : UVornGameplayTuning::Get()->MeleeDamage;
    const bool bGuarded = !Attacker.IsZombie() && GetSecondsSinceSpawn(Victim) < KnifeGuardSeconds &&
                          IsNearSpawnPoint(Victim.GetActorLocation(), GameMode.CurrentMap);
    return bGuarded ? 1 : KnifeDamage;
}

void FVornShotContext::Shoot(const FVector& Forward, float SpreadDegrees)
{
    // The cone function takes the half angle: a spread of 6 degrees puts a pellet at most 3 off
    // the centre.
    for (int32 Pellet = 0; Pellet < Attacker.GetActiveWeaponStats().Pellets; ++Pellet)
        FirePellet(FMath::VRandCone(Forward, FMath::DegreesToRadians(SpreadDegrees / 2)));
    Attacker.MulticastImpacts(From, Points, Kinds);
    // Damage waits until all pellets are traced, because a hit may destroy a body that later
    // pellets and the impact list still need.
    for (const FVictim& Victim : Victims)
        ApplyHit(Victim, false);
}

void FVornShotContext::FirePellet(const FVector& Direction)
{
    const FVector End = From + Direction * ShotRangeCm;
    const FVornShotTraceResult Trace = VornLagCompTraceShot(Attacker, From, End, 0, RewindTime);
    // Without weapon data, as on the mounted MG, the shot counts as a bullet.
    TriggerMap(Trace, End,
               Weapon && Weapon->Category == EVornWeaponCategory::Pistol ? EVornShotKind::Pistol
                                                                         : EVornShotKind::Bullet);
    if (Trace.Character)
        HitWithPellet(Trace);
    else if (Trace.bHit)
        AddImpact(Trace.Location,
                  Map ? GetImpactKind(Map->GetSectionSurface(Trace.WorldHit)) : EVornImpactKind::Concrete);
    else
        AddImpact(From + Direction * MissShownCm, EVornImpactKind::Miss);
}

// Damage is rounded twice, first after the weapon's scale and then after the zone. With 35 at this
// range, a scale of 1.15 and a zone multiplier of 1.5, 40.25 becomes 40 and then 60. The mounted
// MG ignores zones.
void FVornShotContext::HitWithPellet(const FVornShotTraceResult& Trace)
{
    AVornCharacter& Character = *Trace.Character;
    const EVornHitZone Zone = GetZone(Trace);
    const bool bHead = Zone == EVornHitZone::Head;
    const bool bElite = bHead && Weapon && Weapon->Stats.bBoltAction && HasPerk(Attacker, "elitehitman");

    const int32 AtRange = VornWeapons::DamageAt(Attacker.GetActiveWeaponStats(), FVector::Dist(From, Trace.Location));
    const int32 Scaled =
        bElite ? EliteHeadshotDamage : FMath::RoundToInt((Weapon ? Weapon->Stats.DamageScale : 1) * AtRange);
    const float Multiplier = Attacker.bMG ? 1 : AVornCharacter::GetZoneMultiplier(Zone, Weapon);
    // At least 1, so that no zone or distance makes a hit worth nothing.
    const int32 Damage = FMath::Max(FMath::RoundToInt(Multiplier * Scaled), 1);
    if (CommandLine::HasSwitch<"VornLogHits">())
    {
        Log::Info("[hit] %s -> %s: bone %s, zone %d", Attacker.GetName(), Character.GetName(), Trace.Bone, Zone);
        Log::Info("[hit] %s %s: %s zone %d x%.2f -> %d schade, punt %s oog %s", Attacker.GetName(),
                  GetCreditedWeapon(false), Trace.Bone, Zone, Multiplier, Damage, ToString(Trace.Location),
                  ToString(From));
    }

    // An elite headshot goes through the guard.
    const bool bGuarded =
        bHead && !bElite && Character.IsZombie() && GetSecondsSinceSpawn(Character) < HeadGuardSeconds;
    FVictim& Victim = FindOrAddVictim(Character);
    // The guard holds back this pellet only; others of the same shot that strike the body add
    // their full damage.
    Victim.Damage += bGuarded ? 1 : Damage;
    // One pellet in the head marks the whole summed hit as a headshot.
    Victim.bHeadshot |= bHead;
    AddImpact(Trace.Location, bHead ? EVornImpactKind::Headshot : EVornImpactKind::Flesh);
}

// The reference points into the vector, so it holds only until the next victim is added.
FVornShotContext::FVictim& FVornShotContext::FindOrAddVictim(AVornCharacter& Character)
{
    const auto Found = std::ranges::find(Victims, &Character, &FVictim::Character);
    return Found != Victims.end() ? *Found : Victims.emplace_back(FVictim{&Character});
}

void FVornShotContext::TriggerMap(const FVornShotTraceResult& Trace, const FVector& End, EVornShotKind Kind) const
{
    if (Map)
        Map->HandleShotSegment(Attacker, From, Trace.bHit ? Trace.Location : End, Kind);
}

// Points and Kinds run in parallel: the same index describes one impact, so they must grow
// together.
void FVornShotContext::AddImpact(const FVector& Point, EVornImpactKind Kind)
{
    Points.push_back(Point);
    Kinds.push_back(Kind);
}

// The mounted MG goes first, since the attacker's slot still names the weapon that was carried.
FName FVornShotContext::GetCreditedWeapon(bool bMelee) const
{
    if (Attacker.bMG)
        return VornWeaponIds::MG42;
    return bMelee && !Attacker.IsKnifeInHand() ? "bash" : Attacker.GetWeaponId(Attacker.Slot);
}

void FVornShotContext::ApplyHit(const FVictim& Victim, bool bMelee) const
{
    // The player state outlives the body that this hit may destroy.
    const AVornPlayerState* State = Victim.Character->GetVornPlayerState();
    // Without a player state the victim takes no damage at all.
    if (!State)
        return;
    // Must be read before the hit, which can change the victim's team.
    const bool bWasZombie = State->IsZombie();
    const int32 Taken = GameMode.ApplyHit(&Attacker, Victim.Character, Victim.Damage, bMelee, Victim.bHeadshot,
                                          GetCreditedWeapon(bMelee));
    // A hunter who has turned zombie through the hit counts as killed, even if already alive
    // again.
    const bool bKilled = !State->bAlive || State->IsZombie() != bWasZombie;

    AVornPlayerController* Player = Attacker.GetVornController();
    // The damage stands; only the attacker's own feedback needs a controller.
    if (!Player)
        return;
    if (!bKilled && HasPerk(Attacker, "recon"))
        Player->ClientBold(
            Printf("%s's health is %d", VornUI::EndColorsAfter(State->GetPlayerName()), FMath::Max(State->Health, 0)));
    if (Taken > 0 || bKilled)
        Attacker.ClientHitConfirm(bKilled);
}

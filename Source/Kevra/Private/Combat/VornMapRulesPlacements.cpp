/*
 * Puts the killzones and pickups of a map into the world and kills characters who stand in a
 * killzone. LoadKillzonesAndPickups reads the zones from the map's script and, on the server,
 * spawns a pickup for each weapon entity that qualifies. CheckKillzones then tests the feet of the
 * characters against the zones and hands those inside to the game mode, keeping the set of them
 * from one call to the next.
 */
#include "Combat/VornPickup.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/MathText.h"
#include "Engine/World/World.h"
#include "Game/VornCharacter.h"
#include "Game/VornGameMode.h"
#include "Map/VornMapData.h"
#include "Map/VornMapRules.h"
#include "Map/VornMapValues.h"

#include <algorithm>
#include <set>

using namespace VornMapData;

namespace
{
// A killzone is this much wider than the script says, and begins this much lower.
constexpr double KillzoneMarginCm = 16 * CmPerInch;
constexpr double PickupLiftCm = 8;
constexpr float DefaultRespawnSeconds = 1;
constexpr float NeverRespawns = -1;

std::vector<FVornKillzone> ReadKillzones(const FJson& Script)
{
    std::vector<FVornKillzone> Zones;
    for (const FJson& Json : Script["killzones"].GetElements())
    {
        const std::optional<FVector> Origin = ReadPoint(Json["origin"]);
        const double Radius = ReadNumber(Json["radius"]).value_or(0), Height = ReadNumber(Json["height"]).value_or(0);
        // An entry without a point or a positive radius is passed over. A radius of 100 inches
        // becomes 116, and as the height is not stretched, the top sinks by the same 16 inches as
        // the base.
        if (Origin && Radius > 0)
            Zones.push_back(
                {*Origin - FVector(0, 0, KillzoneMarginCm), Radius * CmPerInch + KillzoneMarginCm, Height * CmPerInch});
    }
    return Zones;
}

// Nothing for a weapon whose name the script does not list: that one is no pickup.
std::optional<float> FindRespawnSeconds(const FVornMapEntity& Weapon, const FJson& Script)
{
    // A script entry with the weapon's name wins, and gives 1 s if it states no time.
    for (const FJson& Json : Script["pickups"].GetElements())
        if (Json.IsObject() && Str::Equals(ReadText(Json["targetname"]), Weapon.TargetName))
            return ReadNumber(Json["respawn"]).value_or(DefaultRespawnSeconds);
    // A weapon placed without a name can be taken once: the negative time makes the pickup destroy
    // itself.
    const bool bLoose = Weapon.TargetName.empty() && Str::StartsWith(Weapon.ClassName, "weapon_");
    return bLoose ? std::optional(NeverRespawns) : std::nullopt;
}

int32 SpawnPickups(UWorld& World, const FVornMapData& Data)
{
    int32 Count = 0;
    for (const FVornMapEntity& Entity : Data.Entities)
    {
        if (!Entity.Origin || !IsThrowablePickupClass(Entity.ClassName))
            continue;
        const std::optional<float> RespawnSeconds = FindRespawnSeconds(Entity, Data.Script);
        if (!RespawnSeconds)
            continue;

        // Deferred, because the pickup chooses its mesh from WeaponClass when it begins play.
        AVornPickup* Pickup =
            World.SpawnActorDeferred<AVornPickup>(FTransform(*Entity.Origin + FVector(0, 0, PickupLiftCm)));
        Pickup->WeaponClass = Entity.ClassName;
        Pickup->RespawnSeconds = *RespawnSeconds;
        Pickup->Count = Entity.Count.value_or(Pickup->Count);
        Pickup->FinishSpawning();
        ++Count;
    }
    return Count;
}
} // namespace

bool FVornKillzone::Holds(const FVector& Feet) const
{
    // Feet level with the base or the top count as inside, feet exactly on the rim do not.
    return Feet.Z >= Center.Z && Feet.Z <= Center.Z + Height && FVector::Dist2D(Feet, Center) < Radius;
}

void AVornMapRules::LoadKillzonesAndPickups(const FVornMapData& Data)
{
    Killzones = ReadKillzones(Data.Script);
    // Clients read the zones too but spawn nothing, since the pickups reach them by replication.
    const int32 NumPickups = IsServer() ? SpawnPickups(*GetWorld(), Data) : 0;
    if (!Killzones.empty() || NumPickups > 0)
        Log::Info("Map %s: %d killzones, %d pickups", Data.Name, Num(Killzones), NumPickups);
}

void AVornMapRules::CheckKillzones()
{
    AVornGameMode* Game = GetWorld()->GetAuthGameMode<AVornGameMode>();
    if (!Game || Killzones.empty())
        return;

    std::set<TWeakObjectPtr<AVornCharacter>> Inside;
    for (AVornCharacter* Character : GetWorld()->GetActors<AVornCharacter>())
    {
        const FVector Feet = Character->GetFeetLocation();
        if (Character->bKillcamPuppet ||
            std::ranges::none_of(Killzones, [&](const FVornKillzone& Zone) { return Zone.Holds(Feet); }))
            continue;
        // Outside a round the kill is refused, and tried again every frame while he stays.
        if (!InKillzones.contains(Character))
            Log::Info("[killzone] %s bij %s", Character->GetName(), ToString(Character->GetActorLocation()));
        Inside.insert(Character);
        Game->KillByWorld(Character);
    }
    // Replaces the old set whole, so whoever left drops out and is logged again on the next entry.
    InKillzones = std::move(Inside);
}

/*
 * Passes hits, device damage, blasts and world damage to the match rules and gives the players
 * their feedback. The damage paths read the victim's health first, let the rules decide, and take
 * the difference as the damage dealt; slowdown, shellshock, knockback and hit confirmation follow
 * from that. DamageByDevice and BlastCharacter do not sync the player states themselves, so
 * whoever calls them must do so afterwards, as ApplyBlast does once for all its victims.
 */
#include "Armory/VornGameplayTuning.h"
#include "Combat/VornShot.h"
#include "Engine/Core/ConsoleVariable.h"
#include "Engine/Core/Random.h"
#include "Engine/World/World.h"
#include "Game/VornCharacter.h"
#include "Game/VornGameMode.h"
#include "Game/VornPlayerController.h"
#include "Game/VornPlayerState.h"

namespace
{
// Multiplies the push of a grenade; at 0 the velocity becomes zero and Push drops it.
FConsoleVariable GrenadeKnock("vorn.GrenadeKnock", 0.5,
                              "Granaat-knockback op zombies (G8): 1 = Pelk/Brant-formule (max 1000 inch/s), 0 = uit");

// Damage beyond this pushes no harder.
constexpr int32 MaxKnockbackDamage = 200;
constexpr float BulletKnockbackScale = 0.0127f;
constexpr float GrenadeKnockbackCmPerPoint = 12.7f;
constexpr double GrenadeKnockbackLift = 0.25;
// A grenade shakes and throws as if it did this many times its damage.
constexpr int32 GrenadeFeltFactor = 3;
constexpr double PerkPushCmPerSecond = 50 * CmPerInch;
constexpr double PerkMaxLiftCmPerSecond = 80 * CmPerInch;
constexpr double BlastSightLiftCm = 20;

// A missing state counts as not having the perk.
bool HasKnockbackPerk(const AVornPlayerState* State)
{
    return State && State->ActivePerk == "knockback";
}

void Shellshock(const AVornCharacter& Victim, int32 FeltDamage)
{
    const float Seconds = AVornCharacter::GetShellshockSeconds(FeltDamage);
    if (AVornPlayerController* Player = Victim.GetVornController(); Player && Seconds > 0)
        Player->ClientShellshock(Seconds);
}

void Push(AVornCharacter& Character, const FVector& Velocity)
{
    if (!Velocity.IsZero())
        Character.LaunchCharacter(Velocity, false, false);
}
} // namespace

// Returns the health that was really lost, which can be less than Damage, and 0 if either side has
// no character or player state.
int32 AVornGameMode::ApplyHit(AVornCharacter* Attacker, AVornCharacter* Victim, int32 Damage, bool bMelee,
                              bool bHeadshot, const FName& WeaponId)
{
    if (!Attacker || !Victim || !Attacker->GetPlayerState() || !Victim->GetPlayerState())
        return 0;
    // Read before the rules run, because a death makes HandlePlayerDeath destroy this character.
    const int32 VictimId = Victim->GetPlayerId();
    const int32 HealthBefore = GetHealth(VictimId);
    const FVector Source = Attacker->GetActorLocation();
    Rules.ApplyDamage(VictimId, Attacker->GetPlayerId(), Damage, bMelee, bHeadshot, WeaponId);
    const int32 Dealt = NotifyDamageTaken(VictimId, HealthBefore, Source);

    const float Knockback = UVornGameplayTuning::Get()->BulletKnockback;
    if (Dealt > 0 && Knockback > 0 && Victim->IsAlive() && !HasKnockbackPerk(Victim->GetVornPlayerState()))
    {
        // Counts the damage asked for, not the health lost. With a Knockback of 1000, 100 damage
        // gives 100 * 1000 * 0.0127 = 1270 cm/s, and everything from 200 damage up gives 2540.
        const float Speed = FMath::Min(Damage, MaxKnockbackDamage) * Knockback * BulletKnockbackScale;
        Push(*Victim, (Victim->GetActorLocation() - Source).GetSafeNormal2D() * Speed);
    }
    SyncPlayerStates();
    return Dealt;
}

void AVornGameMode::DamagePlayer(int32 VictimId, int32 AttackerId, int32 Amount, bool bBash, const FName& WeaponId)
{
    // An attacker without a character leaves the source empty: the victim still loses health, but
    // is not slowed and gets no direction.
    const AVornCharacter* Attacker = FindCharacterById(AttackerId);
    DamageByDevice(VictimId, AttackerId, Amount, bBash, WeaponId,
                   Attacker ? std::optional(Attacker->GetActorLocation()) : std::nullopt);
    SyncPlayerStates();
}

int32 AVornGameMode::DamageByDevice(int32 VictimId, int32 AttackerId, int32 Amount, bool bBash, const FName& WeaponId,
                                    const std::optional<FVector>& Source)
{
    const FVornRulesPlayer* Victim = Rules.FindPlayer(VictimId);
    if (!Victim)
        return 0;
    const int32 HealthBefore = Victim->Health;
    // Must be asked before the damage: an infection changes the side, and ConfirmHit recognises
    // the kill by that change.
    const bool bWasZombie = Victim->IsZombie();
    Rules.ApplyDamage(VictimId, AttackerId, Amount, bBash, false, WeaponId);
    const int32 Dealt = NotifyDamageTaken(VictimId, HealthBefore, Source);
    ConfirmHit(AttackerId, VictimId, Dealt, bWasZombie);
    return Dealt;
}

void AVornGameMode::ApplyBlast(int32 OwnerId, const FVector& Where, float Radius, int32 CentreDamage, int32 EdgeDamage,
                               EVornBlastMode Mode, const FName& WeaponId)
{
    for (AVornCharacter* Character : GetWorld()->GetActors<AVornCharacter>())
    {
        const AVornPlayerState* State = Character->GetVornPlayerState();
        const float Distance = static_cast<float>(FVector::Dist(Character->GetActorLocation(), Where));
        // The sight line starts a little above the blast, so that the ground it lies on does not
        // shield everybody. The dead, those out of reach and those behind cover are skipped.
        if (!State || !State->bAlive || Distance > Radius ||
            !VornHasClearLine(*GetWorld(), Where + FVector(0, 0, BlastSightLiftCm), Character->GetActorLocation()))
            continue;
        // Falls off linearly: with 200 at the centre, 50 at the edge and a radius of 400, a victim
        // at 200 takes 125.
        const int32 Damage = FMath::RoundToInt(FMath::Lerp(CentreDamage, EdgeDamage, Distance / Radius));
        BlastCharacter(*Character, OwnerId, Where, Damage, Mode, WeaponId);
    }
    SyncPlayerStates();
}

void AVornGameMode::BlastCharacter(AVornCharacter& Victim, int32 OwnerId, const FVector& Where, int32 Damage,
                                   EVornBlastMode Mode, const FName& WeaponId)
{
    // The perk takes away the threefold feel as well as the push. The rules get the plain Damage
    // in either case; FeltDamage counts for shellshock and knockback alone.
    const bool bFeltAsGrenade =
        (WeaponId == "grenade" || WeaponId == "boomnade") && !HasKnockbackPerk(Victim.GetVornPlayerState());
    const int32 FeltDamage = bFeltAsGrenade ? Damage * GrenadeFeltFactor : Damage;
    const FVector Away = Victim.GetActorLocation() - Where;

    // Humans lose no health in this mode, yet they are still shaken. If the owner has the perk
    // they are also thrown, the owner himself included, with a random lift.
    if (Mode == EVornBlastMode::ZombiesOnly && !Victim.IsZombie())
    {
        Shellshock(Victim, FeltDamage);
        if (HasKnockbackPerk(FindPlayerStateById(OwnerId)))
            Push(Victim,
                 Away.GetSafeNormal2D() * PerkPushCmPerSecond + FVector(0, 0, FMath::FRand() * PerkMaxLiftCmPerSecond));
        return;
    }

    // Whoever lost nothing or did not survive is neither shaken nor thrown.
    if (DamageByDevice(Victim.GetPlayerId(), OwnerId, Damage, false, WeaponId, Where) <= 0 || !Victim.IsAlive())
        return;
    Shellshock(Victim, FeltDamage);
    if (bFeltAsGrenade && Victim.IsZombie())
    {
        // At the default of 0.5, 50 damage is felt as 150 and gives 150 * 12.7 * 0.5 = 952.5 cm/s.
        // From 67 damage on the cap of 200 holds, for 1270 cm/s.
        const float Speed =
            FMath::Min(FeltDamage, MaxKnockbackDamage) * GrenadeKnockbackCmPerPoint * GrenadeKnock.GetFloat();
        // The lift is added to the unit direction before scaling, so on level ground the upward
        // part is a quarter of the speed.
        Push(Victim, (Away.GetSafeNormal() + FVector(0, 0, GrenadeKnockbackLift)) * Speed);
    }
}

void AVornGameMode::ApplyWorldDamage(AVornCharacter* Victim, float FractionOfMaxHealth)
{
    if (!Victim || !Victim->GetPlayerState())
        return;
    const int32 VictimId = Victim->GetPlayerId();
    const int32 HealthBefore = GetHealth(VictimId);
    Rules.ApplyWorldDamage(VictimId, FractionOfMaxHealth);
    // World damage comes from no place, so it does not slow the victim.
    NotifyDamageTaken(VictimId, HealthBefore, std::nullopt);
    SyncPlayerStates();
}

void AVornGameMode::KillByWorld(AVornCharacter* Victim)
{
    if (!Victim || !Victim->GetPlayerState())
        return;
    Rules.KillPlayer(Victim->GetPlayerId());
    SyncPlayerStates();
}

int32 AVornGameMode::GetHealth(int32 PlayerId) const
{
    const FVornRulesPlayer* Record = Rules.FindPlayer(PlayerId);
    // Health below zero counts as zero, so that overkill is not reported as damage: 100 damage on
    // 30 health deals 30.
    return Record ? FMath::Max(Record->Health, 0) : 0;
}

int32 AVornGameMode::NotifyDamageTaken(int32 VictimId, int32 HealthBefore, const std::optional<FVector>& Source) const
{
    // Health that went up, for instance because a new side brought its own amount, counts as 0
    // dealt and not as a negative number.
    const int32 Dealt = FMath::Max(HealthBefore - GetHealth(VictimId), 0);
    AVornCharacter* Victim = FindCharacterById(VictimId);
    if (Dealt == 0 || !Victim)
        return Dealt;
    if (Source)
        Victim->ApplyHitSlow(Dealt);
    // The last argument tells the client whether the position means anything, since the zero
    // vector that stands in for a missing source is also a real place.
    if (Victim->IsPlayerControlled())
        Victim->ClientTookDamage(Source.value_or(FVector()), Dealt, Source.has_value());
    return Dealt;
}

void AVornGameMode::ConfirmHit(int32 AttackerId, int32 VictimId, int32 Dealt, bool bVictimWasZombie) const
{
    const FVornRulesPlayer* Victim = Rules.FindPlayer(VictimId);
    // A change of side counts as a kill as much as a death does. It is confirmed even when Dealt
    // is 0, because an infected victim may have new health by now.
    const bool bKill = Victim && (!Victim->bAlive || Victim->IsZombie() != bVictimWasZombie);
    AVornCharacter* Attacker = FindCharacterById(AttackerId);
    if (Attacker && Attacker->IsPlayerControlled() && (Dealt > 0 || bKill))
        Attacker->ClientHitConfirm(bKill);
}

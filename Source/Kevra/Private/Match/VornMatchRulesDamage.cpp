/*
 * Decides what damage does: who may hurt whom, who dies, who scores, and how wounds heal.
 * ApplyDamage, ApplyWorldDamage and KillPlayer test the phase and the victim, then lead a fatal
 * case to HandleKill. That records the death, pays assists and the kill, announces it, and finally
 * decides between infection, respawn and the end of the round. The attacker list links these
 * steps: hits fill it, assists read it, and death or full healing empties it.
 */
#include "Game/VornMatchRules.h"

#include "Engine/Core/Scalar.h"
#include "Engine/Core/Text.h"
#include "Match/VornRespawn.h"
#include "Text/VornColorCodes.h"

#include <algorithm>
#include <limits>

namespace
{
constexpr int32 BashOnlyMaxPlayers = 3;
constexpr double NoticeIntervalSeconds = 2;

constexpr int32 KillPoints = 10;
constexpr int32 HardKillPoints = 15;
constexpr int32 HunterAssistPoints = 3;
constexpr int32 ZombieAssistPoints = 6;
constexpr int32 AssistsPerHardlineKill = 6;

// The backend's XP multiplier may be huge: a score stops at the largest number rather than turning negative.
int32 AddClamped(int32 Total, int32 Points)
{
    // The sum is made in 64 bits, so it cannot overflow before the clamp: 2147483640 + 15 becomes
    // 2147483647.
    return static_cast<int32>(
        std::clamp<int64>(int64{Total} + Points, std::numeric_limits<int32>::min(), std::numeric_limits<int32>::max()));
}

constexpr double RoundOverSeconds = 3;

FVornKillfeedEntry MakeKillfeedEntry(const FVornRulesPlayer& Victim, const FVornRulesPlayer* Killer, bool bBash,
                                     bool bHeadshot, FName Weapon)
{
    FVornKillfeedEntry Entry{
        .Victim = Victim.Name, .Weapon = "world", .VictimTeam = Victim.Team, .bHeadshot = bHeadshot};
    if (Killer)
    {
        Entry.Killer = Killer->Name;
        Entry.KillerTeam = Killer->Team;
        // The name "bash" fills in when no weapon was given; a named weapon is kept even for a
        // bash. Without a killer the entry stays at "world".
        Entry.Weapon = Weapon.IsNone() && bBash ? FName("bash") : Weapon;
    }
    return Entry;
}

void RecordDeath(FVornRulesPlayer& Victim)
{
    ++Victim.Deaths;
    Victim.bAlive = false;
    Victim.Health = 0;
    // No respawn is planned yet. DecideFate sets the time later, unless the kill ends the round.
    Victim.RespawnTime = -1;

    // A zombie keeps his streak through his deaths: it is his way to a Hunter Life.
    if (Victim.IsZombie())
        return;
    // A death without any kills leaves LastStreak alone: after a streak of 4 and then one of 0 it
    // still says 4.
    if (Victim.Streak > 0)
        Victim.LastStreak = Victim.Streak;
    Victim.Streak = 0;
}
} // namespace

void FVornMatchRules::ApplyDamage(int32 VictimId, int32 AttackerId, int32 Damage, bool bBash, bool bHeadshot,
                                  FName Weapon)
{
    FVornRulesPlayer* Victim = FindPlayer(VictimId);
    FVornRulesPlayer* Attacker = FindPlayer(AttackerId);
    if (Phase != EVornRoundPhase::Round || !Victim || !Attacker)
        return;
    // The team test also stops players from hurting themselves with this method.
    if (!Victim->bAlive || !Attacker->bAlive || Victim->Team == Attacker->Team)
        return;

    // Refused shots return before the attacker is noted, so they can earn no assist later.
    if (!bBash && CountActivePlayers() <= BashOnlyMaxPlayers)
    {
        SendThrottledNotice(*Attacker, "Bash only at 3 or less players!");
        return;
    }
    if (CountTeam(EVornTeam::Zombie) == 1)
    {
        if (Victim->IsZombie() && !bBash)
        {
            SendThrottledNotice(*Attacker, "First zombie: only bash. Guns are useless");
            return;
        }
        // While there is a single zombie, any hit that gets this far kills, whatever damage was
        // passed in: a bash on the zombie or the zombie's hit on a hunter. Health 100 takes 101
        // and ends at -1.
        Damage = Victim->Health + 1;
    }

    // An attacker is listed once however often he hits, so one death pays him at most one assist.
    if (std::ranges::count(Victim->Attackers, AttackerId) == 0)
        Victim->Attackers.push_back(AttackerId);
    if (TakeHealth(*Victim, Damage))
        HandleKill(*Victim, Attacker, bBash, bHeadshot, Weapon);
}

void FVornMatchRules::ApplyWorldDamage(int32 Id, float FractionOfMaxHealth)
{
    FVornRulesPlayer* Player = FindPlayer(Id);
    // Written as a negated comparison so that a NaN fraction is refused as well.
    if (Phase != EVornRoundPhase::Round || !Player || !Player->bAlive || !(FractionOfMaxHealth > 0))
        return;

    const float Damage = float(Player->GetMaxHealth()) * std::min(FractionOfMaxHealth, 1.0f);
    // At least one point is taken: 0.004 of 100 health rounds to 0 but costs 1. The player is
    // still marked alive here, which KillPlayer requires.
    if (TakeHealth(*Player, std::max(1, FMath::RoundToInt(Damage))))
        KillPlayer(Id);
}

void FVornMatchRules::KillPlayer(int32 Id)
{
    FVornRulesPlayer* Player = FindPlayer(Id);
    if (Phase == EVornRoundPhase::Round && Player && Player->bAlive)
        HandleKill(*Player, nullptr, false, false, {});
}

// Answers whether the damage is fatal.
bool FVornMatchRules::TakeHealth(FVornRulesPlayer& Player, int32 Damage) const
{
    Player.Health -= Damage;
    Player.LastDamageTime = Now;
    // A part of a health point gathered by healing is lost with each hit.
    Player.RegenCarry = 0;
    return Player.Health <= 0;
}

void FVornMatchRules::HandleKill(FVornRulesPlayer& Victim, FVornRulesPlayer* Killer, bool bBash, bool bHeadshot,
                                 FName Weapon)
{
    RecordDeath(Victim);
    // Assists come before the list is cleared, and before DecideFate can move the victim to the
    // other team, because AwardAssists compares teams.
    AwardAssists(Victim, Killer);
    Victim.Attackers.clear();
    if (Killer)
        AwardKill(*Killer, Victim.Team, bBash, bHeadshot);
    else
        --Victim.Score;

    // This must come before CheckMaxScore and DecideFate, since AnnounceKill credits the killer
    // just while the phase is Round.
    AnnounceKill(Victim, Killer, bBash, bHeadshot);
    // A kill by a ghost stays out of the killfeed, but OnDeath below still reports it.
    if (!Killer || !Killer->bGhost)
        Notify(OnKillfeedEntry, MakeKillfeedEntry(Victim, Killer, bBash, bHeadshot, Weapon));
    Notify(OnDeath, Victim.Id, Killer ? Killer->Id : NoPlayer);

    // When CheckMaxScore answers true, the victim is neither infected nor given a respawn time.
    if (!CheckMaxScore())
        DecideFate(Victim, Killer != nullptr);
}

void FVornMatchRules::AwardAssists(const FVornRulesPlayer& Victim, const FVornRulesPlayer* Killer)
{
    for (int32 Id : Victim.Attackers)
    {
        // The list holds ids, so an attacker may be gone by now. One who has since joined the
        // victim's side is passed over too.
        FVornRulesPlayer* Assistant = FindPlayer(Id);
        if (!Assistant || Assistant == Killer || !Assistant->bAlive || !Assistant->IsActive() ||
            Assistant->Team == Victim.Team)
            continue;

        AddScore(*Assistant, Assistant->IsZombie() ? ZombieAssistPoints : HunterAssistPoints);
        ++Assistant->Assists;
        // Without a streak bonus the counter does not move. With one, the sixth assist pays an
        // extra 10 points past the XP multiplier, counts for the streak and starts the counter
        // again.
        if (Assistant->StreakBonus > 0 && ++Assistant->HardlineAssists >= AssistsPerHardlineKill)
        {
            AddRawScore(*Assistant, KillPoints);
            Assistant->HardlineAssists = 0;
            AddStreakKill(*Assistant, Victim.Team);
            Notify(OnNotice, Id, "Hardline gave you an extra kill!");
        }
    }
}

void FVornMatchRules::AwardKill(FVornRulesPlayer& Killer, EVornTeam VictimTeam, bool bBash, bool bHeadshot)
{
    ++Killer.Kills;
    AddStreakKill(Killer, VictimTeam);
    if (bHeadshot)
        ++Killer.Headshots;
    // A zombie's kill, a bash or a headshot is worth 15, any other 10, before the multiplier.
    AddScore(Killer, bBash || bHeadshot || Killer.IsZombie() ? HardKillPoints : KillPoints);
    ++Killer.Score;
}

// The last hunter ends the round, any other is infected, and a zombie just comes back.
void FVornMatchRules::DecideFate(FVornRulesPlayer& Victim, bool bKilledByPlayer)
{
    // The old side is saved because ChangeSide may alter Victim.Team, while the respawn time at
    // the end still depends on it.
    const bool bWasHunter = Victim.Team == EVornTeam::Hunter;
    if (bWasHunter && CountTeam(EVornTeam::Hunter) <= 1)
    {
        // The longer delay needs both a killer and a configured killcam; otherwise the round
        // closes after 3 seconds.
        const bool bRoundKillcam = bKilledByPlayer && RoundOverKillcamDelay > 0;
        Notify(OnAnnounce, "The last hunter has fallen!");
        EndRound(EVornRoundWinner::Zombies, "The last hunter has fallen",
                 bRoundKillcam ? RoundOverKillcamDelay : RoundOverSeconds, Victim.Id);
        return;
    }

    if (bWasHunter)
    {
        ChangeSide(Victim, EVornTeam::Zombie);
        // SpawnPlayerRecord does not ask zombies for a class, so this takes effect when the player
        // next spawns as a hunter.
        if (bClassEachRound && Victim.bHuman)
            Victim.bClassChosen = false;
        Notify(OnEventLine, Printf("%s has been infected!", VornUI::EndColorsAfter(Victim.Name)));
    }

    // Bots have no use for a killcam and get the plain death camera time.
    if (bKilledByPlayer && KillcamRespawnDelay > 0 && Victim.bHuman)
        Victim.RespawnTime = Now + KillcamRespawnDelay;
    else
        Victim.RespawnTime = Now + VornDeathCamSeconds(bWasHunter);
}

int32 FVornMatchRules::AddScore(FVornRulesPlayer& Player, int32 Points)
{
    // With a multiplier of 1.5, 10 points become 15, and the same rounded number goes to both XP
    // and score.
    const int32 Given = FMath::RoundToInt(float(Points) * XpMultiplier);
    Player.XpGained = AddClamped(Player.XpGained, Given);
    AddRawScore(Player, Given);
    return Given;
}

void FVornMatchRules::AddRawScore(FVornRulesPlayer& Player, int32 Points)
{
    Player.Score = AddClamped(Player.Score, Points);
    // A gain of zero sends no message.
    if (Points != 0)
        Notify(OnScoreGain, Player.Id, Points);
}

void FVornMatchRules::UpdateRegeneration(double DeltaSeconds)
{
    // A full healing time of zero or less turns healing off, which also keeps it from being a
    // divisor below.
    if (Phase != EVornRoundPhase::Round || RegenFullSeconds <= 0)
        return;

    for (FVornRulesPlayer& Player : Players)
    {
        const int32 MaxHealth = Player.GetMaxHealth();
        const bool bWounded = Player.bAlive && Player.Health > 0 && Player.Health < MaxHealth;
        const bool bTeamHeals = Player.IsZombie() ? bRegenZombies : bRegenHunters;
        if (!bWounded || !bTeamHeals || Now - Player.LastDamageTime < RegenDelaySeconds)
            continue;

        // Health is a whole number, so fractions are carried over. With 100 health in 5 seconds
        // and frames of 0.016, each adds 0.32; the fourth reaches 1.28, gives one point and keeps
        // 0.28.
        Player.RegenCarry += MaxHealth / RegenFullSeconds * DeltaSeconds;
        const int32 WholePoints = FMath::FloorToInt(Player.RegenCarry);
        Player.RegenCarry -= WholePoints;
        // The minimum stops a long frame from healing past the maximum, and lets the test below
        // compare for equality.
        Player.Health += std::min(WholePoints, MaxHealth - Player.Health);

        // Damage that has healed completely earns no assist.
        if (Player.Health == MaxHealth)
            Player.Attackers.clear();
    }
}

void FVornMatchRules::SendThrottledNotice(FVornRulesPlayer& Player, const std::string& Text)
{
    // Both notices share this time per player. One that comes too early is dropped, not sent
    // later.
    if (Now < Player.NextBashNoticeTime)
        return;
    Player.NextBashNoticeTime = Now + NoticeIntervalSeconds;
    Notify(OnNotice, Player.Id, Text);
}

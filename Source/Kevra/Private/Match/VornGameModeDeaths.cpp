/*
 * Turns a death into what the players see: a corpse, a killcam or death cam, and for an infected
 * hunter the choice of a class. Whatever is read from the character has to be read before it is
 * destroyed halfway through. The end of the map sends everybody still alive down the same path,
 * without the rules knowing of a death.
 */
#include "Backend/VornServerConfig.h"
#include "Combat/VornExplosive.h"
#include "Engine/Animation/SkeletalMeshComponent.h"
#include "Engine/Core/Invariant.h"
#include "Engine/World/World.h"
#include "Game/VornCharacter.h"
#include "Game/VornGameMode.h"
#include "Game/VornGameState.h"
#include "Game/VornPlayerController.h"
#include "Match/VornRespawn.h"

namespace
{
constexpr double DeathCamAboveCm = 120;
constexpr double DeathCamBehindCm = 150;
constexpr double MapEndBlastDelaySeconds = 3;
} // namespace

void AVornGameMode::OnRulesPlayerDied(int32 VictimId, int32 KillerId)
{
    // Done here and not in HandlePlayerDeath, so the blasts at the end of the map drop no weapons.
    if (AVornCharacter* Victim = FindCharacterById(VictimId); Victim && FVornServerConfig::Get().WeaponDrop)
        Victim->DropWeaponOnDeath(Victim->Slot);
    HandlePlayerDeath(VictimId, KillerId);
}

// The rules call this before an infection is applied: the victim still counts for his old side.
void AVornGameMode::HandlePlayerDeath(int32 VictimId, int32 KillerId)
{
    AVornCharacter* Victim = FindCharacterById(VictimId);
    const FVornRulesPlayer* Record = Rules.FindPlayer(VictimId);
    if (!Victim || !Record)
        return;
    const FVector CameraPosition = Victim->GetActorLocation() + FVector(0, 0, DeathCamAboveCm) -
                                   Victim->GetActorForwardVector() * DeathCamBehindCm;
    GetGameState().MulticastCorpse(Victim->IsZombie(), Victim->GetMesh()->GetComponentLocation(),
                                   Victim->GetMesh()->GetComponentRotation());

    const bool bInRound = Rules.Phase == EVornRoundPhase::Round;
    const bool bHunter = Record->Team == EVornTeam::Hunter;
    // The victim is still in the count. With two hunters left it gives 2 and he is infected; a
    // count of 1 means that he was the last, and no infection follows.
    const bool bLastHunter = bHunter && Rules.CountTeam(EVornTeam::Hunter) <= 1;
    const bool bInfected = bInRound && bHunter && !bLastHunter;
    // Suicides and deaths without a killer have nobody to show.
    const bool bKillcam = bInRound && KillerId >= 0 && KillerId != VictimId && IsKillcamEnabled();
    // Has to happen while the victim's character still exists, as it is handed over.
    if (bKillcam)
        QueueKillcam({VictimId, KillerId, GetWorld()->GetTimeSeconds(), bLastHunter, bInfected}, Victim);

    Victim->Destroy();
    RemovePlayerExplosives(VictimId);

    // Bots stop here: they have no screen for a death cam and pick no class through it.
    AVornPlayerController* Player = FindPlayerControllerById(VictimId);
    if (!Player)
        return;
    Player->ClientStartDeathCam(CameraPosition, FindCharacterById(KillerId), GetPlayerName(KillerId),
                                VornDeathCamSeconds(bInfected));
    // With a killcam the class choice waits in DeathCamPending; without one it is timed to the end
    // of the death cam.
    if (bInfected && bKillcam)
        DeathCamPending.insert(VictimId);
    else if (bInfected)
        ScheduleClassPick(VictimId, VornDeathCamSeconds(true));
}

void AVornGameMode::SendKillfeedEntry(const FVornKillfeedEntry& Entry) const
{
    GetGameState().MulticastKillEntry(Entry);
}

void AVornGameMode::HandleMapEnd()
{
    GetWorldTimerManager().SetTimer(this, MapEndBlastDelaySeconds, [this] { ExplodeAllPlayers(); });
}

// Only a show: the map is over, so the rules are not told.
void AVornGameMode::ExplodeAllPlayers()
{
    // HandlePlayerDeath leaves the list of rule players alone, so it can be called from within
    // this loop.
    for (const FVornRulesPlayer& Record : Rules.Players)
    {
        const AVornCharacter* Character = FindCharacterById(Record.Id);
        if (!Record.bAlive || !Character)
            continue;
        AVornExplosive* Grenade = GetWorld()->SpawnActor<AVornExplosive>(Character->GetActorLocation());
        if (!INVARIANT(Grenade))
            continue;
        // Launched without an owner, so nobody is credited with the blast.
        Grenade->Launch(EVornExplosiveKind::Frag, FVornMatchRules::NoPlayer, {});
        Grenade->Detonate();
        HandlePlayerDeath(Record.Id, FVornMatchRules::NoPlayer);
    }
}

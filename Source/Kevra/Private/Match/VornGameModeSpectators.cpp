/*
 * Takes players out of the field, as spectators for idleness or through a despawn that leaves
 * their place in the rules alone. Both ways clear the killcam and placed explosives, remove the
 * pawn and then sync.
 */
#include "Backend/VornServerConfig.h"
#include "Engine/Core/Printf.h"
#include "Engine/World/World.h"
#include "Game/VornCharacter.h"
#include "Game/VornGameMode.h"
#include "Game/VornGameState.h"
#include "Game/VornPlayerController.h"
#include "Game/VornPlayerState.h"
#include "Text/VornColorCodes.h"

void AVornGameMode::CheckAfk()
{
    const double AfkSeconds = FVornServerConfig::Get().AfkSeconds;
    if (AfkSeconds <= 0 || Rules.Phase != EVornRoundPhase::Round)
        return;

    // Collected first, because MoveToSpectator changes the rules' player data, which should not
    // happen while this loop walks it.
    std::vector<int32> Idle;
    for (const FVornRulesPlayer& Record : Rules.Players)
    {
        const AVornCharacter* Character = FindCharacterById(Record.Id);
        // The limit itself counts: with AfkSeconds 120, a hunter whose last action was exactly 120
        // s ago is moved.
        if (Record.bHuman && Record.bAlive && Record.Team == EVornTeam::Hunter && Character &&
            GetWorld()->GetTimeSeconds() - Character->LastActionTime >= AfkSeconds)
            Idle.push_back(Record.Id);
    }

    for (const int32 PlayerId : Idle)
    {
        NoticeToPlayer(PlayerId, "You were forced to spectator due to inactivity.");
        if (MoveToSpectator(PlayerId))
            GetGameState().MulticastEvent(
                Printf("%s was forced to spectator.", VornUI::EndColorsAfter(GetPlayerName(PlayerId))));
    }
    // Announced when this check moved the last hunters out while more than one active player
    // remains.
    if (!Idle.empty() && Rules.CountTeam(EVornTeam::Hunter) == 0 && Rules.CountActivePlayers() > 1)
        GetGameState().MulticastAnnounce("Hunters AFK");
}

bool AVornGameMode::MoveToSpectator(int32 PlayerId)
{
    AVornPlayerController* Player = FindPlayerControllerById(PlayerId);
    // The rules decide first; if they refuse, nothing has been touched yet and CheckAfk broadcasts
    // nothing.
    if (!Player || !Rules.SetSpectator(PlayerId, true))
        return false;
    // All of these wait for a spawn or a death that may never come.
    RemoveKillcamViewer(PlayerId);
    RemovePlayerExplosives(PlayerId);
    ClassPickPending.erase(PlayerId);
    TakeOutOfField(*Player);
    if (APlayerState* State = Player->PlayerState.Get())
        State->SetIsSpectator(true);
    SyncPlayerStates();
    return true;
}

void AVornGameMode::DespawnPlayer(int32 PlayerId)
{
    AController* Controller = FindControllerById(PlayerId);
    if (!Controller)
        return;
    // Remembered so that OfferClassMenuAtSpawn can offer the class menu when he returns.
    Despawned.insert(PlayerId);
    RemoveKillcamViewer(PlayerId);
    RemovePlayerExplosives(PlayerId);
    TakeOutOfField(*Controller);
    SyncPlayerStates();
}

void AVornGameMode::TakeOutOfField(AController& Controller)
{
    if (APawn* Pawn = Controller.GetPawn())
        Pawn->Destroy();
    // Bots are no APlayerController, so for them it ends with the pawn.
    if (APlayerController* Player = Cast<APlayerController>(&Controller); Player && !Player->IsSpectating())
        Player->ChangeState(EControllerState::Spectating);
}

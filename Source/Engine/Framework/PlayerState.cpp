/*
 * Replicates the player's details; Pawn is left out because APawn links it on each machine.
 */
#include "Engine/Framework/PlayerState.h"

APlayerState::APlayerState()
{
    bReplicates = true;
}

void APlayerState::DeclareReplication(FReplicationList& Net)
{
    AActor::DeclareReplication(Net);
    Net.Properties(PlayerName, PlayerId, PingMs, bIsABot, bIsSpectator);
}

#include "Engine/Framework/PlayerState.h"

#include "Engine/Framework/Controller.h"

APlayerState::APlayerState()
{
    bReplicates = true;
}

AController* APlayerState::GetOwningController() const
{
    return Cast<AController>(GetOwner());
}

void APlayerState::DeclareReplication(FReplicationList& Net)
{
    AActor::DeclareReplication(Net);
    Net.Properties(PlayerName, PlayerId, PingMs, bIsABot, bIsSpectator);
}

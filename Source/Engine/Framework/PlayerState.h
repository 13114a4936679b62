#pragma once

#include "Engine/World/Actor.h"

class APawn;

// What every machine knows of one player or bot. Its owner is the controller.
class APlayerState : public AActor
{
public:
    APlayerState();

    int32 GetPlayerId() const { return PlayerId; }
    void SetPlayerId(int32 NewId) { PlayerId = NewId; }
    const std::string& GetPlayerName() const { return PlayerName; }
    void SetPlayerName(std::string NewName) { PlayerName = std::move(NewName); }
    bool IsABot() const { return bIsABot; }
    void SetIsABot(bool bNewValue) { bIsABot = bNewValue; }
    bool IsSpectator() const { return bIsSpectator; }
    void SetIsSpectator(bool bNewValue) { bIsSpectator = bNewValue; }
    // The round trip, as the server measures it.
    int32 GetPingInMilliseconds() const { return PingMs; }
    void SetPingInMilliseconds(int32 NewPingMs) { PingMs = NewPingMs; }

    APawn* GetPawn() const { return Pawn; }

    void DeclareReplication(FReplicationList& Net) override;

private:
    friend class APawn;

    TWeakObjectPtr<APawn> Pawn;
    std::string PlayerName;
    int32 PlayerId = 0;
    int32 PingMs = 0;
    bool bIsABot = false;
    bool bIsSpectator = false;
};

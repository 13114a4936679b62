#pragma once

#include "Engine/World/Actor.h"

class APlayerState;

// What every machine knows of the match.
class AGameStateBase : public AActor
{
public:
    AGameStateBase();

    // Players and bots, in the order in which this machine learnt of them.
    std::vector<APlayerState*> GetPlayerArray() const;

    // On a client, the server's clock as it arrives: behind by the way down, like everything else that it sees.
    double GetServerWorldTimeSeconds() const;

    // The clock rides with the movement updates, so that both are equally late.
    void SerializeMovement(FNetArchive& Ar) override;

protected:
    void PostInitializeComponents() override;

private:
    double ServerTimeOffset = 0;
};

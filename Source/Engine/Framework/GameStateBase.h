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

    // On a client, an estimate: the clock as it arrives, plus half the local player's ping.
    double GetServerWorldTimeSeconds() const;

    // The clock rides with the movement updates, so that both are equally late.
    void SerializeMovement(FNetArchive& Ar) override;

protected:
    void PostInitializeComponents() override;

private:
    double ServerTimeOffset = 0;
};

#pragma once

#include "Engine/World/ActorComponent.h"

class AVornCharacter;

// Drives a character by the developer switches. Without any of them no character has this component.
class UVornCharacterScenes : public UActorComponent
{
public:
    static void AddIfAskedFor(AVornCharacter& Character);

    void Tick(float DeltaSeconds) override;

private:
    void HoldStance(AVornCharacter& Bot, const FName& Stance) const;
    void DrivePlayer(AVornCharacter& Character);
    void LogMovement(const AVornCharacter& Character);

    int32 LastLoggedSecond = -1;
};

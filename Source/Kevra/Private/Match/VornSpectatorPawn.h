#pragma once

#include "Engine/Framework/SpectatorPawn.h"

// It binds no keys of its own: the player controller steers it.
class AVornSpectatorPawn : public ASpectatorPawn
{
public:
    void CalcCamera(FViewInfo& OutView) override;
};

#pragma once

#include "Engine/Framework/SpectatorPawn.h"

// It binds no keys of its own: the player controller steers it. Its view is the free camera's own.
class AVornSpectatorPawn : public ASpectatorPawn
{
};

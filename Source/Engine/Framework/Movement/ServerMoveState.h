#pragma once

#include "Engine/Core/Types.h"

// What the server keeps of a remote player's moves.
struct FServerMoveState
{
    // Moves may arrive in a bunch after a hold-up, but never add up to more than the time that has really passed.
    static constexpr double MaxTimeBudgetSeconds = 0.4;

    uint32 LastMoveId = 0;
    double TimeBudgetSeconds = MaxTimeBudgetSeconds;
    double SecondsSinceMove = 0;
    double SecondsSinceResponse = 0;
    // How far the moves received have lately fallen behind the server's frames; 0 on average.
    double LateSeconds = 0;
    // At first, too: the client starts from a rounded snapshot.
    bool bForceCorrection = true;
};

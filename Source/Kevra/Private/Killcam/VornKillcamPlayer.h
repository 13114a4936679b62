#pragma once

#include "Engine/World/Actor.h"
#include "Killcam/VornKillcamHeader.h"

class AVornPlayerController;

// Pending: replays a killcam record on the viewer's machine.
class AVornKillcamPlayer : public AActor
{
public:
    // False for a header that cannot be played.
    bool StartFromHeader(AVornPlayerController& Viewer, const FVornKillcamHeader& InHeader);
    void ReceivePiece(uint8 Part, const std::vector<uint8>& Bytes, bool bLast);
    void RequestSkip();
    void Stop();

    FVornKillcamHeader Header;
};

#pragma once

#include "Engine/World/Actor.h"
#include "Game/VornKillcamHeader.h"

#include <vector>

class AVornPlayerController;

// The actor that replays one killcam on the viewer's machine, as the controller drives it. Only a client has one.
class AVornKillcamView : public AActor
{
public:
    // False for a header that cannot be played.
    virtual bool StartFromHeader(AVornPlayerController& InViewer, const FVornKillcamHeader& InHeader) = 0;
    virtual void ReceivePiece(uint8 Part, const std::vector<uint8>& Bytes, bool bLast) = 0;
    // Asks the server, once, to let the viewer back in. It answers by stopping the killcam.
    virtual void RequestSkip() = 0;
    // Gives the view and the live world back.
    virtual void Stop() = 0;

    FVornKillcamHeader Header;
};

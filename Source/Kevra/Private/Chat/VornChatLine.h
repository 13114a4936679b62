#pragma once

#include "Engine/Core/Types.h"

#include <string>

enum class EVornChatKind : uint8
{
    Public,
    Team,
    // The server's own lines and the answers to commands.
    Server,
    // Joining and leaving: shown without a sound.
    System,
    // A spectator's line, drawn as a player's.
    Spectator
};

struct FVornChatLine
{
    std::string Text;
    EVornChatKind Kind = EVornChatKind::Public;
    // The platform time of its arrival.
    double Time = 0;
};

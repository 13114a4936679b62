#pragma once

#include "Engine/Core/Types.h"

#include <string>
#include <vector>

enum class EVornChatKind : uint8
{
    // A player's line has the kind of his side. Team chat is told by its prefix.
    Hunter,
    Zombie,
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
    EVornChatKind Kind = EVornChatKind::Hunter;
    // The platform time of its arrival.
    double Time = 0;

    bool operator==(const FVornChatLine&) const = default;
};

// A line taken apart for drawing. Its texts point into the line, and keep their colour codes.
struct FVornChatParts
{
    explicit FVornChatParts(const FVornChatLine& Line);

    bool bTeamOnly = false;
    // Empty unless a player spoke.
    std::string_view Speaker;
    std::string_view Message;
};

// The history keeps only the latest few lines.
void VornAddChatLine(std::vector<FVornChatLine>& History, const std::string& Text, EVornChatKind Kind);

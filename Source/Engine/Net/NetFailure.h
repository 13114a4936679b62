#pragma once

#include "Engine/Core/Types.h"

#include <string>

enum class ENetworkFailure : uint8
{
    VersionMismatch,
    // The server refused, removed or left this player, and the text says why.
    FailureReceived,
    // No connection came about.
    PendingConnectionFailure,
    ConnectionLost,
    ConnectionTimeout,
    // The peer sent nonsense.
    ProtocolViolation,
    ListenFailure,
};

struct FNetFailure
{
    ENetworkFailure Type = ENetworkFailure::ConnectionLost;
    std::string Text;
};

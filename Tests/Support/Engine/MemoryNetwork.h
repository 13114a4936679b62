#pragma once

#include "Engine/Net/Transport/Transport.h"

#include <map>

class FMemoryTransport;

// A perfect network inside the process, on the game's clock. It must outlive its transports.
class FMemoryNetwork
{
public:
    // Host is the address under which the transport's peers see it.
    std::unique_ptr<INetTransport> MakeTransport(const std::string& Host);

private:
    friend FMemoryTransport;

    std::map<int32, FMemoryTransport*> TransportOfPort;
    FPeerId LastPeerId = 0;
    int32 LastFreePort = 50000;
};

#pragma once

#include "Engine/Core/Types.h"

#include <memory>
#include <string>
#include <vector>

// Connections to a server from one UDP socket, as a program that attacks it would make them: each says hello with its
// URL options, joins the level that it is welcomed to and then only keeps its link alive. It speaks the transport and
// the game's protocol itself, from any address of the loopback network.
class FBareClients : FNonCopyable
{
public:
    struct FClient
    {
        bool bConnected = false;
        // The server has begun to send it the level's actors.
        bool bJoined = false;
        bool bClosed = false;
        // The server's reason, when it turned the client away.
        std::string Failure;
    };

    // Version is the game's, for the hello.
    FBareClients(const std::string& LocalHost, int32 MaxClients, std::string InVersion);
    ~FBareClients();

    // Its index in GetClients.
    int32 Connect(int32 ServerPort, const std::string& Options);
    // Sends and receives for that long.
    void Service(double Seconds);
    // The same until every client has joined or closed, or the time is up.
    bool ServiceUntilSettled(double TimeoutSeconds);
    // Closes them all, and waits briefly for the server to hear it.
    void DisconnectAll();

    const std::vector<FClient>& GetClients() const { return Clients; }
    int32 CountJoined() const;

private:
    struct FTransport;

    void Receive(int32 Index, uint8 Channel, std::span<const uint8> Packet);

    std::unique_ptr<FTransport> Transport;
    const std::string Version;
    std::vector<FClient> Clients;
};

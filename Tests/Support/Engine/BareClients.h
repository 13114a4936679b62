#pragma once

#include "Engine/Core/Types.h"

#include <memory>
#include <string>
#include <vector>

// Connections to a server from one UDP socket, as a program that attacks it would make them: each answers the
// server's challenge, says hello with its URL options, joins the level that it is welcomed to and then only keeps its
// link alive. It speaks the transport and the game's protocol itself, from any address of the loopback network.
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
        // What the server's disconnection said.
        uint32 Farewell = 0;
    };

    // How a connection request answers the challenge.
    enum class EHandshake : uint8
    {
        // As the game's client does.
        Answered,
        // Not at all, as a client from before the challenge.
        Old,
        // With a made-up answer.
        Forged,
    };

    // Version is the game's, for the hello.
    FBareClients(const std::string& LocalHost, int32 MaxClients, std::string InVersion);
    ~FBareClients();

    // Its index in GetClients.
    int32 Connect(int32 ServerPort, const std::string& Options, EHandshake Kind = EHandshake::Answered);
    // Sends that many connection requests and forgets them at once, as a program does that holds the server's
    // handshakes. Answered ones carry this socket's answer to the challenge, which is fetched first.
    void AbandonHandshakes(int32 ServerPort, int32 Count, EHandshake Kind);
    // The same as a first step, without waiting: for a server in this thread, which must be polled until the answer
    // is there.
    void AskForChallenge(int32 ServerPort);
    bool HasAnswer() const;
    // Sends and receives for that long; with 0, what is there without waiting.
    void Service(double Seconds);
    // The same until every client has joined or closed, or the time is up.
    bool ServiceUntilSettled(double TimeoutSeconds);
    // Closes them all, and waits briefly for the server to hear it.
    void DisconnectAll();

    const std::vector<FClient>& GetClients() const { return Clients; }
    int32 CountJoined() const;

    // When false, a welcomed client says nothing more: it holds its place without joining.
    bool bJoinWhenWelcomed = true;

private:
    struct FTransport;

    void Receive(int32 Index, uint8 Channel, std::span<const uint8> Packet);
    void HearDisconnection(int32 Index, uint32 Data);
    uint32 GetAnswer(EHandshake Kind);

    std::unique_ptr<FTransport> Transport;
    const std::string Version;
    std::vector<FClient> Clients;
};

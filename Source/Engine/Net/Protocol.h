#pragma once

#include "Engine/World/Replication.h"

#include <algorithm>

// Raise it whenever the meaning of a message changes.
constexpr uint32 NetProtocolVersion = 1;

// A packet is a run of messages, each a type, a length and that many bytes. A sequenced packet begins with its 16-bit
// number, from which the receiver counts what was lost.
enum class ENetMessage : uint8
{
    // These two keep their numbers and fields in every version, so that any two programs can tell that they differ.
    Hello,   // client: protocol version, game version, URL options
    Failure, // server: ENetworkFailure, text. The connection then closes.

    Welcome, // server: level number, level name. Sent again after each map change.
    Join,    // client: the number of the level that it has loaded

    Ping, // the sender's clock in milliseconds
    Pong, // the same, returned

    Spawn,      // server: net id, class id, whether the receiver owns it, location, rotation, scale
    Properties, // server: net id, then pairs of index and value
    Movement,   // server: its clock in milliseconds, then for each actor the rise in net id, a length and the state
    Destroy,    // server: net id
    Call,       // net id, index of the call, arguments
};

// Appends one message, whose fields WriteFields(FNetArchive&) gives.
template <typename TWriter>
void WriteMessage(std::vector<uint8>& Output, ENetMessage Type, INetActorMap* Actors, const TWriter& WriteFields)
{
    Output.push_back(static_cast<uint8>(Type));
    const size_t Start = Output.size();
    FNetArchive Ar = FNetArchive::Writer(Output, Actors);
    WriteFields(Ar);

    // The length is known only now: it is written behind the fields and turned to the front.
    size_t Length = Output.size() - Start;
    Ar(Length);
    std::rotate(Output.begin() + Start, Output.begin() + Start + Length, Output.end());
}

template <typename... TFields>
std::vector<uint8> MakeMessage(ENetMessage Type, TFields... Fields)
{
    std::vector<uint8> Message;
    WriteMessage(Message, Type, nullptr, [&](FNetArchive& Ar) { Ar(Fields...); });
    return Message;
}

// A length and that many bytes.
inline std::span<const uint8> ReadBlock(FNetArchive& Ar)
{
    uint32 Length = 0;
    Ar(Length);
    return Ar.ReadBytes(Length);
}

void WriteCall(std::vector<uint8>& Output, const FRemoteCall& Call, INetActorMap& Actors,
               const std::function<void(FNetArchive&)>& WriteArguments);
// Reads up to the arguments. Null when the actor is unknown, or when the archive fails.
FRemoteCall* ReadCall(FNetArchive& Ar);

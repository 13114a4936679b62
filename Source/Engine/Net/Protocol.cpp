/*
 * Writes a remote call as its actor, its index and its arguments, and resolves the first two again
 * on reading, leaving the archive at the arguments.
 */
#include "Engine/Net/Protocol.h"

#include "Engine/World/Actor.h"

void WriteCall(std::vector<uint8>& Output, const FRemoteCall& Call, INetActorMap& Actors,
               const std::function<void(FNetArchive&)>& WriteArguments)
{
    WriteMessage(Output, ENetMessage::Call, &Actors, [&](FNetArchive& Ar) {
        AActor* Actor = &Call.Actor;
        uint32 Index = Call.Index;
        Ar(Actor, Index);
        WriteArguments(Ar);
    });
}

FRemoteCall* ReadCall(FNetArchive& Ar)
{
    AActor* Actor = nullptr;
    uint32 Index = 0;
    Ar(Actor, Index);
    // The index comes off the wire and must name one of this actor's calls.
    if (Actor && !IsValidIndex(Actor->GetRemoteCalls(), Index))
        Ar.Fail();
    return Actor && !Ar.HasFailed() ? Actor->GetRemoteCalls()[Index] : nullptr;
}

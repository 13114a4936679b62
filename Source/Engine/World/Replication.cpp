/*
 * Numbers an actor's remote calls as they are constructed and decides for each call whether it is
 * sent, run here, or both.
 */
#include "Engine/World/Replication.h"

#include "Engine/World/World.h"

FRemoteCall::FRemoteCall(AActor& InActor, const char* InName, ERemoteTarget InTarget, ENetReliability InReliability)
    : Actor(InActor), Name(InName), Target(InTarget), Reliability(InReliability),
      Index(static_cast<uint32>(InActor.RemoteCalls.size()))
{
    // Index was read from the size before this push, so RemoteCalls[Index] is this call.
    Actor.RemoteCalls.push_back(this);
}

bool FRemoteCall::Dispatch(const std::function<void(FNetArchive&)>& WriteArguments) const
{
    if (!Actor.IsAlive())
        return false;
    INetDriver* Driver = Actor.bReplicates && Actor.GetWorld() ? Actor.GetWorld()->NetDriver : nullptr;
    if (!Driver)
        return Target != ERemoteTarget::Server || Actor.HasAuthority();

    // Server calls start without authority, the other two with it. Called from the opposite side,
    // the body simply runs here and nothing is sent.
    const bool bFromHere = Actor.HasAuthority() != (Target == ERemoteTarget::Server);
    if (!bFromHere)
        return true;
    const bool bHasReceiver = Target == ERemoteTarget::Multicast || Actor.GetNetConnection();
    if (bHasReceiver)
        Driver->SendCall(*this, WriteArguments);
    return Target == ERemoteTarget::Multicast || (Target == ERemoteTarget::Client && !bHasReceiver);
}

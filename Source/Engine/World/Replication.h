#pragma once

#include "Engine/World/NetArchive.h"

#include <functional>
#include <tuple>

enum class ENetCondition : uint8
{
    All,
    OwnerOnly,
    SkipOwner
};

struct FReplicatedProperty
{
    void* Value;
    void (*Serialize)(FNetArchive&, void* Value);
    ENetCondition Condition;
    // Runs on clients, after the value changed.
    std::function<void()> Notify;
};

// An actor's replicated members, which it lists in DeclareReplication:
//     Net.Property(Ammo, ENetCondition::OwnerOnly, [this] { OnRep_Ammo(); });
struct FReplicationList
{
    template <typename T>
    void Property(T& Member, ENetCondition Condition = ENetCondition::All, std::function<void()> Notify = {})
    {
        const auto Serialize = [](FNetArchive& Ar, void* Value) { Ar(*static_cast<T*>(Value)); };
        Entries.push_back({&Member, Serialize, Condition, std::move(Notify)});
    }

    // Several members that go to everyone and need no notify.
    template <typename... T>
    void Properties(T&... Members)
    {
        (Property(Members), ...);
    }

    template <typename... T>
    void PropertiesIf(ENetCondition Condition, T&... Members)
    {
        (Property(Members, Condition), ...);
    }

    std::vector<FReplicatedProperty> Entries;
};

enum class ERemoteTarget : uint8
{
    // From the owning client; on the server itself it runs at once.
    Server,
    // To the owning client; it runs at once for an actor that no remote player owns.
    Client,
    // On the server and on every client.
    Multicast
};

enum class ENetReliability : uint8
{
    Reliable,
    Unreliable
};

// A member of an actor that calls a function on another machine. Declare it with one of the macros below.
class FRemoteCall : FNonCopyable
{
public:
    // Reads the arguments and, when all of them were sound, runs the body.
    virtual void Receive(FNetArchive& Ar) = 0;

    AActor& Actor;
    const char* const Name;
    const ERemoteTarget Target;
    const ENetReliability Reliability;
    // Its place among the actor's calls: the same on every machine.
    const uint32 Index;

protected:
    FRemoteCall(AActor& InActor, const char* InName, ERemoteTarget InTarget, ENetReliability InReliability);
    ~FRemoteCall() = default;

    // Sends the call where it must go, and says whether the body runs on this machine.
    bool Dispatch(const std::function<void(FNetArchive&)>& WriteArguments) const;
};

template <typename TSignature>
class TRemoteCall;

template <typename... TArgs>
class TRemoteCall<void(TArgs...)> final : public FRemoteCall
{
public:
    template <typename TActor>
    TRemoteCall(TActor* InActor, const char* InName, ERemoteTarget InTarget, ENetReliability InReliability,
                void (TActor::*InBody)(TArgs...))
        : FRemoteCall(*InActor, InName, InTarget, InReliability), Body(static_cast<FBody>(InBody))
    {
    }

    void operator()(TArgs... Args) const
    {
        // A writing archive leaves its values as they are.
        if (Dispatch([&](FNetArchive& Ar) { Ar(const_cast<std::remove_cvref_t<TArgs>&>(Args)...); }))
            Run(Args...);
    }

    void Receive(FNetArchive& Ar) override
    {
        std::tuple<std::remove_cvref_t<TArgs>...> Args{};
        std::apply(Ar, Args);
        if (!Ar.HasFailed())
            std::apply([this](auto&... Values) { Run(Values...); }, Args);
    }

private:
    // Through locals: GCC 12's sanitizer miscompiles ".*" applied to members.
    void Run(TArgs... Args) const
    {
        AActor* const Receiver = &Actor;
        const auto Function = Body;
        (Receiver->*Function)(Args...);
    }

    using FBody = void (AActor::*)(TArgs...);
    const FBody Body;
};

// SERVER_CALL(Reliable, ServerSetLean, int8 Dir); declares the caller ServerSetLean(Dir) and the body
// ServerSetLean_Implementation(int8 Dir), which the class defines. Parameters are values or const references.
#define REMOTE_CALL(Target, Reliability, Name, ...)                                                                    \
    void Name##_Implementation(__VA_ARGS__);                                                                           \
    TRemoteCall<void(__VA_ARGS__)> Name                                                                                \
    {                                                                                                                  \
        this, #Name, ERemoteTarget::Target, ENetReliability::Reliability,                                              \
            &std::remove_pointer_t<decltype(this)>::Name##_Implementation                                              \
    }
#define SERVER_CALL(...) REMOTE_CALL(Server, __VA_ARGS__)
#define CLIENT_CALL(...) REMOTE_CALL(Client, __VA_ARGS__)
#define MULTICAST_CALL(...) REMOTE_CALL(Multicast, __VA_ARGS__)

// What a world needs of the network layer above it. It hears of replicated actors only.
class INetDriver
{
public:
    // Before the actor's BeginPlay, and after its EndPlay.
    virtual void OnActorSpawned(AActor& Actor) = 0;
    virtual void OnActorDestroyed(AActor& Actor) = 0;
    virtual void SendCall(const FRemoteCall& Call, const std::function<void(FNetArchive&)>& WriteArguments) = 0;

protected:
    ~INetDriver() = default;
};

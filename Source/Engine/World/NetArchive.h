#pragma once

#include "Engine/Core/Math.h"
#include "Engine/Core/Name.h"
#include "Engine/World/Object.h"

#include <span>
#include <vector>

class AActor;

// How actors are named on the wire. Id 0 is no actor.
class INetActorMap
{
public:
    virtual uint32 GetNetId(const AActor* Actor) = 0;
    virtual AActor* FindActor(uint32 NetId) = 0;

protected:
    ~INetActorMap() = default;
};

// Writes values to bytes or reads them back, through the same code: Ar(Name, Score). A struct joins in with a member
// "void NetSerialize(FNetArchive&)". Whatever is read is bounded, finite and well encoded, or else the archive fails
// and gives zeros from then on.
class FNetArchive
{
public:
    static constexpr uint32 MaxStringBytes = 8192;
    static constexpr uint32 MaxArrayLength = 4096;

    // Appends to Output.
    static FNetArchive Writer(std::vector<uint8>& Output, INetActorMap* Actors = nullptr);
    static FNetArchive Reader(std::span<const uint8> Input, INetActorMap* Actors = nullptr);

    bool IsLoading() const { return Output == nullptr; }
    bool HasFailed() const { return bFailed; }
    void Fail();
    size_t GetBytesLeft() const { return Input.size(); }
    // The next bytes of the input, in place.
    std::span<const uint8> ReadBytes(size_t Count);
    void WriteBytes(std::span<const uint8> Bytes) { Output->insert(Output->end(), Bytes.begin(), Bytes.end()); }

    template <typename... T>
    void operator()(T&... Values)
    {
        (Serialize(Values), ...);
    }

    void SerializeRaw(void* Data, size_t Size);
    // Rounded to a multiple of Step; small values take few bytes.
    void SerializeQuantized(double& Value, double Step);
    void SerializeQuantized(FVector& Value, double Step);
    // Two bytes.
    void SerializeAngle(double& Degrees);

private:
    void Serialize(bool& Value);
    void Serialize(uint64& Value);
    void Serialize(int64& Value);
    void Serialize(float& Value);
    void Serialize(double& Value);
    void Serialize(std::string& Value);
    void Serialize(FName& Value);
    // Vectors and rotators travel in single precision.
    void Serialize(FVector& Value);
    void Serialize(FRotator& Value);
    void Serialize(FLinearColor& Value) { (*this)(Value.R, Value.G, Value.B, Value.A); }
    void SerializeActor(AActor*& Actor);
    uint32 SerializeLength(size_t Length, uint32 Limit);

    template <typename T>
    requires std::is_integral_v<T>
    void Serialize(T& Value)
    {
        if constexpr (sizeof(T) == 1)
            return SerializeRaw(&Value, 1);
        std::conditional_t<std::is_signed_v<T>, int64, uint64> Wide = Value;
        Serialize(Wide);
        Value = static_cast<T>(Wide);
        if (Value != Wide)
            Fail();
    }

    template <typename T>
    requires std::is_enum_v<T>
    void Serialize(T& Value)
    {
        auto Number = static_cast<std::underlying_type_t<T>>(Value);
        Serialize(Number);
        Value = static_cast<T>(Number);
    }

    template <typename T>
    void Serialize(std::vector<T>& Values)
    {
        const uint32 Length = SerializeLength(Values.size(), MaxArrayLength);
        if (IsLoading())
            Values.resize(Length);
        for (uint32 Index = 0; Index < Length; ++Index)
            Serialize(Values[Index]);
    }

    // An actor that the reader does not know, or that is of another class, arrives as null.
    template <typename T>
    void Serialize(T*& Value)
    {
        AActor* Actor = Value;
        SerializeActor(Actor);
        if (IsLoading())
            Value = dynamic_cast<T*>(Actor);
    }

    template <typename T>
    void Serialize(TWeakObjectPtr<T>& Value)
    {
        T* Actor = Value.Get();
        Serialize(Actor);
        if (IsLoading())
            Value = Actor;
    }

    template <typename T>
    requires requires(T& Value, FNetArchive& Ar) { Value.NetSerialize(Ar); }
    void Serialize(T& Value) { Value.NetSerialize(*this); }

    std::vector<uint8>* Output = nullptr;
    std::span<const uint8> Input;
    INetActorMap* Actors = nullptr;
    bool bFailed = false;
};

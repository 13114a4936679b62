/*
 * Turns values into bytes and back through the same functions, whose direction depends on whether
 * an output is set. Larger types are built from smaller ones, down to raw bytes and integers of
 * variable length, and reading takes its bytes off the front of Input. The first failure empties
 * Input, so later reads come up short and give zeros without a check at each call.
 */
#include "Engine/World/NetArchive.h"

#include "Engine/Core/Text.h"

#include <algorithm>
#include <cstring>

namespace
{
// A value that went wrong on this side is sent as 0, so that the peer is not made to hang up over it.
template <typename T>
void SerializeFinite(FNetArchive& Ar, T& Value)
{
    T Copy = std::isfinite(Value) ? Value : 0;
    Ar.SerializeRaw(&Copy, sizeof(Copy));
    if (!Ar.IsLoading())
        return;
    // A non-finite number that arrives is not mended quietly: it fails the whole archive, and the
    // value becomes 0.
    if (!std::isfinite(Copy))
        Ar.Fail();
    Value = Ar.HasFailed() ? 0 : Copy;
}

void SerializeAsFloats(FNetArchive& Ar, std::initializer_list<double*> Values)
{
    for (double* Value : Values)
    {
        float Narrow = static_cast<float>(*Value);
        Ar(Narrow);
        if (Ar.IsLoading())
            *Value = Narrow;
    }
}
} // namespace

FNetArchive FNetArchive::Writer(std::vector<uint8>& Output, INetActorMap* Actors)
{
    FNetArchive Ar;
    Ar.Output = &Output;
    Ar.Actors = Actors;
    return Ar;
}

FNetArchive FNetArchive::Reader(std::span<const uint8> Input, INetActorMap* Actors)
{
    FNetArchive Ar;
    Ar.Input = Input;
    Ar.Actors = Actors;
    return Ar;
}

void FNetArchive::Fail()
{
    bFailed = true;
    Input = {};
}

std::span<const uint8> FNetArchive::ReadBytes(size_t Count)
{
    // Nothing is read in part: asking for 4 bytes with 3 left fails the archive and drops those 3.
    if (Count > Input.size())
    {
        Fail();
        return {};
    }
    const std::span<const uint8> Bytes = Input.first(Count);
    Input = Input.subspan(Count);
    return Bytes;
}

void FNetArchive::SerializeRaw(void* Data, size_t Size)
{
    uint8* Bytes = static_cast<uint8*>(Data);
    if (!IsLoading())
        Output->insert(Output->end(), Bytes, Bytes + Size);
    else if (const std::span<const uint8> Source = ReadBytes(Size); Source.size() == Size)
        std::copy(Source.begin(), Source.end(), Bytes);
    else
        std::fill_n(Bytes, Size, 0);
}

void FNetArchive::SerializeQuantized(double& Value, double Step)
{
    // With a Step of 0.25, 1.3 is sent as 5 steps and read back as 1.25.
    int32 Steps = FMath::RoundToInt(Value / Step);
    Serialize(Steps);
    if (IsLoading())
        Value = Steps * Step;
}

void FNetArchive::SerializeQuantized(FVector& Value, double Step)
{
    for (int32 Axis = 0; Axis < 3; ++Axis)
        SerializeQuantized(Value[Axis], Step);
}

void FNetArchive::SerializeAngle(double& Degrees)
{
    uint16 Angle = FRotator::CompressAxisToShort(Degrees);
    SerializeRaw(&Angle, sizeof(Angle));
    if (IsLoading())
        Degrees = FRotator::NormalizeAxis(FRotator::DecompressAxisFromShort(Angle));
}

void FNetArchive::Serialize(bool& Value)
{
    uint8 Byte = Value;
    SerializeRaw(&Byte, 1);
    Value = Byte != 0;
}

// Seven bits a byte, lowest first; the top bit says that more follow.
void FNetArchive::Serialize(uint64& Value)
{
    if (!IsLoading())
    {
        // 300 goes out as 0xAC 0x02: its low seven bits, 0x2C, with the top bit set, then the 2
        // that is left.
        uint64 Rest = Value;
        for (; Rest >= 0x80; Rest >>= 7)
            Output->push_back(static_cast<uint8>(Rest | 0x80));
        Output->push_back(static_cast<uint8>(Rest));
        return;
    }
    Value = 0;
    // The shifts run from 0 to 63, so a number has ten bytes at most. One that is unfinished by
    // then, or when the input ends, falls through to the failure below.
    for (int32 Shift = 0; Shift < 64 && !Input.empty(); Shift += 7)
    {
        const uint8 Byte = ReadBytes(1)[0];
        Value |= static_cast<uint64>(Byte & 0x7F) << Shift;
        if (Byte < 0x80)
            return;
    }
    Value = 0;
    Fail();
}

// The sign goes into the lowest bit, which keeps small negative numbers short.
void FNetArchive::Serialize(int64& Value)
{
    // The second shift gives all ones for a negative number and 0 otherwise, so 0, -1, 1 and -2
    // become 0, 1, 2 and 3.
    uint64 Folded = (static_cast<uint64>(Value) << 1) ^ static_cast<uint64>(Value >> 63);
    Serialize(Folded);
    // Undoes the fold: 3 is odd, so 1 has all its bits flipped and gives -2. A writer gets its own
    // value back unchanged.
    Value = static_cast<int64>((Folded >> 1) ^ (0 - (Folded & 1)));
}

void FNetArchive::Serialize(float& Value)
{
    SerializeFinite(*this, Value);
}

void FNetArchive::Serialize(double& Value)
{
    SerializeFinite(*this, Value);
}

void FNetArchive::Serialize(std::string& Value)
{
    // The limit counts bytes, so a cut can split a character. The reader therefore can't take the
    // text as well encoded, even from a writer that uses this same code.
    const uint32 Length = SerializeLength(Value.size(), MaxStringBytes);
    if (!IsLoading())
        return SerializeRaw(Value.data(), Length);
    const std::span<const uint8> Bytes = ReadBytes(Length);
    Value = Str::MakeValidUtf8({reinterpret_cast<const char*>(Bytes.data()), Bytes.size()});
}

void FNetArchive::Serialize(FName& Value)
{
    std::string Text = Value.IsNone() ? std::string() : Value.ToString();
    Serialize(Text);
    if (IsLoading())
        Value = Text;
}

void FNetArchive::Serialize(FVector& Value)
{
    SerializeAsFloats(*this, {&Value.X, &Value.Y, &Value.Z});
}

void FNetArchive::Serialize(FRotator& Value)
{
    SerializeAsFloats(*this, {&Value.Pitch, &Value.Yaw, &Value.Roll});
}

void FNetArchive::SerializeActor(AActor*& Actor)
{
    // Null, or an archive without a map, sends 0. The id is written and read in either case, which
    // keeps the values after it in step.
    uint32 NetId = !IsLoading() && Actor && Actors ? Actors->GetNetId(Actor) : 0;
    Serialize(NetId);
    if (IsLoading())
        Actor = NetId != 0 && Actors ? Actors->FindActor(NetId) : nullptr;
}

// A writer cuts what is too long. Every element takes a byte, so a reader never allocates more than it was sent.
uint32 FNetArchive::SerializeLength(size_t Length, uint32 Limit)
{
    uint32 Count = static_cast<uint32>(std::min<size_t>(Length, Limit));
    Serialize(Count);
    // Compared after the count itself has been taken off Input: a count of 6 with 5 bytes left
    // behind it fails.
    if (IsLoading() && (Count > Limit || Count > Input.size()))
        Fail();
    return bFailed ? 0 : Count;
}

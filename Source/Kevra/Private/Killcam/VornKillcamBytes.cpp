/*
 * Turns numbers, texts, vectors and colours into bytes and back. The writer appends to its own
 * buffer; the reader takes from the front of a span it does not own, so the bytes must outlive it.
 * No types or field names are stored, so reads must follow exactly the order of the writes. A
 * failed read empties the span and clears a flag, which lets a caller read a whole structure and
 * ask once at the end.
 */
#include "Killcam/VornKillcamBytes.h"

#include "Engine/Core/Scalar.h"
#include "Engine/Core/Text.h"

#include <bit>

namespace
{
// Shared by both sides: the writer cuts a text to this length, and the reader fails on a longer
// one.
constexpr int32 MaxStringBytes = 512;
constexpr uint8 VarintMoreBit = 0x80;
constexpr int32 VarintBitsPerByte = 7;
} // namespace

void FVornKillcamWriter::WriteVarint(uint64 Value)
{
    // Seven bits go out at a time, lowest first, with the top bit set while more follow. 300
    // becomes 0xAC 0x02; values below 128 take one byte.
    for (; Value >= VarintMoreBit; Value >>= VarintBitsPerByte)
        WriteByte(static_cast<uint8>(Value) | VarintMoreBit);
    WriteByte(static_cast<uint8>(Value));
}

void FVornKillcamWriter::WriteZigzag(int64 Value)
{
    // Interleaves the signs so that small negative numbers stay short too: 0, -1, 1, -2 become 0,
    // 1, 2, 3. The shift by 63 gives all ones for a negative value and zero otherwise.
    WriteVarint((static_cast<uint64>(Value) << 1) ^ static_cast<uint64>(Value >> 63));
}

void FVornKillcamWriter::WriteDouble(double Value)
{
    for (int32 Shift = 0; Shift < 64; Shift += 8)
        WriteByte(static_cast<uint8>(std::bit_cast<uint64>(Value) >> Shift));
}

void FVornKillcamWriter::WriteString(std::string_view Text)
{
    // Counts bytes, not characters, so the cut can fall inside a UTF-8 character; ReadString
    // passes its result through MakeValidUtf8.
    Text = Text.substr(0, MaxStringBytes);
    WriteVarint(Text.size());
    Bytes.insert(Bytes.end(), Text.begin(), Text.end());
}

void FVornKillcamWriter::WriteVector(const FVector& Value)
{
    for (const double Coordinate : {Value.X, Value.Y, Value.Z})
        WriteZigzag(FMath::RoundToInt(Coordinate));
}

void FVornKillcamWriter::WriteColour(FColor Colour)
{
    for (const uint8 Channel : {Colour.R, Colour.G, Colour.B, Colour.A})
        WriteByte(Channel);
}

void FVornKillcamReader::Fail()
{
    bOk = false;
    // With nothing left, every later ReadByte fails as well. It also makes IsAtEnd true, so that
    // answer means success only together with IsOk.
    Left = {};
}

uint8 FVornKillcamReader::ReadByte()
{
    if (Left.empty())
    {
        Fail();
        return 0;
    }
    const uint8 Value = Left.front();
    Left = Left.subspan(1);
    return Value;
}

uint64 FVornKillcamReader::ReadVarint()
{
    uint64 Value = 0;
    // Shifts run from 0 to 63, which allows ten bytes, enough for 64 bits. A tenth byte that still
    // promises more ends in Fail.
    for (int32 Shift = 0; Shift < 64; Shift += VarintBitsPerByte)
    {
        const uint8 Byte = ReadByte();
        Value |= static_cast<uint64>(Byte & ~VarintMoreBit) << Shift;
        // A failed ReadByte gives 0, which ends the loop here; the check of bOk then keeps a
        // half-read number from getting out.
        if (!(Byte & VarintMoreBit))
            return bOk ? Value : 0;
    }
    Fail();
    return 0;
}

int64 FVornKillcamReader::ReadZigzag()
{
    const uint64 Coded = ReadVarint();
    // Undoes WriteZigzag: 3 is halved to 1 and, being odd, inverted to -2.
    return static_cast<int64>((Coded >> 1) ^ (0 - (Coded & 1)));
}

double FVornKillcamReader::ReadDouble()
{
    uint64 Bits = 0;
    for (int32 Shift = 0; Shift < 64; Shift += 8)
        Bits |= static_cast<uint64>(ReadByte()) << Shift;
    const double Value = std::bit_cast<double>(Bits);
    return bOk && std::isfinite(Value) ? Value : 0;
}

std::string FVornKillcamReader::ReadString()
{
    const size_t Size = ReadCount(MaxStringBytes);
    // Checked before any byte is taken, so a length that promises more than is left cannot read
    // past the end.
    if (Size > Left.size())
    {
        Fail();
        return {};
    }
    std::string Text(Left.begin(), Left.begin() + Size);
    Left = Left.subspan(Size);
    if (Text.ends_with('\0'))
        Text.pop_back();
    return Str::MakeValidUtf8(Text);
}

FVector FVornKillcamReader::ReadVector()
{
    // Braces evaluate from left to right.
    return FVector{static_cast<double>(ReadZigzag()), static_cast<double>(ReadZigzag()),
                   static_cast<double>(ReadZigzag())};
}

FColor FVornKillcamReader::ReadColour()
{
    return {ReadByte(), ReadByte(), ReadByte(), ReadByte()};
}

int32 FVornKillcamReader::ReadCount(int32 Max)
{
    // Compared as an unsigned 64-bit number, so a huge count cannot turn negative and slip under
    // Max. Max itself must not be negative.
    const uint64 Count = ReadVarint();
    if (Count <= static_cast<uint64>(Max))
        return static_cast<int32>(Count);
    Fail();
    return 0;
}

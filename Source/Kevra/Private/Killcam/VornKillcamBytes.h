#pragma once

#include "Engine/Core/Color.h"
#include "Engine/Core/Vector.h"

#include <span>
#include <string>
#include <vector>

// The primitives of the killcam's byte format: little-endian, with LEB128 varints and zigzag for signed values.

class FVornKillcamWriter
{
public:
    void WriteByte(uint8 Value) { Bytes.push_back(Value); }
    void WriteVarint(uint64 Value);
    void WriteZigzag(int64 Value);
    void WriteDouble(double Value);
    void WriteString(std::string_view Text);
    // In whole units.
    void WriteVector(const FVector& Value);
    void WriteColour(FColor Colour);

    std::vector<uint8> Bytes;
};

// A read that fails yields zero or nothing, and so does every read after it.
class FVornKillcamReader
{
public:
    explicit FVornKillcamReader(std::span<const uint8> InBytes) : Left(InBytes) {}

    uint8 ReadByte();
    uint64 ReadVarint();
    int64 ReadZigzag();
    // 0 for a value that is not finite.
    double ReadDouble();
    std::string ReadString();
    FVector ReadVector();
    FColor ReadColour();
    // Fails above Max.
    int32 ReadCount(int32 Max);

    void Fail();
    bool IsOk() const { return bOk; }
    bool IsAtEnd() const { return Left.empty(); }

private:
    std::span<const uint8> Left;
    bool bOk = true;
};

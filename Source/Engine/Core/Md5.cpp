/*
 * Computes an MD5 digest in memory and returns it as hexadecimal text. The input is copied and
 * padded to whole 64-byte blocks, and each block is mixed in order into four running words, whose
 * bytes are then printed.
 */
#include "Engine/Core/Md5.h"

#include "Engine/Core/Printf.h"
#include "Engine/Core/Types.h"

#include <array>
#include <bit>
#include <cmath>
#include <cstring>

// As RFC 1321 describes it.
namespace
{
// Words, bit count and digest are all copied as raw bytes, which gives MD5's byte order only on a
// little-endian machine.
static_assert(std::endian::native == std::endian::little);

constexpr size_t BlockBytes = 64;
using FDigest = std::array<uint32, 4>;

void MixBlock(FDigest& Digest, const char* Block)
{
    constexpr int32 Rotations[4][4] = {{7, 12, 17, 22}, {5, 9, 14, 20}, {4, 11, 16, 23}, {6, 10, 15, 21}};
    uint32 Words[16];
    std::memcpy(Words, Block, BlockBytes);

    FDigest State = Digest;
    for (int32 Step = 0; Step < 64; ++Step)
    {
        const auto [A, B, C, D] = State;
        const int32 Round = Step / 16;
        const uint32 Mixed[] = {(B & C) | (~B & D), (D & B) | (~D & C), B ^ C ^ D, C ^ (B | ~D)};
        const int32 WordIndex[] = {Step, 5 * Step + 1, 3 * Step + 5, 7 * Step};
        // The step's constant is the first 32 fractional bits of |sin(Step + 1)|, in radians.
        const uint32 Sine = uint32(std::ldexp(std::abs(std::sin(Step + 1)), 32));
        const uint32 Sum = A + Mixed[Round] + Sine + Words[WordIndex[Round] % 16];
        State = {D, B + std::rotl(Sum, Rotations[Round][Step % 4]), B, C};
    }
    for (size_t Index = 0; Index < Digest.size(); ++Index)
        Digest[Index] += State[Index];
}
} // namespace

std::string Md5Hex(std::string_view Bytes)
{
    const auto BitCount = std::bit_cast<std::array<char, 8>>(uint64(Bytes.size()) * 8);
    std::string Padded = std::string(Bytes) + '\x80';
    // Zeros leave exactly 8 bytes for the bit count: 3 input bytes take 52 zeros and fill one
    // block, while 56 take 63 zeros and fill two.
    while ((Padded.size() + BitCount.size()) % BlockBytes != 0)
        Padded += '\0';
    Padded.append(BitCount.begin(), BitCount.end());

    FDigest Digest{0x67452301, 0xefcdab89, 0x98badcfe, 0x10325476};
    for (size_t Offset = 0; Offset < Padded.size(); Offset += BlockBytes)
        MixBlock(Digest, &Padded[Offset]);

    std::string Hex;
    for (const uint8 Byte : std::bit_cast<std::array<uint8, 16>>(Digest))
        Hex += Printf("%02x", Byte);
    return Hex;
}

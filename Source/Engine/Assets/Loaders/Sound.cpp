/*
 * Decodes WAV and Ogg Vorbis into interleaved 16-bit samples. Decode picks the format by the
 * leading bytes, and the chosen decoder fills in the channels, the rate and the samples. The
 * limits common to both are checked afterwards, in one place. WAV bytes are read through ReadAt,
 * which throws instead of reading past the end.
 */
#include "Engine/Assets/Loaders/Loaders.h"
#include "Engine/Assets/SoundWave.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>

#define STB_VORBIS_HEADER_ONLY
#include <stb_vorbis.h>

namespace AssetLoaders
{
namespace
{
constexpr uint16 WavInteger = 1;
constexpr uint16 WavFloat = 3;
constexpr uint16 WavExtensible = 0xFFFE;

template <class T>
T ReadAt(std::string_view Bytes, size_t Offset)
{
    // Copied with memcpy because the offset need not be aligned for T.
    Require(Offset + sizeof(T) <= Bytes.size(), "it is cut short");
    T Value;
    std::memcpy(&Value, Bytes.data() + Offset, sizeof Value);
    return Value;
}

// Walks the chunks from the first one after the file header. A missing chunk ends in a throw, when
// ReadAt runs out of bytes.
std::string_view FindChunk(std::string_view File, std::string_view Id)
{
    constexpr size_t FileHeaderSize = 12, ChunkHeaderSize = 8;
    for (size_t Offset = FileHeaderSize;;)
    {
        const size_t Size = ReadAt<uint32>(File, Offset + Id.size());
        // ReadAt has just proved that the eight header bytes are there, so this subtraction cannot
        // wrap around.
        Require(Size <= File.size() - Offset - ChunkHeaderSize, "it is cut short");
        if (File.substr(Offset, Id.size()) == Id)
            return File.substr(Offset + ChunkHeaderSize, Size);
        // Chunks are padded to even sizes: one of 5 bytes is stepped over by 8 + 5 + 1 = 14.
        Offset += ChunkHeaderSize + Size + Size % 2;
    }
}

int16 ReadSample(std::string_view Sample, uint16 Encoding)
{
    if (Encoding == WavFloat)
    {
        const float Value = ReadAt<float>(Sample, 0);
        // NaN would pass through the clamp, and converting it to an integer is undefined.
        // Otherwise 0.5 becomes 16383, and anything beyond 1 becomes 32767.
        return std::isnan(Value) ? 0 : static_cast<int16>(std::clamp(Value, -1.f, 1.f) * 32767);
    }
    // Eight-bit samples are unsigned; of wider ones the two highest bytes are kept.
    if (Sample.size() == 1)
        return static_cast<int16>((ReadAt<uint8>(Sample, 0) - 128) * 256);
    // A 24-bit sample is read from offset 1, which drops its lowest byte.
    return ReadAt<int16>(Sample, Sample.size() - 2);
}

void DecodeWav(std::string_view Bytes, USoundWave& Wave)
{
    const std::string_view Format = FindChunk(Bytes, "fmt ");
    // The extensible format keeps the real encoding in the first two bytes of its subformat, at
    // offset 24.
    const uint16 Encoding = ReadAt<uint16>(Format, ReadAt<uint16>(Format, 0) == WavExtensible ? 24 : 0);
    const size_t SampleSize = ReadAt<uint16>(Format, 14) / 8;
    Wave.NumChannels = ReadAt<uint16>(Format, 2);
    Wave.SampleRate = ReadAt<int32>(Format, 4);
    // This also rules out a SampleSize of 0 before the division below.
    Require((Encoding == WavInteger && SampleSize >= 1 && SampleSize <= 4) || (Encoding == WavFloat && SampleSize == 4),
            "its samples are not plain PCM");

    const std::string_view Data = FindChunk(Bytes, "data");
    Wave.Samples.resize(Data.size() / SampleSize);
    for (size_t Index = 0; Index < Wave.Samples.size(); ++Index)
        Wave.Samples[Index] = ReadSample(Data.substr(Index * SampleSize, SampleSize), Encoding);
}

void DecodeOgg(std::string_view Bytes, USoundWave& Wave)
{
    short* Samples = nullptr;
    const int Frames =
        stb_vorbis_decode_memory(reinterpret_cast<const uint8*>(Bytes.data()), static_cast<int>(Bytes.size()),
                                 &Wave.NumChannels, &Wave.SampleRate, &Samples);
    // Takes ownership before the check, so that a throw frees the buffer too.
    const std::unique_ptr<short, void (*)(void*)> Owner(Samples, std::free);
    Require(Frames > 0, "its Vorbis stream is unreadable");
    // Frames counts samples per channel, so a stereo stream holds twice as many values.
    Wave.Samples.assign(Samples, Samples + static_cast<size_t>(Frames) * Wave.NumChannels);
}
} // namespace

void Decode(std::string_view Bytes, USoundWave& Wave)
{
    constexpr int32 MaxSampleRate = 384000;
    if (Bytes.starts_with("RIFF"))
        DecodeWav(Bytes, Wave);
    else if (Bytes.starts_with("OggS"))
        DecodeOgg(Bytes, Wave);
    else
        throw FDamaged("it is neither WAV nor Ogg");

    // Comes before the modulo below, which must not divide by zero channels.
    Require(Wave.NumChannels == 1 || Wave.NumChannels == 2, "it is neither mono nor stereo");
    Require(Wave.SampleRate > 0 && Wave.SampleRate <= MaxSampleRate, "its sample rate is out of range");
    Require(!Wave.Samples.empty() && Wave.Samples.size() % Wave.NumChannels == 0, "it holds no whole frames");
}
} // namespace AssetLoaders

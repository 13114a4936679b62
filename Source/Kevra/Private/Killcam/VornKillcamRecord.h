#pragma once

#include "Engine/Core/Math.h"
#include "Engine/Core/Name.h"
#include "Game/VornKillcamEvent.h"

#include <deque>
#include <optional>
#include <span>

// The numbers are part of the byte format.
enum class EVornKillcamStateFlag : uint16
{
    Zombie = 0x001,
    Crouched = 0x002,
    Prone = 0x004,
    Aiming = 0x008,
    Reloading = 0x010,
    Armed = 0x020,
    Binoculars = 0x040,
    MG = 0x080,
    Falling = 0x100
};

// One sample of a figure or a prop. A prop has only a time, a place and a rotation.
struct FVornKillcamFrame
{
    bool Has(EVornKillcamStateFlag Flag) const { return (State & static_cast<uint16>(Flag)) != 0; }
    void SetIf(bool bSet, EVornKillcamStateFlag Flag) { State |= bSet ? static_cast<uint16>(Flag) : 0; }
    FRotator GetRotation() const { return {Pitch, Yaw, 0}; }

    // All times in a record are the server's world time.
    double Time = 0;
    // Of a figure's feet.
    FVector Location;
    float Yaw = 0;
    float Pitch = 0;
    uint16 State = 0;
    int8 Lean = 0;
    uint8 Slot = 0;
    FName PrimaryId;
    FName SecondaryId;
};

// All of a track but its frames.
struct FVornKillcamSubject
{
    // A figure's player id; below -1 for a prop.
    int32 Id = -1;
    bool bProp = false;
    std::string Name;
    // A figure's skin id, or the path of a prop's mesh.
    std::string Skin;
    FVector Scale{1, 1, 1};
    bool bHasColour = false;
    FColor Colour{255, 255, 255, 255};
};

struct FVornKillcamTrack : FVornKillcamSubject
{
    // The last frame that is not after the time; -1 before the first.
    int32 FindFrameIndex(double Time) const;
    // Holds the first and the last pose beyond the ends. Nothing without frames.
    std::optional<FVornKillcamFrame> SampleAt(double Time) const;

    // In ascending time. The server's history adds at the back and forgets at the front.
    std::deque<FVornKillcamFrame> Frames;
};

// The seconds around a kill, or one part of them, as they travel to a viewer.
struct FVornKillcamRecord
{
    static constexpr double SecondsBeforeKill = 7;
    static constexpr double SecondsAfterKill = 2;

    // Rounds to centimetres, milliseconds and hundredths.
    std::vector<uint8> Encode() const;
    // After a refusal the record holds what was read so far, which is only good for a log line.
    static bool Decode(std::span<const uint8> Bytes, FVornKillcamRecord& OutRecord);
    void Merge(const FVornKillcamRecord& Later);
    const FVornKillcamTrack* FindTrack(int32 Id) const;

    double KillTime = 0;
    // Of the whole killcam, in either part.
    double StartTime = 0;
    double EndTime = 0;
    int32 KillerId = -1;
    int32 VictimId = -1;
    bool bRound = false;
    std::vector<FVornKillcamTrack> Tracks;
    // In ascending time.
    std::vector<FVornKillcamEvent> Events;
};

namespace VornKillcam
{
// Frames further apart than this are not one movement: the figure was away in between.
constexpr double MaxFrameGapSeconds = 0.5;

// Turns the short way round, and takes what cannot be blended from A.
FVornKillcamFrame LerpFrame(const FVornKillcamFrame& A, const FVornKillcamFrame& B, double Alpha);
// No bytes give one empty piece.
std::vector<std::vector<uint8>> SplitIntoPieces(std::span<const uint8> Bytes, int32 PieceSize);
} // namespace VornKillcam

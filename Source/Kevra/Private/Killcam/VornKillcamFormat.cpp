/*
 * Encodes a killcam record into bytes and decodes it again. Each Write function has a Read twin
 * that must take the same fields in the same order and under the same conditions. Frames are first
 * rounded to whole units and then stored as differences, so rounding errors do not add up along a
 * track. Times of frames and events count in milliseconds from the record's StartTime, which is
 * why the head comes before them.
 */
#include "Killcam/VornKillcamBytes.h"
#include "Killcam/VornKillcamRecord.h"

#include <array>

// A record's bytes: a head, the tracks with their frames coded as changes to the frame before, and the events.

namespace
{
constexpr uint8 Magic = 'K';
// Decode accepts this version alone, so a change to the layout needs a new number; otherwise older
// bytes would be read as something else.
constexpr uint8 FormatVersion = 3;
constexpr size_t UsualBytes = 4096;
// Decode fails on a larger number of tracks, of frames in one track, or of events.
constexpr int32 MaxCount = 100000;
// The writer leaves out the points beyond this number, and the reader refuses a larger count.
constexpr int32 MaxHitPoints = 64;

// A full turn is exactly the range of 16 bits, so a yaw wraps as an angle does: 90 degrees are
// 16384 units, and 360 come back to 0.
constexpr double YawUnitsPerDegree = 65536.0 / 360;
constexpr double Hundredths = 100;
// The state word has the flags in its lower 14 bits and the lean in the top two. A flag above bit
// 13 would be lost.
constexpr uint16 StateMask = 0x3FFF;
constexpr int32 LeanShift = 14;

// Tells the reader which groups of fields follow in a frame. A group that is not marked keeps its
// values from the frame before.
enum EVornKillcamFrameChange : uint8
{
    PositionChange = 0x01,
    RotationChange = 0x02,
    StateChange = 0x04,
    WeaponsChange = 0x08,
    AllChanges = 0x0F
};

// A frame in the format's units. They are unsigned so that their sums and differences wrap.
struct FCodedFrame
{
    // Counted from the record's start. An earlier time is held as a wrapped negative number.
    uint32 Milliseconds = 0;
    std::array<uint32, 3> Position{};
    uint16 Yaw = 0;
    uint32 Pitch = 0;
    uint16 StateWord = 0;
    uint8 Slot = 0;
    FName PrimaryId;
    FName SecondaryId;
};

uint32 ToUnits(double Value)
{
    // A negative value wraps: -5 becomes 0xFFFFFFFB, and FromUnits turns it back through int32.
    return static_cast<uint32>(FMath::RoundToInt(Value));
}

double FromUnits(uint32 Units)
{
    return static_cast<int32>(Units);
}

FCodedFrame Quantise(const FVornKillcamFrame& Frame, double StartTime)
{
    // Only the direction of the lean is kept, moved from -1, 0, 1 to 0, 1, 2 so that it fits two
    // unsigned bits.
    const int32 Lean = FMath::Sign(Frame.Lean) + 1;
    // Rounds to milliseconds, whole units of distance, 65536ths of a turn and hundredths of a
    // degree. A yaw of -90 gives -16384, which is 49152 in 16 bits; Restore reads that as 270
    // degrees and unwinds it to -90.
    return {ToUnits((Frame.Time - StartTime) * 1000),
            {ToUnits(Frame.Location.X), ToUnits(Frame.Location.Y), ToUnits(Frame.Location.Z)},
            static_cast<uint16>(ToUnits(FMath::UnwindDegrees(Frame.Yaw) * YawUnitsPerDegree)),
            ToUnits(FMath::Clamp(Frame.Pitch, -90.f, 90.f) * Hundredths),
            static_cast<uint16>(Lean << LeanShift | (Frame.State & StateMask)),
            Frame.Slot,
            Frame.PrimaryId,
            Frame.SecondaryId};
}

FVornKillcamFrame Restore(const FCodedFrame& Coded, double StartTime)
{
    return {StartTime + FromUnits(Coded.Milliseconds) / 1000,
            {FromUnits(Coded.Position[0]), FromUnits(Coded.Position[1]), FromUnits(Coded.Position[2])},
            static_cast<float>(FMath::UnwindDegrees(Coded.Yaw / YawUnitsPerDegree)),
            static_cast<float>(FromUnits(Coded.Pitch) / Hundredths),
            static_cast<uint16>(Coded.StateWord & StateMask),
            static_cast<int8>((Coded.StateWord >> LeanShift) - 1),
            Coded.Slot,
            Coded.PrimaryId,
            Coded.SecondaryId};
}

uint8 FindChanges(const FCodedFrame& Old, const FCodedFrame& New)
{
    // Coded frames are compared, not the originals, so a movement too small for the format's units
    // costs no bytes.
    const bool bWeapons = New.Slot != Old.Slot || New.PrimaryId != Old.PrimaryId || New.SecondaryId != Old.SecondaryId;
    return (New.Position != Old.Position ? PositionChange : 0) |
           (New.Yaw != Old.Yaw || New.Pitch != Old.Pitch ? RotationChange : 0) |
           (New.StateWord != Old.StateWord ? StateChange : 0) | (bWeapons ? WeaponsChange : 0);
}

void WriteFrame(FVornKillcamWriter& Out, const FCodedFrame& Old, const FCodedFrame& New, uint8 Changes)
{
    // The signed cast gives the short way round: a yaw that goes from 65500 to 20 is written as
    // 56, not as -65480. Times and positions wrap in the same way at 32 bits.
    Out.WriteZigzag(static_cast<int32>(New.Milliseconds - Old.Milliseconds));
    Out.WriteByte(Changes);
    if (Changes & PositionChange)
        for (size_t Axis = 0; Axis < New.Position.size(); ++Axis)
            Out.WriteZigzag(static_cast<int32>(New.Position[Axis] - Old.Position[Axis]));
    if (Changes & RotationChange)
    {
        Out.WriteZigzag(static_cast<int16>(New.Yaw - Old.Yaw));
        Out.WriteZigzag(static_cast<int32>(New.Pitch - Old.Pitch));
    }
    // The state word goes out whole, because a difference between sets of flags means nothing.
    if (Changes & StateChange)
        Out.WriteVarint(New.StateWord);
    if (Changes & WeaponsChange)
    {
        // Slot and both names go together, even if only one of them changed. A name that is none
        // is written as an empty text.
        Out.WriteByte(New.Slot);
        for (const FName& Weapon : {New.PrimaryId, New.SecondaryId})
            Out.WriteString(Weapon.IsNone() ? "" : Weapon.ToString());
    }
}

// The frame passed in must hold the one before, or the defaults for a track's first frame.
// Differences are added with wrapping, so 65500 plus 56 becomes a yaw of 20 again.
void ReadFrame(FVornKillcamReader& In, FCodedFrame& InOutFrame)
{
    InOutFrame.Milliseconds += static_cast<uint32>(In.ReadZigzag());
    const uint8 Changes = In.ReadByte();
    if (Changes & PositionChange)
        for (uint32& Coordinate : InOutFrame.Position)
            Coordinate += static_cast<uint32>(In.ReadZigzag());
    if (Changes & RotationChange)
    {
        InOutFrame.Yaw += static_cast<uint16>(In.ReadZigzag());
        InOutFrame.Pitch += static_cast<uint32>(In.ReadZigzag());
    }
    if (Changes & StateChange)
        InOutFrame.StateWord = static_cast<uint16>(In.ReadVarint());
    if (Changes & WeaponsChange)
    {
        InOutFrame.Slot = In.ReadByte();
        InOutFrame.PrimaryId = In.ReadString();
        InOutFrame.SecondaryId = In.ReadString();
    }
}

void WriteTrack(FVornKillcamWriter& Out, const FVornKillcamTrack& Track, double StartTime)
{
    Out.WriteZigzag(Track.Id);
    Out.WriteByte(Track.bProp);
    Out.WriteString(Track.Name);
    Out.WriteString(Track.Skin);
    // Only props carry a scale and perhaps a colour. WriteVector rounds to whole numbers, so the
    // scale goes out in hundredths: 1.5 becomes 150.
    if (Track.bProp)
    {
        Out.WriteVector(Track.Scale * Hundredths);
        Out.WriteByte(Track.bHasColour);
        if (Track.bHasColour)
            Out.WriteColour(Track.Colour);
    }
    Out.WriteVarint(Track.Frames.size());
    // Starts from the same defaults as the reader's running frame; the first difference is thus
    // the first frame's full value.
    FCodedFrame Old;
    for (const FVornKillcamFrame& Frame : Track.Frames)
    {
        FCodedFrame New = Quantise(Frame, StartTime);
        // The first frame marks all groups, even those that equal the defaults. It is known by its
        // address, since frames carry no index.
        WriteFrame(Out, Old, New, &Frame == &Track.Frames.front() ? uint8{AllChanges} : FindChanges(Old, New));
        Old = std::move(New);
    }
}

FVornKillcamTrack ReadTrack(FVornKillcamReader& In, double StartTime)
{
    FVornKillcamTrack Track;
    Track.Id = static_cast<int32>(In.ReadZigzag());
    Track.bProp = In.ReadByte() != 0;
    Track.Name = In.ReadString();
    Track.Skin = In.ReadString();
    if (Track.bProp)
    {
        Track.Scale = In.ReadVector() / Hundredths;
        Track.bHasColour = In.ReadByte() != 0;
        if (Track.bHasColour)
            Track.Colour = In.ReadColour();
    }
    FCodedFrame Running;
    // Asks IsOk on each round, so that a large count in front of few bytes does not fill the track
    // with repeated frames.
    for (int32 Left = In.ReadCount(MaxCount); Left > 0 && In.IsOk(); --Left)
    {
        ReadFrame(In, Running);
        Track.Frames.push_back(Restore(Running, StartTime));
    }
    return Track;
}

void WriteEvent(FVornKillcamWriter& Out, const FVornKillcamEvent& Event, double StartTime)
{
    // Signed, as an event may lie before the start of the record.
    Out.WriteZigzag(FMath::RoundToInt((Event.Time - StartTime) * 1000));
    Out.WriteByte(static_cast<uint8>(Event.Kind));
    Out.WriteZigzag(Event.Id);
    switch (Event.Kind)
    {
    case EVornKillcamEventKind::Action:
        Out.WriteByte(static_cast<uint8>(Event.Action));
        Out.WriteZigzag(FMath::RoundToInt(Event.Value * Hundredths));
        break;
    case EVornKillcamEventKind::Hits: {
        // The count that is written must be the number of points that follow, so both use the
        // limited value.
        const int32 Count = FMath::Min(Num(Event.Points), MaxHitPoints);
        Out.WriteVector(Event.Origin);
        Out.WriteVarint(Count);
        for (int32 Index = 0; Index < Count; ++Index)
        {
            // Points are stored relative to the origin, which keeps the numbers short. Origin and
            // offset are rounded separately: 10.4 and 20.8 become 10 and an offset of 10, which
            // reads back as 20.
            Out.WriteVector(Event.Points[Index] - Event.Origin);
            // The reader expects a kind after each point, so a point without one gets 0.
            Out.WriteByte(IsValidIndex(Event.PointKinds, Index) ? static_cast<uint8>(Event.PointKinds[Index]) : 0);
        }
        break;
    }
    case EVornKillcamEventKind::Explosion:
        Out.WriteVector(Event.Origin);
        // A varint has no sign, and a negative radius would turn into an enormous one.
        Out.WriteVarint(FMath::Max(FMath::RoundToInt(Event.Radius), 0));
        Out.WriteColour(Event.Colour);
        break;
    case EVornKillcamEventKind::SentryBullet:
        Out.WriteVector(Event.Origin);
        // Without a point the offset is zero, and the reader gets a bullet that ends where it
        // began. It makes exactly one point in either case.
        Out.WriteVector(Event.Points.empty() ? FVector::ZeroVector : Event.Points.front() - Event.Origin);
        break;
    }
}

FVornKillcamEvent ReadEvent(FVornKillcamReader& In, double StartTime)
{
    FVornKillcamEvent Event;
    Event.Time = StartTime + static_cast<double>(In.ReadZigzag()) / 1000;
    // The byte may match no known kind; the default case below catches that.
    Event.Kind = static_cast<EVornKillcamEventKind>(In.ReadByte());
    Event.Id = static_cast<int32>(In.ReadZigzag());
    switch (Event.Kind)
    {
    case EVornKillcamEventKind::Action:
        Event.Action = static_cast<EVornAnimAction>(In.ReadByte());
        Event.Value = static_cast<float>(static_cast<double>(In.ReadZigzag()) / Hundredths);
        break;
    case EVornKillcamEventKind::Hits:
        Event.Origin = In.ReadVector();
        // Needs no check of IsOk: the count is at most 64, and reads after a failure give zeros.
        for (int32 Left = In.ReadCount(MaxHitPoints); Left > 0; --Left)
        {
            Event.Points.push_back(Event.Origin + In.ReadVector());
            Event.PointKinds.push_back(static_cast<EVornImpactKind>(In.ReadByte()));
        }
        break;
    case EVornKillcamEventKind::Explosion:
        Event.Origin = In.ReadVector();
        Event.Radius = static_cast<float>(In.ReadVarint());
        Event.Colour = In.ReadColour();
        break;
    case EVornKillcamEventKind::SentryBullet:
        Event.Origin = In.ReadVector();
        Event.Points = {Event.Origin + In.ReadVector()};
        break;
    // How many bytes an unknown kind takes cannot be told, so nothing after it could be read in
    // step.
    default: In.Fail();
    }
    return Event;
}
} // namespace

std::vector<uint8> FVornKillcamRecord::Encode() const
{
    FVornKillcamWriter Out;
    Out.Bytes.reserve(UsualBytes);
    Out.WriteByte(Magic);
    Out.WriteByte(FormatVersion);
    // These go out as full doubles, because the shorter times in tracks and events are restored by
    // adding StartTime.
    for (const double Time : {KillTime, StartTime, EndTime})
        Out.WriteDouble(Time);
    Out.WriteZigzag(KillerId);
    Out.WriteZigzag(VictimId);
    Out.WriteByte(bRound);
    Out.WriteVarint(Tracks.size());
    for (const FVornKillcamTrack& Track : Tracks)
        WriteTrack(Out, Track, StartTime);
    Out.WriteVarint(Events.size());
    for (const FVornKillcamEvent& Event : Events)
        WriteEvent(Out, Event, StartTime);
    // A member of a local object is not moved by a plain return; without the move the whole buffer
    // would be copied.
    return std::move(Out.Bytes);
}

bool FVornKillcamRecord::Decode(std::span<const uint8> Bytes, FVornKillcamRecord& OutRecord)
{
    // The record is emptied and then filled as reading goes on. After a false answer it may hold a
    // part, which callers must not use.
    OutRecord = {};
    FVornKillcamReader In(Bytes);
    // Empty input ends here as well, since a failed ReadByte gives 0.
    if (In.ReadByte() != Magic || In.ReadByte() != FormatVersion)
        return false;
    for (double* Time : {&OutRecord.KillTime, &OutRecord.StartTime, &OutRecord.EndTime})
        *Time = In.ReadDouble();
    OutRecord.KillerId = static_cast<int32>(In.ReadZigzag());
    OutRecord.VictimId = static_cast<int32>(In.ReadZigzag());
    OutRecord.bRound = In.ReadByte() != 0;
    for (int32 Left = In.ReadCount(MaxCount); Left > 0 && In.IsOk(); --Left)
        OutRecord.Tracks.push_back(ReadTrack(In, OutRecord.StartTime));
    for (int32 Left = In.ReadCount(MaxCount); Left > 0 && In.IsOk(); --Left)
        OutRecord.Events.push_back(ReadEvent(In, OutRecord.StartTime));
    // Both are needed: a failure also empties the reader, and bytes left over mean that the layout
    // did not match.
    return In.IsOk() && In.IsAtEnd();
}

#pragma once

#include "Engine/World/Object.h"
#include "Killcam/VornKillcamRecord.h"

#include <map>

class AActor;
class AVornCharacter;
class UStaticMeshComponent;

struct FVornKillcamWindow
{
    bool Contains(double Time) const { return (bInclusiveStart ? Time >= Start : Time > Start) && Time <= End; }

    double Start = 0;
    double End = 0;
    bool bInclusiveStart = false;
};

// A frame as the history keeps it, a third of the size of a record's: the weapons are places in the history's list of
// weapon names.
struct FVornKillcamKeptFrame
{
    double Time = 0;
    FVector Location;
    float Yaw = 0;
    float Pitch = 0;
    uint16 State = 0;
    int8 Lean = 0;
    uint8 Slot = 0;
    uint16 Primary = 0;
    uint16 Secondary = 0;
};

struct FVornKillcamKeptTrack : FVornKillcamSubject
{
    // In ascending time. The history adds at the back and forgets at the front.
    std::deque<FVornKillcamKeptFrame> Frames;
};

namespace VornKillcam
{
// The id of a device's mesh: the device's serial and the mesh's place (0 to 3) among its static meshes, made negative
// and below -1. Devices whose serials lie a multiple of 100 000 000 apart share their ids.
int32 MakePropId(uint64 DeviceSerial, int32 Place);
} // namespace VornKillcam

// The server's memory of the last ten seconds: how every character and device moved, and what was fired.
class FVornKillcamHistory
{
public:
    // Call every frame; it records about thirty times a second and forgets what is too old.
    void RecordTick(const UWorld& World);
    void RecordCharacterNow(const AVornCharacter& Character, double Time);
    // A frame that is not later than the track's newest replaces that one.
    void AddSample(const FVornKillcamSubject& Subject, const FVornKillcamFrame& Frame);
    void AddEvent(FVornKillcamEvent Event);
    void Prune(double Now);

    const FVornKillcamKeptTrack* FindTrack(int32 Id) const;
    // The tracks worth showing: the killer, the victim, the figures near them or in view, and the props. None without
    // a track of the killer.
    std::vector<int32> SelectFigures(int32 KillerId, int32 VictimId, double KillTime) const;
    // Fills the tracks and the events. False when the first id has no frame in the window.
    bool BuildRecord(const FVornKillcamWindow& Window, const std::vector<int32>& Ids,
                     FVornKillcamRecord& OutRecord) const;
    // The id that a mesh's track goes under for as long as the mesh lives: the wanted one, unless another mesh, or a
    // track that one left, holds it already; then the next free one below. Two meshes never share a track.
    int32 TakePropId(UStaticMeshComponent& Mesh, int32 Wanted);

private:
    static FVornKillcamFrame MakeCharacterFrame(const AVornCharacter& Character, double Time);
    void RecordProp(const AActor& Device, double Time);
    FVornKillcamKeptTrack& FindOrAddTrack(int32 Id);
    // Copies a name or a skin only when it is new or has changed.
    FVornKillcamKeptTrack& UpdateSubject(const FVornKillcamSubject& Fields, std::string_view Name,
                                         std::string_view Skin);
    void AddFrame(FVornKillcamKeptTrack& Track, const FVornKillcamFrame& Frame);
    // The place of the name in WeaponNames, which is most often that of the frame before.
    uint16 FindOrAddWeaponName(const FName& Name, uint16 Before);
    FVornKillcamFrame Unpack(const FVornKillcamKeptFrame& Frame) const;
    // As FVornKillcamTrack::SampleAt.
    std::optional<FVornKillcamFrame> SampleAt(const FVornKillcamKeptTrack& Track, double Time) const;
    std::deque<FVornKillcamFrame> CutFrames(const FVornKillcamKeptTrack& Track, const FVornKillcamWindow& Window) const;

    // The ids of the tracks, in ascending order and each at the place of its track: looked up without touching them.
    std::vector<int32> TrackIds;
    // Each has at least one frame.
    std::vector<FVornKillcamKeptTrack> Tracks;
    // Each weapon id that a frame had, once.
    std::vector<FName> WeaponNames;
    std::vector<FVornKillcamEvent> Events;
    // Kept after the mesh has gone for as long as its track is.
    std::map<TWeakObjectPtr<UStaticMeshComponent>, int32> PropIds;
    double LastRecordTime = -1;
};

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

    const FVornKillcamTrack* FindTrack(int32 Id) const;
    // The tracks worth showing: the killer, the victim, the figures near them or in view, and the props. None without
    // a track of the killer.
    std::vector<int32> SelectFigures(int32 KillerId, int32 VictimId, double KillTime) const;
    // Fills the tracks and the events. False when the first id has no frame in the window.
    bool BuildRecord(const FVornKillcamWindow& Window, const std::vector<int32>& Ids,
                     FVornKillcamRecord& OutRecord) const;

private:
    static FVornKillcamFrame MakeCharacterFrame(const AVornCharacter& Character, double Time);
    void RecordProp(const AActor& Device, double Time);
    FVornKillcamTrack& FindOrAddTrack(int32 Id);
    // Copies a name or a skin only when it is new or has changed.
    FVornKillcamTrack& UpdateSubject(const FVornKillcamSubject& Fields, std::string_view Name, std::string_view Skin);
    static void AddFrame(FVornKillcamTrack& Track, const FVornKillcamFrame& Frame);

    // The ids of the tracks, in ascending order and each at the place of its track: looked up without touching them.
    std::vector<int32> TrackIds;
    // Each has at least one frame.
    std::vector<FVornKillcamTrack> Tracks;
    std::vector<FVornKillcamEvent> Events;
    std::map<TWeakObjectPtr<UStaticMeshComponent>, int32> PropIds;
    int32 NextPropId = -2;
    double LastRecordTime = -1;
};

/*
 * Keeps the last ten seconds of movement and events on the server and cuts killcam records out of
 * them. RecordTick samples characters and devices into one track per id, then prunes what is too
 * old. For a kill, SelectFigures names the tracks worth showing and BuildRecord copies their
 * frames and events within a window. TrackIds is sorted and runs parallel to Tracks, and lookups
 * depend on both changing together. Each track has at least one frame between calls, which the
 * selection relies on.
 */
#include "Killcam/VornKillcamHistory.h"

#include "Combat/VornExplosive.h"
#include "Combat/VornSentry.h"
#include "Engine/Framework/CharacterMovementComponent.h"
#include "Engine/Framework/PlayerState.h"
#include "Engine/Scene/StaticMeshComponent.h"
#include "Engine/World/World.h"
#include "Game/VornCharacter.h"

#include <algorithm>
#include <ranges>

namespace
{
// A little under a thirtieth, so that frames of exactly that length are not skipped over rounding.
constexpr double RecordIntervalSeconds = 1.0 / 30 - 0.002;
// Applies to frames and events alike; a window that reaches further back finds nothing there.
constexpr double KeptSeconds = 10;
// MakePropId has two bits for a mesh's place, so more than four would give meshes of one device
// the same id.
constexpr int32 MaxMeshesPerDevice = 4;
constexpr uint64 PropIdCount = 400000000;
constexpr int32 HighestPropId = -2;
// Props use the ids from -2 down to -400000001. Being negative, they stay apart from player ids
// that are zero or above, with which they share the list of tracks.
constexpr int32 LowestPropId = HighestPropId - static_cast<int32>(PropIdCount - 1);

constexpr int32 MaxFigures = 8;
constexpr int32 MaxProps = 6;
constexpr double NearFigureCm = 4000;
constexpr double FigureInViewCm = 10000;
constexpr double NearPropCm = 6000;
// The cosine of about 50 degrees, measured from the middle of the view to each side.
constexpr double ViewConeCosine = 0.64;
// Recorded characters stand at their feet, so these heights are added to look from eye to chest.
constexpr FVector EyeAboveFeet(0, 0, 160);
constexpr FVector ChestAboveFeet(0, 0, 100);

struct FCandidate
{
    double DistanceCm;
    int32 Id;
};

FVornKillcamFrame MakeFrame(double Time, const FVector& Location, const FRotator& Rotation)
{
    const FRotator Reduced = Rotation.GetNormalized();
    return {.Time = Time,
            .Location = Location,
            .Yaw = static_cast<float>(Reduced.Yaw),
            .Pitch = static_cast<float>(Reduced.Pitch)};
}

bool IsInView(const FVornKillcamFrame& Viewer, const FVector& Feet)
{
    // A figure at the very point of the eye gives a zero vector, whose product is 0, and so is not
    // in view. Walls are not considered.
    const FVector Towards = (Feet + ChestAboveFeet - Viewer.Location - EyeAboveFeet).GetSafeNormal();
    return Viewer.GetRotation().Vector().Dot(Towards) > ViewConeCosine;
}

// Sorts the candidates in place. At equal distance the earlier one stays first, and AtMost must
// not be negative.
void AppendNearest(std::vector<FCandidate>& Candidates, int32 AtMost, std::vector<int32>& InOutIds)
{
    std::ranges::stable_sort(Candidates, {}, &FCandidate::DistanceCm);
    for (const FCandidate& Candidate : Candidates | std::views::take(AtMost))
        InOutIds.push_back(Candidate.Id);
}

// What is older stands at the front: only what goes, and the first that stays, are looked at.
template <typename TContainer>
void DropOlderThan(TContainer& InOutTimed, double Time)
{
    // An entry exactly at the limit stays. At second 25, with ten seconds kept, those before 15
    // go; if all are older, nothing is left.
    InOutTimed.erase(InOutTimed.begin(),
                     std::ranges::find_if(InOutTimed, [Time](const auto& Timed) { return !(Timed.Time < Time); }));
}

// All but the weapons, which a kept frame has as places in a list.
template <typename TFrom, typename TTo>
void CopyMotion(const TFrom& From, TTo& To)
{
    To.Time = From.Time;
    To.Location = From.Location;
    To.Yaw = From.Yaw;
    To.Pitch = From.Pitch;
    To.State = From.State;
    To.Lean = From.Lean;
    To.Slot = From.Slot;
}

void AssignIfChanged(std::string& To, std::string_view From)
{
    // Names and skins are the same on nearly each sample, so the text is only rewritten when it
    // differs.
    if (To != From)
        To.assign(From);
}
} // namespace

int32 VornKillcam::MakePropId(uint64 DeviceSerial, int32 Place)
{
    // The place fills the lowest two bits and the serial the rest: serial 5 and place 2 give 22,
    // hence id -24. Very high serials wrap and may meet an id in use, which TakePropId resolves.
    return HighestPropId - static_cast<int32>(((static_cast<uint64>(Place) & 3) | (DeviceSerial << 2)) % PropIdCount);
}

void FVornKillcamHistory::RecordTick(const UWorld& World)
{
    const double Now = World.GetTimeSeconds();
    // At 60 ticks a second this takes every second tick. A negative last time counts as none yet,
    // and a clock that has gone back records at once instead of waiting to catch up.
    if (LastRecordTime >= 0 && LastRecordTime <= Now && Now - LastRecordTime < RecordIntervalSeconds)
        return;
    LastRecordTime = Now;
    for (const AVornCharacter* Character : World.GetActors<AVornCharacter>())
        RecordCharacterNow(*Character, Now);
    for (const AVornExplosive* Explosive : World.GetActors<AVornExplosive>())
        RecordProp(*Explosive, Now);
    for (const AVornSentry* Sentry : World.GetActors<AVornSentry>())
        RecordProp(*Sentry, Now);
    // Comes last, so tracks that just got a frame are not taken for empty ones.
    Prune(Now);
}

// Ignores the recording interval, so a pose can be taken at the very moment of a death. Only the
// id is set in the subject, which leaves the fields for props at their defaults.
void FVornKillcamHistory::RecordCharacterNow(const AVornCharacter& Character, double Time)
{
    // A puppet has no player state.
    if (const APlayerState* Player = Character.GetPlayerState())
        AddFrame(UpdateSubject({.Id = Player->GetPlayerId()}, Player->GetPlayerName(), Character.SkinId.ToString()),
                 MakeCharacterFrame(Character, Time));
}

FVornKillcamFrame FVornKillcamHistory::MakeCharacterFrame(const AVornCharacter& Character, double Time)
{
    using enum EVornKillcamStateFlag;
    FVornKillcamFrame Frame = MakeFrame(Time, Character.GetFeetLocation(), Character.GetBaseAimRotation());
    Frame.SetIf(Character.IsZombie(), Zombie);
    Frame.SetIf(Character.bIsCrouched, Crouched);
    Frame.SetIf(Character.bProne, Prone);
    Frame.SetIf(Character.bAiming, Aiming);
    Frame.SetIf(Character.bReloading, Reloading);
    Frame.SetIf(Character.bArmed, Armed);
    Frame.SetIf(Character.bBinoculars, Binoculars);
    Frame.SetIf(Character.bMG, MG);
    Frame.SetIf(Character.GetCharacterMovement()->IsFalling(), Falling);
    Frame.Lean = Character.LeanDir;
    Frame.Slot = Character.Slot;
    Frame.PrimaryId = Character.PrimaryId;
    Frame.SecondaryId = Character.SecondaryId;
    return Frame;
}

void FVornKillcamHistory::RecordProp(const AActor& Device, double Time)
{
    if (Device.IsHidden())
        return;
    int32 Place = -1;
    for (UStaticMeshComponent* Mesh :
         Device.GetComponents<UStaticMeshComponent>() | std::views::take(MaxMeshesPerDevice))
    {
        // Counted before the tests below, so a mesh keeps its place, and with it its wanted id,
        // while another one is missing or hidden.
        ++Place;
        // Its own flag: what a host's killcam hides from him still belongs in the record.
        if (!Mesh->GetStaticMesh() || !Mesh->GetVisibleFlag())
            continue;
        FVornKillcamSubject Prop{.Id = TakePropId(*Mesh, VornKillcam::MakePropId(Device.GetLife()->Serial, Place)),
                                 .bProp = true,
                                 .Scale = Mesh->GetComponentTransform().Scale};
        // A mesh without a dynamic material gets no colour of its own in the record.
        if (const FMaterialInstancePtr Material = Mesh->GetDynamicMaterial(0))
        {
            Prop.bHasColour = true;
            Prop.Colour = Material->GetVector("Color", FLinearColor::White).ToSRGB();
        }
        // For a prop the skin field carries the path of its mesh, and the name stays empty.
        AddFrame(UpdateSubject(Prop, {}, Mesh->GetStaticMesh()->GetPathName()),
                 MakeFrame(Time, Mesh->GetComponentLocation(), Mesh->GetComponentRotation()));
    }
}

// A mesh keeps the id it first got, and Wanted matters only then. If that id is held, the search
// steps downwards and goes from the lowest back to the highest.
int32 FVornKillcamHistory::TakePropId(UStaticMeshComponent& Mesh, int32 Wanted)
{
    const TWeakObjectPtr Key(&Mesh);
    if (const auto Found = PropIds.find(Key); Found != PropIds.end())
        return Found->second;
    const auto IsHeld = [this](int32 Id) {
        // An id also counts as held while its track is kept, even if the mesh is gone; a new mesh
        // would otherwise continue the old one's movement.
        return std::ranges::count(PropIds | std::views::values, Id) > 0 || FindTrack(Id);
    };
    // Only as many ids are held as there are meshes in ten seconds, so the search ends soon.
    while (IsHeld(Wanted))
        Wanted = Wanted == LowestPropId ? HighestPropId : Wanted - 1;
    PropIds.emplace(Key, Wanted);
    return Wanted;
}

void FVornKillcamHistory::AddSample(const FVornKillcamSubject& Subject, const FVornKillcamFrame& Frame)
{
    AddFrame(UpdateSubject(Subject, Subject.Name, Subject.Skin), Frame);
}

FVornKillcamKeptTrack& FVornKillcamHistory::FindOrAddTrack(int32 Id)
{
    const auto Place = std::ranges::lower_bound(TrackIds, Id);
    // Taken as a number before the insertion, which invalidates the iterator.
    const auto Index = Place - TrackIds.begin();
    if (Place == TrackIds.end() || *Place != Id)
    {
        // Both lists get the entry at the same index. Insertion can move the other tracks, so
        // references to them do not outlast this call.
        TrackIds.insert(Place, Id);
        Tracks.insert(Tracks.begin() + Index, FVornKillcamKeptTrack{{.Id = Id}});
    }
    return Tracks[Index];
}

FVornKillcamKeptTrack& FVornKillcamHistory::UpdateSubject(const FVornKillcamSubject& Fields, std::string_view Name,
                                                          std::string_view Skin)
{
    // A track has one set of these fields for all its frames, so the latest name, skin, scale and
    // colour hold for its past as well.
    FVornKillcamKeptTrack& Track = FindOrAddTrack(Fields.Id);
    Track.bProp = Fields.bProp;
    AssignIfChanged(Track.Name, Name);
    AssignIfChanged(Track.Skin, Skin);
    Track.Scale = Fields.Scale;
    Track.bHasColour = Fields.bHasColour;
    Track.Colour = Fields.Colour;
    return Track;
}

void FVornKillcamHistory::AddFrame(FVornKillcamKeptTrack& Track, const FVornKillcamFrame& Frame)
{
    const FVornKillcamKeptFrame* Before = Track.Frames.empty() ? nullptr : &Track.Frames.back();
    FVornKillcamKeptFrame Kept;
    CopyMotion(Frame, Kept);
    // The previous frame's place serves as a first guess, with 0 where there is none.
    Kept.Primary = FindOrAddWeaponName(Frame.PrimaryId, Before ? Before->Primary : 0);
    Kept.Secondary = FindOrAddWeaponName(Frame.SecondaryId, Before ? Before->Secondary : 0);
    // A frame no later than the last one replaces it. A death in a tick that was already recorded
    // thus updates that pose and does not add a second one at the same time.
    if (Before && Before->Time >= Frame.Time)
        Track.Frames.back() = Kept;
    else
        Track.Frames.push_back(Kept);
}

uint16 FVornKillcamHistory::FindOrAddWeaponName(const FName& Name, uint16 Before)
{
    // Spelt the same, not only equal: the record carries the spelling.
    const auto IsSpelt = [&Name](const FName& Kept) {
        // The hash is compared first, which spares the texts of most names that differ.
        return Kept.GetHash() == Name.GetHash() && Kept.ToString() == Name.ToString();
    };
    // The usual case, a weapon that has not changed, is settled without a search.
    if (IsValidIndex(WeaponNames, Before) && IsSpelt(WeaponNames[Before]))
        return Before;
    const auto Found = std::ranges::find_if(WeaponNames, IsSpelt);
    if (Found != WeaponNames.end())
        return static_cast<uint16>(Found - WeaponNames.begin());
    // Names are only ever added here, because kept frames refer to them by place; removing or
    // sorting them would give old frames other weapons.
    WeaponNames.push_back(Name);
    return static_cast<uint16>(WeaponNames.size() - 1);
}

FVornKillcamFrame FVornKillcamHistory::Unpack(const FVornKillcamKeptFrame& Frame) const
{
    FVornKillcamFrame Unpacked{.PrimaryId = WeaponNames[Frame.Primary], .SecondaryId = WeaponNames[Frame.Secondary]};
    CopyMotion(Frame, Unpacked);
    return Unpacked;
}

std::optional<FVornKillcamFrame> FVornKillcamHistory::SampleAt(const FVornKillcamKeptTrack& Track, double Time) const
{
    const std::deque<FVornKillcamKeptFrame>& Frames = Track.Frames;
    if (Frames.empty())
        return std::nullopt;
    // Finds the first frame after Time, so the one before it is at or before Time. Outside the
    // track's span the nearest end is used, without extrapolation.
    const auto After = std::ranges::upper_bound(Frames, Time, {}, &FVornKillcamKeptFrame::Time);
    if (After == Frames.begin())
        return Unpack(Frames.front());
    if (After == Frames.end())
        return Unpack(Frames.back());
    const FVornKillcamKeptFrame &A = *(After - 1), &B = *After;
    // For frames at 1.00 and 1.04 and a time of 1.01 the share is 0.25. Equal times would divide
    // by zero, so they give the earlier frame.
    return VornKillcam::LerpFrame(Unpack(A), Unpack(B), B.Time > A.Time ? (Time - A.Time) / (B.Time - A.Time) : 0);
}

// If the window opens between two frames, the earlier pose is added at the window's start. With a
// start of 5.00 and frames at 4.98 and 5.01, the cut begins with the pose of 4.98, stamped 5.00,
// provided the gap is below MaxFrameGapSeconds. After a longer gap the figure first appears at its
// own first frame.
std::deque<FVornKillcamFrame> FVornKillcamHistory::CutFrames(const FVornKillcamKeptTrack& Track,
                                                             const FVornKillcamWindow& Window) const
{
    const std::deque<FVornKillcamKeptFrame>& Frames = Track.Frames;
    std::deque<FVornKillcamFrame> Cut;
    for (size_t Index = 0; Index < Frames.size(); ++Index)
    {
        const FVornKillcamKeptFrame& Frame = Frames[Index];
        if (!Window.Contains(Frame.Time))
            continue;
        // The part begins with the pose that the figure had at its start.
        if (Cut.empty() && Window.bInclusiveStart && Frame.Time > Window.Start && Index > 0 &&
            Frame.Time - Frames[Index - 1].Time < VornKillcam::MaxFrameGapSeconds)
            Cut.emplace_back(Unpack(Frames[Index - 1])).Time = Window.Start;
        Cut.push_back(Unpack(Frame));
    }
    return Cut;
}

void FVornKillcamHistory::AddEvent(FVornKillcamEvent Event)
{
    // Keeps events in order of time, which DropOlderThan needs; events of the same time stay in
    // the order they came.
    const auto Place = std::ranges::upper_bound(Events, Event.Time, {}, &FVornKillcamEvent::Time);
    Events.insert(Place, std::move(Event));
}

void FVornKillcamHistory::Prune(double Now)
{
    for (FVornKillcamKeptTrack& Track : Tracks)
        DropOlderThan(Track.Frames, Now - KeptSeconds);
    // Runs backwards, so that an erasure does not shift the entries still to be visited.
    for (size_t Index = Tracks.size(); Index-- > 0;)
        if (Tracks[Index].Frames.empty())
        {
            Tracks.erase(Tracks.begin() + Index);
            TrackIds.erase(TrackIds.begin() + Index);
        }
    // An id becomes free only when its mesh and its track are both gone. This has to follow the
    // loop above, which removes the tracks.
    std::erase_if(PropIds, [this](const auto& Entry) { return !Entry.first && !FindTrack(Entry.second); });
    DropOlderThan(Events, Now - KeptSeconds);
}

const FVornKillcamKeptTrack* FVornKillcamHistory::FindTrack(int32 Id) const
{
    const auto Found = std::ranges::lower_bound(TrackIds, Id);
    // The pointer is good only until a track is added or removed.
    return Found != TrackIds.end() && *Found == Id ? &Tracks[Found - TrackIds.begin()] : nullptr;
}

// Answers the ids to show with the killer first, since BuildRecord judges success by the first id.
// The victim follows if he has a track, then the nearest figures, then the nearest props.
std::vector<int32> FVornKillcamHistory::SelectFigures(int32 KillerId, int32 VictimId, double KillTime) const
{
    const FVornKillcamKeptTrack* KillerTrack = FindTrack(KillerId);
    if (!KillerTrack)
        return {};
    // Stays null if the killer killed himself, so that he is not listed twice; his own place then
    // stands for the victim's.
    const FVornKillcamKeptTrack* VictimTrack = VictimId != KillerId ? FindTrack(VictimId) : nullptr;
    // Can be read without a check, because a track in the list has at least one frame.
    const FVornKillcamFrame Killer = *SampleAt(*KillerTrack, KillTime);
    const FVector VictimPlace = VictimTrack ? SampleAt(*VictimTrack, KillTime)->Location : Killer.Location;

    std::vector<FCandidate> Figures, Props;
    for (const FVornKillcamKeptTrack& Track : Tracks)
    {
        const int32 Id = Track.Id;
        // Leaves out tracks that ended before the time shown around the kill or began after it.
        if (Id == KillerId || Id == VictimId ||
            Track.Frames.back().Time < KillTime - FVornKillcamRecord::SecondsBeforeKill ||
            Track.Frames.front().Time > KillTime + FVornKillcamRecord::SecondsAfterKill)
            continue;
        const FVector Place = SampleAt(Track, KillTime)->Location;
        // The nearer of the two counts, so that surroundings of both ends of a long shot are
        // included.
        const double Cm = FMath::Min(FVector::Dist(Place, Killer.Location), FVector::Dist(Place, VictimPlace));
        // Props count within 60 m. Figures count within 40 m, or within 100 m if the killer has
        // them in view: one at 70 m in front of him is taken, one behind him is not.
        if (Track.bProp ? Cm < NearPropCm : Cm < NearFigureCm || (Cm < FigureInViewCm && IsInView(Killer, Place)))
            (Track.bProp ? Props : Figures).push_back({Cm, Id});
    }

    std::vector<int32> Ids{KillerId};
    if (VictimTrack)
        Ids.push_back(VictimId);
    // The limit of eight includes killer and victim, which leaves six others when both have
    // tracks. Props have their own limit on top.
    AppendNearest(Figures, MaxFigures - Num(Ids), Ids);
    AppendNearest(Props, MaxProps, Ids);
    return Ids;
}

// Fills only tracks and events; the record's times and ids are left as they are. Ids without a
// track or without frames in the window are passed over.
bool FVornKillcamHistory::BuildRecord(const FVornKillcamWindow& Window, const std::vector<int32>& Ids,
                                      FVornKillcamRecord& OutRecord) const
{
    OutRecord.Tracks.clear();
    OutRecord.Events.clear();
    for (const int32 Id : Ids)
        if (const FVornKillcamKeptTrack* Track = FindTrack(Id))
            if (std::deque<FVornKillcamFrame> Frames = CutFrames(*Track, Window); !Frames.empty())
                OutRecord.Tracks.push_back({static_cast<const FVornKillcamSubject&>(*Track), std::move(Frames)});

    for (const FVornKillcamEvent& Event : Events)
    {
        // Actions and hits belong to a figure and would have nobody to show them if he was not
        // selected. Explosions and sentry bullets are taken wherever they happened.
        const bool bOfFigure = Event.Kind == EVornKillcamEventKind::Action || Event.Kind == EVornKillcamEventKind::Hits;
        if (Window.Contains(Event.Time) && (!bOfFigure || std::ranges::count(Ids, Event.Id) > 0))
            OutRecord.Events.push_back(Event);
    }
    // Without any frames of the first id, the killer in a list from SelectFigures, there is
    // nothing to follow and the record counts as failed.
    return !Ids.empty() && OutRecord.FindTrack(Ids.front());
}

/*
 * Samples, joins and cuts up the recorded movement around a kill. Sampling and merging both rest
 * on FindFrameIndex, a binary search, so a track's frames must be in ascending time. SampleAt
 * blends the two frames around a moment through LerpFrame, while Merge adds a later part to an
 * earlier one, track by track.
 */
#include "Killcam/VornKillcamRecord.h"

#include <algorithm>

int32 FVornKillcamTrack::FindFrameIndex(double Time) const
{
    // With frames at 1.0, 1.5 and 2.0, a time of 1.5 gives 1 and a time of 0.9 gives -1.
    return static_cast<int32>(std::ranges::upper_bound(Frames, Time, {}, &FVornKillcamFrame::Time) - Frames.begin()) -
           1;
}

std::optional<FVornKillcamFrame> FVornKillcamTrack::SampleAt(double Time) const
{
    if (Frames.empty())
        return std::nullopt;
    const int32 Index = FindFrameIndex(Time);
    if (Index < 0)
        return Frames.front();
    if (Index + 1 == Num(Frames))
        return Frames.back();
    const FVornKillcamFrame &A = Frames[Index], &B = Frames[Index + 1];
    return VornKillcam::LerpFrame(A, B, B.Time > A.Time ? (Time - A.Time) / (B.Time - A.Time) : 0);
}

const FVornKillcamTrack* FVornKillcamRecord::FindTrack(int32 Id) const
{
    const auto Found = std::ranges::find(Tracks, Id, &FVornKillcamTrack::Id);
    return Found != Tracks.end() ? &*Found : nullptr;
}

void FVornKillcamRecord::Merge(const FVornKillcamRecord& Later)
{
    for (const FVornKillcamTrack& LaterTrack : Later.Tracks)
    {
        const auto Track = std::ranges::find(Tracks, LaterTrack.Id, &FVornKillcamTrack::Id);
        if (Track == Tracks.end())
        {
            Tracks.push_back(LaterTrack);
            continue;
        }
        // Skips what is not later than the newest frame held, so a frame that both parts have is
        // not doubled and the times keep ascending.
        const int32 FirstNew = Track->Frames.empty() ? 0 : LaterTrack.FindFrameIndex(Track->Frames.back().Time) + 1;
        Track->Frames.insert(Track->Frames.end(), LaterTrack.Frames.begin() + FirstNew, LaterTrack.Frames.end());
    }
    Events.insert(Events.end(), Later.Events.begin(), Later.Events.end());
    std::ranges::stable_sort(Events, {}, &FVornKillcamEvent::Time);
}

FVornKillcamFrame VornKillcam::LerpFrame(const FVornKillcamFrame& A, const FVornKillcamFrame& B, double Alpha)
{
    Alpha = FMath::Clamp(Alpha, 0.0, 1.0);
    FVornKillcamFrame Frame = A;
    Frame.Time = FMath::Lerp(A.Time, B.Time, Alpha);
    Frame.Location = FMath::Lerp(A.Location, B.Location, Alpha);
    // From 350 to 10 the delta is 20, so half way gives 360, unwound to 0, and not 180.
    Frame.Yaw = static_cast<float>(FMath::UnwindDegrees(A.Yaw + FMath::FindDeltaAngleDegrees(A.Yaw, B.Yaw) * Alpha));
    Frame.Pitch = static_cast<float>(A.Pitch + (B.Pitch - A.Pitch) * Alpha);
    return Frame;
}

std::vector<std::vector<uint8>> VornKillcam::SplitIntoPieces(std::span<const uint8> Bytes, int32 PieceSize)
{
    constexpr int32 MinPieceSize = 16;
    std::vector<std::vector<uint8>> Pieces;
    do
    {
        // The minimum makes each pass take bytes off, which ends the loop even for a PieceSize of
        // 0.
        const size_t Size = std::min<size_t>(std::max(PieceSize, MinPieceSize), Bytes.size());
        Pieces.emplace_back(Bytes.begin(), Bytes.begin() + Size);
        Bytes = Bytes.subspan(Size);
    } while (!Bytes.empty());
    return Pieces;
}

/*
 * Draws two diagnostic readouts, each of which does its measuring inside its own draw call, so it
 * gathers data only while it is shown. The lag graph writes one sample per call into a fixed ring
 * and then redraws the whole ring as columns. The performance line collects frames into windows of
 * half a second and prints the figures of the last finished window until the next one closes. Each
 * is to be drawn at most once a frame, since a second call would count the same frame again.
 */
#include "Hud/VornDiagnosticPanels.h"

#include "Engine/Core/Printf.h"
#include "Engine/Net/NetConnection.h"
#include "Engine/World/World.h"
#include "Game/VornGameState.h"
#include "Game/VornPlayerController.h"
#include "Game/VornPlayerState.h"

using namespace VornHUD;

namespace
{
constexpr double StallSeconds = 0.25;
// A steady 30 FPS takes 33.3 ms a frame, which stays just under the slow limit.
constexpr double FullBarFrameMs = 50, SlowFrameMs = 33.4;
constexpr double FullBarPingMs = 300, HighPingMs = 120, BadPingMs = 200;
// Even a ping of 0 leaves a sliver, so a measured sample differs from an empty column.
constexpr double MinBarShare = 0.04;

constexpr double PerfWindowSeconds = 0.5;
constexpr double SmoothFps = 59, PlayableFps = 30;

// Of each of the two rows.
double GetRowHeight(const FRect& Graph)
{
    return (Graph.Height - 2) / 2;
}
} // namespace

FVornLagometer::FSample FVornLagometer::TakeSample(const FVornHudFrame& Frame)
{
    FSample Sample{.FrameMs = Frame.World.GetDeltaSeconds() * 1000};
    const FNetConnection* Connection = Frame.Player.GetNetConnection();
    if (Frame.World.GetNetMode() != NM_Client || !Connection)
        return Sample;

    Sample.PingMs = Frame.State ? Frame.State->GetPingInMilliseconds() : Connection->GetPingSeconds() * 1000;
    // The counter is a running total, so a loss is a rise since the previous sample; the first
    // sample, at -1, only sets the baseline. Loss is tested before the stall and wins when both
    // hold.
    if (LastLostPackets >= 0 && Connection->GetLostPackets() > LastLostPackets)
        Sample.Link = ELink::LostPackets;
    else
        Sample.Link = Connection->GetSecondsSinceLastPacket() > StallSeconds ? ELink::Stalled : ELink::Normal;
    LastLostPackets = Connection->GetLostPackets();
    return Sample;
}

void FVornLagometer::DrawColumn(const FVornHudCanvas& Canvas, const FSample& Sample, const FRect& Column)
{
    // Bars grow upwards from Floor. A 25 ms frame is 25 / 50 and fills half its row; one of 80 ms
    // is clamped to the full row.
    const auto DrawBar = [&](double Floor, double Share, FLinearColor Color) {
        const double Height = FMath::Clamp(Share, MinBarShare, 1) * GetRowHeight(Column);
        Canvas.DrawRect({Column.X, Floor - Height, Column.Width, Height}, Color);
    };

    // Slots of the ring that were not written yet have 0 ms and no link, and so draw nothing.
    if (Sample.FrameMs > 0)
        DrawBar(Column.Y + GetRowHeight(Column), Sample.FrameMs / FullBarFrameMs,
                Sample.FrameMs > SlowFrameMs ? Palette::Amber : Palette::Text.WithAlpha(0.55));
    if (Sample.Link == ELink::Normal)
        DrawBar(Column.GetBottom(), Sample.PingMs / FullBarPingMs,
                Sample.PingMs < HighPingMs  ? Palette::Green
                : Sample.PingMs < BadPingMs ? Palette::Amber
                                            : Palette::Red);
    else if (Sample.Link != ELink::None)
        DrawBar(Column.GetBottom(), 1, Sample.Link == ELink::Stalled ? Palette::Amber : Palette::Red);
}

void FVornLagometer::Draw(const FVornHudFrame& Frame, const FRect& Region)
{
    // Newest refers to the slot itself, so it still names this frame's sample after Oldest moves
    // on. Oldest then points at the slot to be overwritten next, which becomes the leftmost
    // column; after slot 119 it wraps to 0.
    const FSample& Newest = Samples[Oldest] = TakeSample(Frame);
    Oldest = (Oldest + 1) % Num(Samples);

    const FRect Graph = Region.Inset(2);
    const double ColumnWidth = Graph.Width / Num(Samples);
    Frame.Canvas.DrawRect(Region, PanelColor.Faded(0.9));
    for (int32 Index = 0; Index < Num(Samples); ++Index)
        DrawColumn(Frame.Canvas, Samples[(Oldest + Index) % Num(Samples)],
                   {Graph.X + Index * ColumnWidth, Graph.Y, ColumnWidth, Graph.Height});
    if (Newest.Link == ELink::None)
        Frame.Canvas.DrawText("LOCAL", Graph.GetCenter().X, Graph.GetBottom() - GetRowHeight(Graph) - 3,
                              Caption(Palette::TextFaint).Centered());
}

void FVornPerfLine::CountFrame(double Now, double DeltaSeconds, uint64 FrameNumber)
{
    // The very first frame, or the first since the line was last drawn: the time in between is none of the line's
    // frames, and this frame makes a window of its own.
    const bool bFresh = !LastFrame || (FrameNumber != LastFrame->Number && FrameNumber != LastFrame->Number + 1);
    // A frame lasts from the one before on the window's own clock too, so that a window's frames add up to its length
    // and the worst of them is never shorter than their mean. The world's step misses a hitch that comes after the
    // HUD was drawn, and is cut short after a long one.
    const double FrameSeconds = bFresh ? DeltaSeconds : FMath::Max(DeltaSeconds, Now - LastFrame->Time);
    // Replaced only now, because the freshness test and the frame's length both need the previous
    // values.
    LastFrame = {FrameNumber, Now};
    if (bFresh)
    {
        WindowFrames = 0;
        WindowWorstMs = 0;
    }
    ++WindowFrames;
    WindowWorstMs = FMath::Max(WindowWorstMs, FrameSeconds * 1000);
    if (!bFresh && Now - WindowStart < PerfWindowSeconds)
        return;

    // 30 frames over 0.5 s give 60 FPS. A fresh frame publishes at once from its own length, so
    // Draw never divides by the initial rate of 0.
    FramesPerSecond = bFresh ? 1 / FrameSeconds : WindowFrames / (Now - WindowStart);
    WorstMs = WindowWorstMs;
    // The next window opens at the time from which its first frame will be measured.
    WindowStart = Now;
    WindowFrames = 0;
    WindowWorstMs = 0;
}

void FVornPerfLine::Draw(const FVornHudFrame& Frame)
{
    // Counting comes first because it sets the rate that is divided by below. The lower limit on
    // the step keeps a fresh frame from dividing by 0.
    CountFrame(Frame.Now, FMath::Max(Frame.World.GetDeltaSeconds(), KindaSmallNumber), Frame.World.GetFrameNumber());

    std::string Text = Printf("%d FPS  ·  %.1f MS  ·  MAX %.0f MS", FMath::RoundToInt(FramesPerSecond),
                              1000 / FramesPerSecond, WorstMs);
    if (Frame.World.GetNetMode() == NM_Client && Frame.State)
        Text += Printf("  ·  PING %d", Frame.State->GetPingInMilliseconds());
    if (Frame.Match.ServerFps > 0)
        Text += Printf("  ·  SERVER %d", FMath::RoundToInt(Frame.Match.ServerFps));

    // The mean rate alone picks the color: 59.2 is still soft, 45 is amber and 29 is red, whatever
    // the worst frame was.
    const FLinearColor Color = FramesPerSecond >= SmoothFps     ? Palette::TextSoft
                               : FramesPerSecond >= PlayableFps ? Palette::Amber
                                                                : Palette::Red;
    const FRect& Region = Frame.Layout.Perf;
    Frame.Canvas.DrawTextFit(Text, Region.GetRight(), Region.Y + 2, Region.Width, 9, Caption(Color).Right().Shadowed());
}

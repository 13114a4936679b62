/*
 * Gathers a killcam record that comes in as numbered parts, each cut into pieces, and plays it
 * back for one viewer. StartFromHeader must come first, as it sets the viewer, the pause and the
 * number of parts. Part 0 becomes the record and later parts are merged into it, even while it
 * plays. Tick counts down the pause, then moves one clock along the record and has the stage show
 * that moment. At the end, or when the record stays away too long, it asks the server once to
 * skip.
 */
#include "Replay/VornKillcamPlayer.h"

#include "Engine/Core/Clock.h"
#include "Engine/Core/CommandLine.h"
#include "Engine/Core/Log.h"
#include "Engine/Framework/Platform.h"
#include "Engine/World/World.h"
#include "Game/VornPlayerController.h"

#include <utility>

namespace
{
constexpr size_t MaxPartBytes = 1024 * 1024;
constexpr float MaxRecordWaitSeconds = 4;
constexpr float MaxLaterPartWaitSeconds = 2;
// Seconds since playback began. They must ascend, because TickPlayback walks them with a single
// index.
constexpr double ScreenshotSeconds[] = {1.0, 4.0, 6.8, 8.5};
} // namespace

AVornKillcamPlayer::AVornKillcamPlayer()
{
    bCanEverTick = true;
}

bool AVornKillcamPlayer::StartFromHeader(AVornPlayerController& InViewer, const FVornKillcamHeader& InHeader)
{
    // A NaN can pass through a clamp, and a countdown from it would never reach 0.
    if (!std::isfinite(InHeader.Delay))
        return false;
    Viewer = &InViewer;
    Header = InHeader;
    // The header keeps the clamped delay too, since TickPause finds the middle of the pause from
    // it.
    DelayLeft = Header.Delay = FMath::Clamp(Header.Delay, 0.f, FVornKillcamHeader::MaxDelaySeconds);
    Viewer->KillcamView = {.bActive = true,
                           .bRound = Header.bRound,
                           .bSkippable = Header.bSkippable,
                           .bKillerZombie = Header.bKillerZombie,
                           .KillerName = Header.KillerName,
                           .VictimName = Header.VictimName,
                           .Seconds = GetTimeLeft()};
    Log::Info("[killcam] sessie %d: %s door %s%s", Header.Session, Header.VictimName, Header.KillerName,
              Header.bRound ? " (ronde)" : "");
    return true;
}

void AVornKillcamPlayer::ReceivePiece(uint8 Part, const std::vector<uint8>& Bytes, bool bLast)
{
    if (!Viewer || Part >= Header.Parts)
        return;
    FPartBytes& Buffer = PartBytes[Part];
    // The flag stays until the last piece, so the tail of an oversized part is not taken for a new
    // one. With 1,000,000 bytes held, a piece of 100,000 passes 1,048,576 and the whole buffer is
    // dropped.
    if (Buffer.bTooLarge || Buffer.Bytes.size() + Bytes.size() > MaxPartBytes)
        Buffer = {.bTooLarge = true};
    else
        Buffer.Bytes.insert(Buffer.Bytes.end(), Bytes.begin(), Bytes.end());
    // Takes the buffer out of the map before decoding. An oversized part arrives in CompletePart
    // as empty bytes.
    if (bLast)
        CompletePart(Part, PartBytes.extract(Part).mapped().Bytes);
}

void AVornKillcamPlayer::CompletePart(uint8 Part, const std::vector<uint8>& Bytes)
{
    FVornKillcamRecord Decoded;
    const bool bValid = FVornKillcamRecord::Decode(Bytes, Decoded);
    Log::Info("[killcam] deel %d: %d bytes, %s, %d sporen, %d gebeurtenissen", Part, Num(Bytes),
              bValid ? "ok" : "KAPOT", Num(Decoded.Tracks), Num(Decoded.Events));
    // Broken parts count as well, or playback would wait at the kill for something that has
    // already come.
    ++PartsReceived;
    // The exchange comes last in the condition, so the flag is set by a valid part 0 alone, and a
    // second one cannot replace a record that may be playing.
    if (bValid && Part == 0 && !std::exchange(bHasRecord, true))
    {
        Record = std::move(Decoded);
        // The pause is already over, so the record came late and starts here. Otherwise TickPause
        // starts it when the delay runs out.
        if (DelayLeft == 0)
            BeginPlayback();
    }
    else if (bValid && Part > 0 && bHasRecord)
    {
        Record.Merge(Decoded);
    }
}

// The server ends a round's killcam by its own clock. After a hitch, which the world's frame time leaves out, the
// replay keeps up instead of falling behind and being cut off before the kill.
void AVornKillcamPlayer::Tick(float DeltaSeconds)
{
    if (!Viewer)
        return;
    const double Now = FPlatformTime::Seconds();
    const float Seconds =
        LastTickTime > 0 ? FMath::Max(DeltaSeconds, static_cast<float>(Now - LastTickTime)) : DeltaSeconds;
    LastTickTime = Now;
    if (!Stage)
        TickPause(Seconds);
    // Not an else: the pause may have just created the stage, and its first picture belongs to
    // this same tick.
    if (Stage)
        TickPlayback(Seconds);
    Viewer->KillcamView.Seconds = GetTimeLeft();
    // Last: on a host the server's answer may stop this killcam on the spot.
    if (bEnded || (!Stage && WaitTime > MaxRecordWaitSeconds))
        RequestSkip();
}

void AVornKillcamPlayer::TickPause(float DeltaSeconds)
{
    if (DelayLeft > 0)
    {
        const float Half = Header.Delay / 2;
        // True in the one tick that crosses the middle: with Half at 1.0, a step from 1.01 to 0.99
        // does it.
        if (DelayLeft > Half && DelayLeft - DeltaSeconds <= Half && TakeScreenshot("delay"))
            Log::Info("[killcam] screenshot in de pauze");
        DelayLeft = FMath::Max(DelayLeft - DeltaSeconds, 0.f);
        if (DelayLeft == 0 && bHasRecord)
            BeginPlayback();
    }
    if (!Stage && DelayLeft == 0)
        WaitTime += DeltaSeconds;
}

void AVornKillcamPlayer::BeginPlayback()
{
    const FVornKillcamTrack* Killer = Record.FindTrack(Record.KillerId);
    // Without a killer to look through no stage is made, so WaitTime runs on in TickPause until
    // Tick gives up.
    if (!Killer || Killer->Frames.empty())
        return;
    // Before the killer's first frame there are no eyes to see through. A record from 10.0 with a
    // killer who appears at 12.5 starts at 12.5.
    Clock = PlaybackStart = FMath::Max(Record.StartTime, Killer->Frames.front().Time);
    WaitTime = 0;
    PreviousViewTarget = Viewer->GetViewTarget();
    Viewer->KillcamView.bPlaying = true;
    Stage.emplace(*GetWorld(), Record.KillerId).HideLiveWorld();
}

void AVornKillcamPlayer::TickPlayback(float DeltaSeconds)
{
    Stage->HideLiveWorld();
    if (!bEnded)
        AdvanceClock(DeltaSeconds);
    // Events go before the figures, so that one who dies in this tick can still play his last
    // action. NextEvent keeps an event from playing twice, and relies on the list being in order
    // of time.
    for (; NextEvent < Num(Record.Events) && Record.Events[NextEvent].Time <= Clock; ++NextEvent)
        Stage->ReplayEvent(Record.Events[NextEvent]);
    for (const FVornKillcamTrack& Track : Record.Tracks)
        Stage->UpdateFigure(Track, Clock, GetClockEnd());
    if (AActor* Killer = Stage->GetKillerPuppet(); Killer && Viewer->GetViewTarget() != Killer)
        Viewer->SetViewTarget(Killer);

    const double Elapsed = Clock - PlaybackStart;
    for (; ShotIndex < Num(ScreenshotSeconds) && Elapsed >= ScreenshotSeconds[ShotIndex]; ++ShotIndex)
        if (TakeScreenshot(std::to_string(ShotIndex)))
            Log::Info("[killcam] screenshot %d op %.1f s", ShotIndex, Elapsed);
}

void AVornKillcamPlayer::AdvanceClock(float DeltaSeconds)
{
    // While a part is missing the clock stops at the kill. When the part comes, GetClockEnd moves
    // on to the record's end and the clock runs again.
    Clock = FMath::Min(Clock + DeltaSeconds, GetClockEnd());
    if (Clock < GetClockEnd())
        return;
    WaitTime += DeltaSeconds;
    bEnded = !IsPartMissing() || WaitTime > MaxLaterPartWaitSeconds;
}

float AVornKillcamPlayer::GetTimeLeft() const
{
    return static_cast<float>(Stage ? FMath::Max(Record.EndTime - Clock, 0.0)
                                    : DelayLeft + FVornKillcamRecord::SecondsBeforeKill +
                                          FVornKillcamRecord::SecondsAfterKill);
}

bool AVornKillcamPlayer::TakeScreenshot(const std::string& Suffix) const
{
    const std::optional<std::string> Prefix = CommandLine::GetValue<"VornKillcamShots">();
    if (Prefix)
        Viewer->GetPlatform()->RequestScreenshot(
            Printf("%s_%s_s%d_%s.png", *Prefix, Header.bRound ? "round" : "death", Header.Session, Suffix), true);
    return Prefix.has_value();
}

void AVornKillcamPlayer::RequestSkip()
{
    // Tick asks again every frame after the end, and the flag lets one request through. A killcam
    // that cannot be skipped sends nothing.
    if (!std::exchange(bFinished, true) && Header.bSkippable && Viewer)
        Viewer->ServerSkipKillcam(Header.Session);
}

void AVornKillcamPlayer::Stop()
{
    // Clearing the viewer makes later ticks and pieces return early, and a second Stop, as from
    // EndPlay, leaves the view alone. The view moves away before Clear destroys the puppet it was
    // on.
    if (AVornPlayerController* Player = std::exchange(Viewer, nullptr); Player && Stage)
    {
        // Without a chosen target the view follows his pawn, or whomever he goes on to watch.
        Player->SetViewTarget(Player->GetPawn() || Player->IsSpectating() ? nullptr : PreviousViewTarget.Get());
    }
    if (Stage)
        Stage->Clear();
}

void AVornKillcamPlayer::EndPlay(EEndPlayReason)
{
    Stop();
}

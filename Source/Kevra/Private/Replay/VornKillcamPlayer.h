#pragma once

#include "Game/VornKillcamView.h"
#include "Replay/VornKillcamStage.h"

class AVornPlayerController;

// Replays one killcam on the viewer's machine: a pause on the death camera while the record comes in, then the kill
// through the killer's eyes. It stays, frozen at its end, until the controller removes it.
class AVornKillcamPlayer final : public AVornKillcamView
{
public:
    AVornKillcamPlayer();

    bool StartFromHeader(AVornPlayerController& InViewer, const FVornKillcamHeader& InHeader) override;
    void ReceivePiece(uint8 Part, const std::vector<uint8>& Bytes, bool bLast) override;
    void Tick(float DeltaSeconds) override;
    float GetTimeLeft() const;
    void RequestSkip() override;
    void Stop() override;

protected:
    void EndPlay(EEndPlayReason Reason) override;

private:
    struct FPartBytes
    {
        std::vector<uint8> Bytes;
        bool bTooLarge = false;
    };

    void CompletePart(uint8 Part, const std::vector<uint8>& Bytes);
    void TickPause(float DeltaSeconds);
    void BeginPlayback();
    void TickPlayback(float DeltaSeconds);
    void AdvanceClock(float DeltaSeconds);
    bool IsPartMissing() const { return PartsReceived < Header.Parts; }
    double GetClockEnd() const { return IsPartMissing() ? Record.KillTime : Record.EndTime; }
    // For -VornKillcamShots=; false without it.
    bool TakeScreenshot(const std::string& Suffix) const;

    TWeakObjectPtr<AVornPlayerController> Viewer;
    std::map<uint8, FPartBytes> PartBytes;
    int32 PartsReceived = 0;
    FVornKillcamRecord Record;
    bool bHasRecord = false;

    // Platform seconds of the last tick, 0 before the first.
    double LastTickTime = 0;
    float DelayLeft = 0;
    // For the record after the pause, or at the kill for the second part.
    float WaitTime = 0;
    // Set from the start of playback.
    std::optional<FVornKillcamStage> Stage;
    TWeakObjectPtr<AActor> PreviousViewTarget;
    // In the record's time.
    double Clock = 0;
    double PlaybackStart = 0;
    int32 NextEvent = 0;
    int32 ShotIndex = 0;
    bool bEnded = false;
    bool bFinished = false;
};

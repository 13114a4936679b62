#pragma once

#include "Engine/World/World.h"
#include "Game/VornGameModeTypes.h"
#include "Killcam/VornKillcamHistory.h"

class AVornGameMode;

// The server's side of one killcam that is being watched.
struct FVornKillcamSession
{
    int32 Id = 0;
    int32 KillerId = -1;
    int32 VictimId = -1;
    double KillTime = 0;
    // The round's last kill: everybody watches, and nobody can skip.
    bool bRound = false;
    bool bPart1Sent = false;
    // Track ids, the killer's first.
    std::vector<int32> Figures;
    std::vector<int32> Viewers;
};

// Decides who watches a replay of a kill, and sends it in two parts: what led up to the kill at once, and what follows
// as soon as it has happened. The game mode drives it.
class UVornKillcamSessions : public UWorldSubsystem
{
public:
    bool IsRecording() const;
    void QueueDeath(const FVornPendingDeath& Death) { PendingDeaths.push_back(Death); }
    void UpdateKillcamSessions();
    void RemoveKillcamViewer(int32 PlayerId);
    // A viewer has seen enough: he may come back at once.
    void HandleKillcamDone(int32 PlayerId, int32 SessionId);

    FVornKillcamHistory History;

private:
    AVornGameMode& GetGame() const;
    void ChooseDeathCam(const FVornPendingDeath& Death);
    std::vector<int32> GatherRoundViewers(double RecordedSeconds);
    std::vector<int32> GatherVictim(int32 VictimId);
    void FallBackToDeathCam(const FVornPendingDeath& Death, bool bRoundCam);
    void Announce(const FVornKillcamSession& Session) const;
    void SendKillcamPart(const FVornKillcamSession& Session, uint8 Part, const FVornKillcamWindow& Window) const;
    // Tells their viewers.
    void StopKillcamSessions(bool bOnlyRoundSessions);

    std::vector<FVornPendingDeath> PendingDeaths;
    std::vector<FVornKillcamSession> KillcamSessions;
    int32 NextKillcamSession = 1;
};

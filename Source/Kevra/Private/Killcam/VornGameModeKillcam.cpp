#include "Killcam/VornKillcamEvent.h"
#include "Match/VornGameMode.h"

// Pending: the server records the match and runs the killcam sessions; until then the killcam is off.

bool AVornGameMode::IsKillcamEnabled() const
{
    return false;
}

void AVornGameMode::RemoveKillcamViewer(int32) {}

void AVornGameMode::TickKillcam() {}

void VornKillcam::RecordEvent(const UWorld&, FVornKillcamEvent) {}

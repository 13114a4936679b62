#pragma once

#include "Backend/VornBackend.h"

enum class EVornRankedState : uint8
{
    // Counts as ranked.
    Unknown,
    Ranked,
    // The backend does not save this server's progress.
    Unranked
};

// How this server stands with the backend. It outlives the map.
struct FVornServerStanding
{
    static FVornServerStanding& Get()
    {
        static FVornServerStanding Standing;
        return Standing;
    }

    EVornRankedState RankedState = EVornRankedState::Unknown;
    bool bHeartbeatAnswered = false;
    // The last heartbeat went unanswered or was refused: said once in the log, and once more when it is answered.
    bool bHeartbeatFailing = false;
    // Batches that the backend could not take, to go out again with the next upload.
    std::vector<FVornProgressBatch> ProgressQueue;
};

// The backend understood and said no; asking again will not help.
constexpr bool VornIsRefusal(int32 Status)
{
    return Status >= 400 && Status < 500 && Status != 429;
}

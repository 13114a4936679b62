#pragma once

#include "Hud/VornHudFrame.h"

#include <deque>

// The messages that are for this player alone, one after the other.
class FVornNoticeQueue
{
public:
    // Takes what the controller has received since the last call.
    void Draw(const FVornHudFrame& Frame);
    void Clear() { Notices.clear(); }

private:
    struct FNotice
    {
        std::string Text;
        double Seconds = 0;
        bool bBegun = false;
    };

    void Take(std::vector<std::string>& Received, double Now);
    void DropExpired(const FVornHudFrame& Frame);

    std::deque<FNotice> Notices;
    // When the first of them came up, in platform time.
    double StartTime = 0;
};

namespace VornHUD
{
void DrawAnnouncement(const FVornHudFrame& Frame);
void DrawServerBanner(const FVornHudFrame& Frame);
void DrawScorePopups(const FVornHudFrame& Frame);
} // namespace VornHUD

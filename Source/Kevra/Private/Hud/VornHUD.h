#pragma once

#include "Engine/Framework/HUD.h"
#include "Hud/VornAimMarkers.h"
#include "Hud/VornDiagnosticPanels.h"
#include "Hud/VornKillfeed.h"
#include "Hud/VornNotices.h"
#include "Hud/VornPlayerPanels.h"

#include <optional>

// Decides, from the match and the local player's situation, which panels are drawn and in what order. The panels
// themselves are functions of a FVornHudFrame, or small classes where they remember something between frames.
class AVornHUD : public AHUD
{
protected:
    void DrawHUD() override;

private:
    // Whether something holds, and for how long it has without a break.
    class FCondition
    {
    public:
        void Update(bool bHolds, double Now);
        explicit operator bool() const { return StartTime.has_value(); }
        double GetAge(double Now) const { return Now - StartTime.value_or(Now); }

    private:
        std::optional<double> StartTime;
    };

    void UpdateConditions(const FVornHudFrame& Frame);
    // While the film bars are up, or would be for a player who is out of the round.
    bool IsFullScreen() const { return bOutOfRound || Killcam; }
    // Notices a new result, and answers whether its banner is up.
    bool UpdateRoundResult(const FVornHudFrame& Frame);

    // One of these is the screen.
    void DrawScreen(const FVornHudFrame& Frame);
    void DrawBehindJoinOverlay(const FVornHudFrame& Frame) const;
    void DrawKillcam(const FVornHudFrame& Frame);
    void DrawMapEnd(const FVornHudFrame& Frame) const;
    void DrawRoundResult(const FVornHudFrame& Frame) const;
    void DrawMatch(const FVornHudFrame& Frame);

    void DrawAim(const FVornHudFrame& Frame);
    void DrawOwnPanels(const FVornHudFrame& Frame, const AVornPlayerState& State);
    void UpdateKillfeedRows(const FVornHudFrame& Frame);
    void DrawKillfeed(const FVornHudFrame& Frame) const;
    void DrawMatchNews(const FVornHudFrame& Frame) const;
    // The announcement and the notices.
    void DrawNotices(const FVornHudFrame& Frame);
    void DrawChatBox(const FVornHudFrame& Frame) const;
    void DrawScoresWhileHeld(const FVornHudFrame& Frame) const;
    void DrawDiagnostics(const FVornHudFrame& Frame);

    // Without a character during a round, whether he died or waits to pick his class: the panels of his own character
    // are not his. Dead counts only for who died in it.
    bool bOutOfRound = false;
    FCondition Dead, Killcam, ScoresHeld, VoteDecided, VoteScreen, MapOverScreen;
    // The result that was there on joining has no banner, and so no time.
    std::optional<int32> LastRoundResult;
    std::optional<double> RoundResultTime;
    // The Esc menu's cards stand where the health, the events, the kill feed and the board beside the join overlay
    // are: those panels wait for it to close, and the rest of the match goes on beneath it.
    bool bUnderEscMenu = false;
    // How far to the left this frame's weapon panel reaches.
    std::optional<double> WeaponPanelLeft;

    FVornKillfeed Killfeed;
    FVornNoticeQueue Notices;
    FVornHealthPanel HealthPanel;
    FVornXpLine XpLine;
    FVornFriendlyName FriendlyName;
    FVornLagometer Lagometer;
    FVornPerfLine PerfLine;
};

/*
 * Shows short texts that come and go over the game: queued notices, the match announcement, the
 * server's banner and the sum of score gains. Notices are shown one at a time. The queue's Draw
 * first takes what the player controller has received, then drops what is over or no longer
 * applies, and only then draws the front one, which keeps its age right. The other three keep no
 * state: they work out their opacity from the time stored with the text or score, and draw nothing
 * once it has run out.
 */
#include "Hud/VornNotices.h"

#include "Backend/VornRank.h"
#include "Engine/Core/Text.h"
#include "Game/VornGameState.h"
#include "Game/VornMatchTypes.h"
#include "Game/VornPlayerController.h"
#include "Game/VornPlayerState.h"
#include "Hud/VornHudParts.h"
#include "Sound/VornSounds.h"

#include <algorithm>

using namespace VornHUD;

namespace
{
// "Promoted to <rank>!", "<n> kill streak: <reward>! Press G to throw" and "<n> kill streak: <reward> ready! ...".
constexpr std::string_view PromotionPrefix = "Promoted to ";
constexpr std::string_view StreakInfix = " kill streak: ";
// Full lifetimes, with the fade out included: a plain notice begins to fade at 3.55 seconds and
// leaves the queue at 4.
constexpr double HeadlineSeconds = 10, PlainSeconds = 4, NoticeFadeOutSeconds = 0.45;

// Growing and settling are part of the shown time and not added to it. The popup has its final
// size after 0.4 seconds, starts to fade at 1.35 and is gone at 1.85.
constexpr double PopupGrowSeconds = 0.25, PopupSettleSeconds = 0.15, PopupShownSeconds = 1.35, PopupFadeSeconds = 0.5;
constexpr FLinearColor PopupColor{1, 0.791298, 0.205079};         // #FFE67D
constexpr FLinearColor BannerGreen{0.155926, 0.577580, 0.102242}; // #6EC85A

// These tests must agree with those in DrawNotice, so that the texts drawn as headlines also get
// the longer time.
bool IsHeadline(std::string_view Text)
{
    return Str::StartsWith(Text, PromotionPrefix) || Str::Contains(Text, StreakInfix);
}

// Gives back the text unchanged if it does not end in the suffix. The result is a view into the
// same text.
std::string_view WithoutSuffix(std::string_view Text, std::string_view Suffix)
{
    return Text.substr(0, Text.size() - (Str::EndsWith(Text, Suffix) ? Suffix.size() : 0));
}

void DrawHeadline(const FVornHudFrame& Frame, std::string_view Title, std::string_view Headline)
{
    const FRect& Band = Frame.Layout.BandB;
    const double Middle = Band.GetCenter().X;
    Frame.Canvas.DrawText(Title, Middle, Band.Y, Caption(Palette::Amber).Spaced(300).Centered().Shadowed());
    Frame.Canvas.DrawTextFit(Capitals(Headline), Middle, Band.Y + 12, Band.Width, 30,
                             Display(56).Centered().Shadowed());
    Frame.Canvas.DrawRect({Middle - 90, Band.Y + 86, 180, 3}, Palette::Amber);
}

void DrawPromotion(const FVornHudFrame& Frame, std::string_view RankName)
{
    DrawHeadline(Frame, "PROMOTED", RankName);
    // The level line needs the player's XP, so it is left out while the frame has no player state.
    if (Frame.State)
        Frame.Canvas.DrawText(Printf("LEVEL %d", VornRank::GetLevelForXp(Frame.State->Xp) + 1),
                              Frame.Layout.BandB.GetCenter().X, Frame.Layout.BandB.Y + 98,
                              Caption().Centered().Shadowed());
}

void DrawKillStreak(const FVornHudFrame& Frame, std::string_view Count, std::string_view Rest)
{
    constexpr FVornTextStyle HintStyle = Caption(Palette::Text).Shadowed();
    constexpr double Gap = 10;
    // The reward ends at the first exclamation mark. Without one, find returns npos and the whole
    // rest is the reward.
    const std::string_view Reward = Rest.substr(0, Rest.find('!'));
    DrawHeadline(Frame, Printf("%s KILL STREAK", Count), WithoutSuffix(Reward, " ready"));

    // Searches only behind the reward, so that a reward such as "Flamethrower" is not taken for
    // something to throw.
    const bool bThrown = Str::Contains(Rest.substr(Reward.size()), "throw");
    // The hint shows the player's own key bindings and not the letter written in the notice. A
    // reward that is not thrown shows its key twice, for the double tap.
    const std::string UseKey = BoundKeyLabel("activate", "F");
    const std::string Keys = bThrown ? BoundKeyLabel("frag", "G") : UseKey + " " + UseKey;
    const char* Hint = bThrown ? "PRESS TO THROW" : "DOUBLE-TAP TO USE";

    const FVornHudCanvas& Canvas = Frame.Canvas;
    const FRect& Band = Frame.Layout.BandB;
    // For a one-letter key the cap is drawn 2 wider than this, into the gap.
    constexpr double MinKeyRoom = 24;
    const double KeyRoom = FMath::Max(Canvas.MeasureText(Keys, Mono(15)) + 10, MinKeyRoom);
    // Centres key and hint as one group. With a key room of 24, a gap of 10 and a hint 150 wide,
    // the group is 184 wide and starts 92 left of the middle.
    const double X = Band.GetCenter().X - (KeyRoom + Gap + Canvas.MeasureText(Hint, HintStyle)) / 2;
    Canvas.DrawKeyCap(Keys, X, Band.Y + 96, EVornKeyCap::Small);
    Canvas.DrawText(Hint, X + KeyRoom + Gap, Band.Y + 101, HintStyle);
}

void DrawNotice(const FVornHudFrame& Frame, std::string_view Text)
{
    const FRect& Band = Frame.Layout.BandB;
    // A promotion is looked for first, then a streak. "Promoted to Captain!" passes on "Captain",
    // and "5 kill streak: ..." is split into "5" and the text behind the infix. Anything else is
    // drawn whole as a plain line.
    if (Str::StartsWith(Text, PromotionPrefix))
        DrawPromotion(Frame, WithoutSuffix(Text.substr(PromotionPrefix.size()), "!"));
    else if (const size_t Infix = Str::Find(Text, StreakInfix); Infix != std::string_view::npos)
        DrawKillStreak(Frame, Text.substr(0, Infix), Text.substr(Infix + StreakInfix.size()));
    else
        Frame.Canvas.DrawTextFit(Capitals(Text), Band.GetCenter().X, Band.Y + 30, Band.Width, 24,
                                 Display(40).Centered().Shadowed());
}

// It bursts from a third of its size to one and a half, and settles.
double GetPopupZoom(double Age)
{
    // Both stages use 1.5 where they meet, so the size does not jump when growing turns into
    // settling.
    if (Age < PopupGrowSeconds)
        return FMath::Lerp(0.33, 1.5, EaseOut(Age, PopupGrowSeconds));
    return FMath::Lerp(1.5, 1.0, EaseOut(Age - PopupGrowSeconds, PopupSettleSeconds));
}
} // namespace

// Moves the received texts into the queue and empties the caller's list, so that no text is taken
// twice.
void FVornNoticeQueue::Take(std::vector<std::string>& Received, double Now)
{
    // Must come before new notices are added. On an empty queue the clock starts now, so the first
    // arrival is shown for its full time.
    if (Notices.empty())
        StartTime = Now;
    // A reminder that the server repeats while the class menu covers the HUD is shown once when it closes.
    const auto IsWaiting = [this](const std::string& Text) {
        // Only notices that have not begun count as waiting. A text that repeats the one on screen
        // is queued again and shown after it.
        return std::ranges::any_of(Notices,
                                   [&](const FNotice& Notice) { return !Notice.bBegun && Notice.Text == Text; });
    };
    for (const std::string& Text : Received)
        if (!Text.empty() && !IsWaiting(Text))
            Notices.push_back({Text, IsHeadline(Text) ? HeadlineSeconds : PlainSeconds});
    Received.clear();
}

void FVornNoticeQueue::DropExpired(const FVornHudFrame& Frame)
{
    // A reminder that waited behind the class menu while he picked one goes as soon as he is in the field, and one that
    // came before he went to the spectators as soon as he is one: he comes back by !back, and no class spawns him.
    const bool bInField = Frame.Character && Frame.State && Frame.State->bAlive;
    const bool bSpectating = Frame.State && Frame.State->Team == EVornTeam::Spectator;
    // A loop, because the reminder can be on screen with a repeat of it right behind. It stops at
    // the first other notice, and reminders further back go when they reach the front.
    while (!Notices.empty() && (bInField || bSpectating) && Notices.front().Text == VornPickClassNotice)
    {
        Notices.pop_front();
        StartTime = Frame.Now;
    }
    // At most one notice expires per call, since the next one starts its time here.
    if (Notices.empty() || Frame.Now - StartTime < Notices.front().Seconds)
        return;
    // The next one has its full time, however long the queue went undrawn.
    Notices.pop_front();
    StartTime = Frame.Now;
}

void FVornNoticeQueue::Draw(const FVornHudFrame& Frame)
{
    Take(Frame.Player.PendingNotices, Frame.Now);
    DropExpired(Frame);
    if (Notices.empty())
        return;

    FNotice& Notice = Notices.front();
    // The sound plays when the promotion is first drawn and not when it arrives, so it fits what
    // is on screen. bBegun keeps it from playing again on later frames. If the rank-up cue cannot
    // be loaded, the general notice sound is used.
    if (!Notice.bBegun && Str::StartsWith(Notice.Text, PromotionPrefix))
        VornSound::Play2D(&Frame.World, VornSound::LoadCue("UI_RankUp") ? "UI_RankUp" : "UI_Notice");
    Notice.bBegun = true;

    const double Age = Frame.Now - StartTime;
    // The three spans add up to Notice.Seconds, so the notice has just faded out when DropExpired
    // removes it. A change to one span has to keep that sum.
    const double Alpha =
        FadeEnvelope(Age, SlideSeconds, Notice.Seconds - SlideSeconds - NoticeFadeOutSeconds, NoticeFadeOutSeconds);
    DrawNotice(Frame.Faded(Alpha, {0, SlideLeft(Age, 10)}), Notice.Text);
}

void VornHUD::DrawAnnouncement(const FVornHudFrame& Frame)
{
    const double Age = Frame.Now - Frame.Match.AnnounceTime;
    // The slide in is followed by 3 seconds at full strength and a fade of 0.6.
    const double Alpha = FadeEnvelope(Age, SlideSeconds, 3, 0.6);
    // In the pause the new-round screen has this band.
    if (Alpha <= 0 || Frame.Match.Phase == EVornRoundPhase::Pause)
        return;
    const FRect& Band = Frame.Layout.BandA;
    const FVornHudCanvas Canvas = Frame.Canvas.Faded(Alpha, {0, SlideLeft(Age, 8)});
    Canvas.DrawTextFit(Capitals(Frame.Match.AnnounceText), Band.GetCenter().X, Band.Y + 14, Band.Width, 28,
                       Display(52).Centered().Shadowed());
}

void VornHUD::DrawServerBanner(const FVornHudFrame& Frame)
{
    constexpr FVornTextStyle LabelStyle = Caption(BannerGreen).Shadowed(), TextStyle = SemiBold(17).Shadowed();
    constexpr double Padding = 16, Gap = 12;
    const AVornGameState& Match = Frame.Match;
    const double Age = Frame.Now - Match.BannerTime;
    // The banner lasts 0.3 + 8 + 0.6 = 8.9 seconds in all.
    const double Alpha = FadeEnvelope(Age, 0.3, 8, 0.6);
    if (Alpha <= 0 || Match.BannerText.empty())
        return;

    const FVornHudCanvas Canvas = Frame.Canvas.Faded(Alpha, {0, SlideLeft(Age, 8)});
    const FRect& Region = Frame.Layout.Banner;
    // Everything in the panel but the text itself. With a label 60 wide it is 32 + 60 + 12 = 104.
    // In a region 600 wide, a text of 300 then gives a panel of 404 with 98 free on either side. A
    // text of 700 gets only 496 and is shrunk to fit, and the panel fills the region.
    const double FixedWidth = 2 * Padding + Canvas.MeasureText(Match.BannerLabel, LabelStyle) + Gap;
    const double TextWidth = FMath::Min(Canvas.MeasureText(Match.BannerText, TextStyle), Region.Width - FixedWidth);
    const FRect Panel = Region.Inset({(Region.Width - FixedWidth - TextWidth) / 2, 0});
    Canvas.DrawRect(Panel, PanelColor);
    Canvas.DrawRect({Panel.X, Panel.Y, 4, Panel.Height}, BannerGreen);
    Canvas.DrawText(Match.BannerLabel, Panel.X + Padding, Panel.Y + 14, LabelStyle);
    Canvas.DrawTextFit(Match.BannerText, Panel.GetRight() - Padding - TextWidth, Panel.Y + 9, TextWidth, 13, TextStyle);
}

void VornHUD::DrawScorePopups(const FVornHudFrame& Frame)
{
    const double Age = Frame.Now - Frame.Player.ScoreGainShowTime;
    // Stays 0 while the popup is fully shown and reaches 1 when it is gone. Halfway, at 1.6
    // seconds, it is 0.5.
    const double Gone = FMath::Clamp((Age - PopupShownSeconds) / PopupFadeSeconds, 0, 1);
    if (Frame.Player.ScoreGainSum == 0 || Gone >= 1)
        return;

    // Whole sizes, so that the animation finds its glyphs in the atlas.
    const double Size = std::round(45 * GetPopupZoom(Age));
    const auto [X, Y] = Frame.Layout.BandC.GetCenter();
    // The offset grows with the size, so the number swells around the band's centre and not
    // downwards. The plus in the format gives gains a sign too. Cubing makes the fade start
    // slowly: halfway through, the opacity is still 1 - 0.125 = 0.875.
    Frame.Canvas.DrawText(Printf("%+d", Frame.Player.ScoreGainSum), X, Y - 0.62 * Size,
                          Display(Size, PopupColor.WithAlpha(1 - Gone * Gone * Gone)).Centered().Shadowed());
}

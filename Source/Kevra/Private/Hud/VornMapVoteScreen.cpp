/*
 * Draws the full-screen vote for the next map as a row of cards, one for an option. DrawMapVote
 * reads the match state and the local player's choice, has MakeCards turn them into plain card
 * values, and then draws the cards from left to right. Nothing is kept between calls, so a new
 * vote shows as soon as the match state holds it. Once a winner is set, the title and badges
 * change and the countdown and key hints are left out.
 */
#include "Hud/VornMatchScreens.h"

#include "Engine/Assets/Texture.h"
#include "Engine/Core/Text.h"
#include "Game/VornGameState.h"
#include "Game/VornPlayerController.h"
#include "Hud/VornHudParts.h"
#include "Ui/VornMapPreview.h"

namespace VornHUD
{
namespace
{
constexpr double Margin = 96;
constexpr double CardTop = 370, CardGap = 22, MaxCardWidth = 338, CardPadding = 16;
// The preview keeps the proportions 338 by 190 when cards get narrower: a card 300 wide has a
// preview about 169 high.
constexpr double PreviewHeightPerWidth = 190.0 / 338;
// Room for the name, the bar and the vote count, so a card of full width is 190 + 118 = 308 high.
constexpr double HeightBelowPreview = 118;

struct FVoteCard
{
    // A view of the option's text in the match state, so a card must not outlive that list.
    // DrawMapVote builds and draws the cards within one call.
    std::string_view Map;
    int32 Number = 0;
    int32 Votes = 0;
    // Part of all votes cast, from 0 to 1. It stays 0 while nobody has voted.
    double Share = 0;
    bool bHighlighted = false;
    bool bOwnVote = false;
    // The last option is to play this map again.
    bool bReplay = false;
};

std::vector<FVoteCard> MakeCards(const AVornGameState& Match, int32 OwnChoice)
{
    // The list of counts can be shorter than the list of options. An option without a count has 0
    // votes.
    const auto VotesFor = [&](int32 Index) {
        return IsValidIndex(Match.VoteCounts, Index) ? Match.VoteCounts[Index] : 0;
    };
    const int32 Count = Num(Match.VoteOptions);
    // A double, so that the share below is not cut to 0 or 1 by integer division.
    double Total = 0;
    int32 Most = 0;
    for (int32 Index = 0; Index < Count; ++Index)
    {
        Total += VotesFor(Index);
        Most = FMath::Max(Most, VotesFor(Index));
    }

    // Before the decision, all cards that tie for the most votes are highlighted, and none while
    // there are no votes. Votes of 3, 1 and 3 give a total of 7, shares of about 0.43, 0.14 and
    // 0.43, and highlights on the first and third. Afterwards only the match with the winner's
    // name counts.
    const bool bDecided = !Match.VoteWinner.empty();
    std::vector<FVoteCard> Cards;
    for (int32 Index = 0; Index < Count; ++Index)
        Cards.push_back({
            .Map = Match.VoteOptions[Index],
            .Number = Index + 1,
            .Votes = VotesFor(Index),
            .Share = Total > 0 ? VotesFor(Index) / Total : 0,
            .bHighlighted = bDecided ? Str::Equals(Match.VoteOptions[Index], Match.VoteWinner)
                                     : Most > 0 && VotesFor(Index) == Most,
            .bOwnVote = !bDecided && Index == OwnChoice,
            .bReplay = Index == Count - 1,
        });
    return Cards;
}

void DrawPreview(const FVornHudCanvas& Canvas, std::string_view Map, const FRect& Area)
{
    const UTexture2D* Picture = VornUI::FindMapPreview(Map);
    if (!Picture)
    {
        // Without a picture, a faint panel with the map's first letter fills the same area, so the
        // layout does not change.
        Canvas.DrawRect(Area, Palette::Text.WithAlpha(0.05));
        Canvas.DrawText(Capitals(Str::Left(Map, 1)), Area.GetCenter().X, Area.GetCenter().Y - 60,
                        Display(110, Palette::Text.WithAlpha(0.12)).Centered());
        return;
    }
    // Crops the picture evenly on two sides instead of stretching it. A square picture in an area
    // of 338 by 190 gives 0.56, so its full width and the middle 56% of its height are kept,
    // starting 22% from the top.
    const double TimesTooWide = Picture->Width * Area.Height / (Picture->Height * Area.Width);
    const FVector2D Kept(FMath::Min(1 / TimesTooWide, 1), FMath::Min(TimesTooWide, 1));
    Canvas.DrawImage(*Picture, Area, {0.85, 0.85, 0.85}, {(1 - Kept.X) / 2, (1 - Kept.Y) / 2, Kept.X, Kept.Y});
}

void DrawBadge(const FVornHudCanvas& Canvas, const FRect& Card, std::string_view Label, FLinearColor Ink,
               FLinearColor Fill)
{
    const FVornTextStyle Style = Display(16, Ink).Spaced(60);
    // The fill is 16 wider than the label and starts 8 before it, which leaves 8 on either side.
    Canvas.DrawRect({Card.X + 12, Card.Y + 12, Canvas.MeasureText(Label, Style) + 16, 25}, Fill);
    Canvas.DrawText(Label, Card.X + 20, Card.Y + 14, Style);
}

void DrawCard(const FVornHudCanvas& Canvas, const FVoteCard& Card, const FRect& Preview, bool bDecided)
{
    const FRect Whole{Preview.X, Preview.Y, Preview.Width, Preview.Height + HeightBelowPreview};
    Canvas.DrawRect(Whole, Palette::Background.WithAlpha(0.9));
    DrawPreview(Canvas, Card.Map, Preview);
    // Both badges use the same corner, so a highlighted replay card shows its standing and not
    // "REPLAY".
    if (Card.bHighlighted)
    {
        DrawBadge(Canvas, Whole, bDecided ? "WINNER" : "LEADING", Palette::Background,
                  bDecided ? Palette::Amber : Palette::Text);
        Canvas.DrawOutline(Whole.Inset(-2), 2, Palette::Text);
    }
    else if (Card.bReplay)
        DrawBadge(Canvas, Whole, "REPLAY", Palette::Text, Palette::Background.WithAlpha(0.85));
    Canvas.DrawKeyCap(std::to_string(Card.Number), Whole.GetRight() - 42, Whole.Y + 12, EVornKeyCap::Large);

    const double Left = Whole.X + CardPadding, Width = Whole.Width - 2 * CardPadding, Y = Preview.GetBottom();
    // Drawn after the preview, because the strip and the label lie on its lower edge.
    if (Card.bOwnVote)
    {
        Canvas.DrawRect({Whole.X, Y - 4, Whole.Width, 4}, Palette::Amber);
        Canvas.DrawText("YOUR VOTE", Left, Y - 24, Caption(Palette::Amber).Shadowed());
    }
    Canvas.DrawTextFit(Capitals(Card.Map), Left, Y + 12, Width, 22, Display(40));
    Canvas.DrawBar({Left, Y + 70, Width, 4}, Card.Share, Palette::Text.WithAlpha(Card.bHighlighted ? 1 : 0.55),
                   Palette::Text.WithAlpha(0.18));
    Canvas.DrawText(Printf("%d %s", Card.Votes, Card.Votes == 1 ? "VOTE" : "VOTES"), Left + Width, Y + 84,
                    Caption().Spaced(120).Right());
}

void DrawCountdown(const FVornHudCanvas& Canvas, double SecondsLeft)
{
    const double Right = Canvas.GetWidth() - Margin;
    Canvas.DrawText(std::to_string(WholeSeconds(SecondsLeft)), Right, 85, Display(110).Right());
    Canvas.DrawText("SECONDS", Right, 226, Caption().Right());
}

void DrawKeyHints(const FVornHudCanvas& Canvas, int32 OptionCount)
{
    // X moves on by the width that each call returns plus a gap, so the row closes up around a
    // label of any length.
    const double KeyY = Canvas.GetHeight() - 90, TextY = KeyY + 6;
    double X = Margin;
    X += Canvas.DrawKeyCap("1", X, KeyY, EVornKeyCap::Large) + 10;
    X += Canvas.DrawText("TO", X, TextY, Caption(Palette::TextFaint)) + 10;
    X += Canvas.DrawKeyCap(std::to_string(OptionCount), X, KeyY, EVornKeyCap::Large) + 12;
    X += Canvas.DrawText("VOTE", X, TextY, Caption()) + 28;
    X += Canvas.DrawKeyCap("FIRE", X, KeyY, EVornKeyCap::Large) + 12;
    Canvas.DrawText("NEXT MAP", X, TextY, Caption());
}
} // namespace

double DrawMapVote(const FVornHudFrame& Frame)
{
    const FVornHudCanvas& Canvas = Frame.Canvas;
    const AVornGameState& Match = Frame.Match;
    const bool bDecided = !Match.VoteWinner.empty();
    const std::string Title = bDecided ? "NEXT MAP: " + Capitals(Match.VoteWinner) : "VOTE FOR THE NEXT MAP";
    Canvas.Cover(Black(0.72));
    Canvas.DrawText("MAP OVER", Margin, Margin, Caption(Palette::Amber));
    Canvas.DrawTextFit(Title, Margin, 116, Canvas.GetWidth() - 372, 44, Display(84));

    const int32 Count = Num(Match.VoteOptions);
    // Cards share the width between the margins, up to their maximum. On a canvas 1920 wide, five
    // cards get (1920 - 192 - 88) / 5 = 328 each, while three would get 561 and are held to 338.
    // The divisor is at least 1 for an empty list.
    const double Width =
        FMath::Min((Canvas.GetWidth() - 2 * Margin - CardGap * (Count - 1)) / FMath::Max(Count, 1), MaxCardWidth);
    FRect Preview{Margin, CardTop, Width, Width * PreviewHeightPerWidth};
    for (const FVoteCard& Card : MakeCards(Match, Frame.Player.VoteChoice))
    {
        DrawCard(Canvas, Card, Preview, bDecided);
        Preview.X += Width + CardGap;
    }

    if (!bDecided)
    {
        DrawCountdown(Canvas, Match.VoteTimeLeft);
        DrawKeyHints(Canvas, Count);
    }
    // Only X changed in the loop, so this holds for an empty list too.
    return Preview.GetBottom() + HeightBelowPreview;
}
} // namespace VornHUD

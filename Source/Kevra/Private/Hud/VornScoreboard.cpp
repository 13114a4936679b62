/*
 * Draws the table of all players in two blocks, hunters above zombies, under the map's name and
 * the state of the match. DrawScoreboard first settles the row height and the zoom from the number
 * of players, then draws everything on a zoomed copy of the frame. FScoreTable keeps a running Y
 * that each part moves down, so the column heads must come first and the teams after them in
 * order.
 */
#include "Hud/VornScoreboard.h"

#include "Backend/VornRank.h"
#include "Engine/Core/Printf.h"
#include "Game/VornGameState.h"
#include "Game/VornPlayerState.h"
#include "Hud/VornHudParts.h"

#include <algorithm>

namespace VornHUD
{
namespace
{
// The title, the column heads, the two team heads and the padding.
constexpr double HeightWithoutRows = 250;
constexpr double MinRowHeight = 24, MaxRowHeight = 40;
constexpr double BottomMargin = 30, Padding = 30;
constexpr FVornTextStyle HeadStyle = Caption(Palette::TextFaint);
constexpr FVornTextStyle BotTagStyle = Mono(13, Palette::TextFaint).Spaced(120);

// Every phase other than the two tested here shows the round clock and the map clock.
std::string DescribeMatch(const AVornGameState& Match, int32 PlayerCount)
{
    if (Match.Phase == EVornRoundPhase::MapOver)
        return Printf("FINAL SCORE · %d PLAYERS", PlayerCount);
    if (Match.Phase == EVornRoundPhase::Waiting)
        return Printf("WAITING FOR PLAYERS · %d / %d", PlayerCount, MinimumPlayers);
    return Printf("%s LEFT · MAP %s · %d PLAYERS", VornUI::FormatClock(Match.RoundTimeLeft),
                  VornUI::FormatClock(Match.MapTimeLeft), PlayerCount);
}

// The table inside the panel, drawn from the top down.
class FScoreTable
{
public:
    // Frame and Canvas are references, so the frame passed in must outlive the table. The first
    // row of text starts 112 below the panel's top, which leaves the space above to the title.
    FScoreTable(const FVornHudFrame& InFrame, const FRect& Panel, double InRowHeight)
        : Frame(InFrame), Canvas(Frame.Canvas), Left(Panel.X + Padding), Width(Panel.Width - 2 * Padding),
          RowHeight(InRowHeight), Y(Panel.Y + 112)
    {
    }

    void DrawColumnHeads()
    {
        Canvas.DrawText("RANK", RankX, Y, HeadStyle);
        Canvas.DrawText("PLAYER", NameX, Y, HeadStyle);
        // The score's head is the widest thing expected in its column, so names must end 12 before
        // it. DrawName needs this value; before this call it is 0.
        NameRight = ScoreRight - Canvas.DrawText("SCORE", ScoreRight, Y, HeadStyle.Right()) - 12;
        Canvas.DrawText("K", KillsRight, Y, HeadStyle.Right());
        Canvas.DrawText("D", DeathsRight, Y, HeadStyle.Right());
        Canvas.DrawText("PING", PingRight, Y, HeadStyle.Right());
        Canvas.DrawRect({Left, Y + 25, Width, Canvas.GetHairline()}, Palette::Hairline);
        Y += 26;
    }

    // Spectators are listed with the hunters, and who is still at the join overlay with the side that he will join.
    void DrawTeam(std::vector<const AVornPlayerState*> Players, bool bZombies)
    {
        // The list is a copy, so what is struck out here is still there for the other team's call.
        // The test has two outcomes, so each player lands in exactly one block.
        std::erase_if(Players, [&](const AVornPlayerState* Player) {
            return (Player->GetListedTeam() == EVornTeam::Zombie) != bZombies;
        });
        // Stable, so players with equal scores keep the order in which they came.
        std::ranges::stable_sort(Players, std::greater(), &AVornPlayerState::VornScore);

        const FVornTextStyle Style = Display(30, Palette::Team(bZombies));
        Canvas.DrawText(bZombies ? "ZOMBIES" : "HUNTERS", RankX, Y + 6, Style);
        Canvas.DrawText(std::to_string(Num(Players)), PingRight, Y + 6, Style.Right());
        Canvas.DrawRect({Left, Y + 42, Width, 2}, Style.Color.WithAlpha(0.5));
        Y += 44;
        for (int32 Index = 0; Index < Num(Players); ++Index, Y += RowHeight)
        {
            DrawRowBackground(Players[Index] == Frame.State, Index % 2 == 1);
            DrawRow(*Players[Index]);
        }
    }

private:
    void DrawRowBackground(bool bOwn, bool bOdd) const
    {
        if (bOwn || bOdd)
            Canvas.DrawRect({Left, Y, Width, RowHeight}, Palette::Text.WithAlpha(bOwn ? 0.11 : 0.1));
        if (!bOwn)
            return;
        // The mark of the player's own row: two bars of 35% of the height each, red over amber,
        // which leaves 15% free above and below.
        Canvas.DrawRect({Left - 6, Y + 0.15 * RowHeight, 6, 0.35 * RowHeight}, Palette::Red);
        Canvas.DrawRect({Left - 6, Y + 0.5 * RowHeight, 6, 0.35 * RowHeight}, Palette::Amber);
    }

    void DrawRow(const AVornPlayerState& Player) const
    {
        // The dead are dimmed only while a round runs. In other phases every row has its full
        // strength.
        const FVornHudCanvas Row =
            Canvas.Faded(!Player.bAlive && Frame.Match.Phase == EVornRoundPhase::Round ? 0.45 : 1);
        const double TextY = GetTextY();
        DrawRank(Row, VornRank::GetLevelForXp(Player.Xp));
        if (Player.Prestige > 0)
            DrawPrestige(Row, Player.Prestige);
        DrawName(Row, Player);
        Row.DrawText(std::to_string(Player.VornScore), ScoreRight, TextY, RowStyle.Right());
        Row.DrawText(std::to_string(Player.Kills), KillsRight, TextY, RowStyle.Right());
        Row.DrawText(std::to_string(Player.Deaths), DeathsRight, TextY, RowStyle.Right());
        Row.DrawText(Player.IsABot() ? "–" : std::to_string(Player.GetPingInMilliseconds()), PingRight, TextY,
                     RowStyle.Colored(Palette::TextSoft).Right());
    }

    void DrawRank(const FVornHudCanvas& Row, int32 Level) const
    {
        // Shrinks with the row but never grows past 28: a row of 24 gives 16, one of 40 gives 28.
        // If no insignia could be drawn, a box with the level's number takes its place.
        const double Size = FMath::Min(RowHeight - 8, 28), Top = CenterInRow(Size);
        if (DrawRankInsignia(Row, Level, {RankX, Top}, Size, 1))
            return;
        Row.DrawOutline({RankX, Top, 30, Size}, Row.GetHairline(), Palette::Text.WithAlpha(0.35));
        Row.DrawText(std::to_string(Level + 1), RankX + 15, CenterInRow(15), Mono(12, Palette::TextSoft).Centered());
    }

    void DrawPrestige(const FVornHudCanvas& Row, int32 Prestige) const
    {
        const double Size = FMath::Min(RowHeight - 10, 24);
        // The icon stops at the highest prestige, so a larger value still finds a picture: 3 asks
        // for prestige_03. The text used when the icon fails shows the value as it is.
        const std::string Icon = Printf("prestige_%02d", FMath::Min(Prestige, VornRank::MaxPrestige));
        if (!DrawIcon(Row, Icon, {PrestigeX, CenterInRow(Size), Size, Size}, Palette::Amber))
            Row.DrawText(Printf("P%d", Prestige), PrestigeX + 12, GetTextY() + 2, Mono(15, Palette::Amber).Centered());
    }

    void DrawName(const FVornHudCanvas& Row, const AVornPlayerState& Player) const
    {
        // The room is set aside before the name is shortened, so a long name cannot push the tag
        // into the score. The 18 are 8 between name and tag and 5 on either side of the text
        // inside it.
        const double TagSpace = Player.IsABot() ? Canvas.MeasureText("BOT", BotTagStyle) + 18 : 0;
        const std::string Name = Row.EllipsizeText(GetBareName(Player), RowStyle, NameRight - NameX - TagSpace);
        const double NameEnd = NameX + Row.DrawText(Name, NameX, GetTextY(), RowStyle);
        if (!Player.IsABot())
            return;
        const FRect Tag{NameEnd + 8, CenterInRow(20), TagSpace - 8, 20};
        Canvas.DrawRect(Tag, Palette::Hairline);
        Canvas.DrawRect(Tag.Inset(Canvas.GetHairline()), Palette::Background.WithAlpha(0.9));
        Canvas.DrawText("BOT", Tag.X + 5, Tag.Y + 1, BotTagStyle);
    }

    double CenterInRow(double Height) const { return Y + (RowHeight - Height) / 2; }
    // Takes a line of text as 1.25 times its size: 19 makes 23.75, which is then centred in the
    // row.
    double GetTextY() const { return CenterInRow(1.25 * RowStyle.Size); }

    const FVornHudFrame& Frame;
    const FVornHudCanvas& Canvas;
    const double Left, Width, RowHeight;
    // These initialisers use Left, Width, RowHeight and one another. Members are set up in the
    // order of their declaration, so none may move above what it reads.
    const FVornTextStyle RowStyle = SemiBold(RowHeight >= 34 ? 19 : 16);
    const double RankX = Left + 14, PrestigeX = Left + 50, NameX = Left + 84;
    const double PingRight = Left + Width - 14, DeathsRight = PingRight - 82, KillsRight = DeathsRight - 62,
                 ScoreRight = KillsRight - 62;
    double NameRight = 0;
    double Y;
};

void DrawTitle(const FVornHudFrame& Frame, const FRect& Panel, int32 PlayerCount)
{
    const double Left = Panel.X + Padding;
    // The name gets at most 45% of the panel; the line beside it starts where the name really
    // ended and gets the rest.
    const double TitleWidth = Frame.Canvas.DrawTextFit(Capitals(Frame.Match.MapName), Left, Panel.Y + 26,
                                                       0.45 * Panel.Width, 36, Display(60));
    const double SubtitleX = Left + TitleWidth + 22;
    Frame.Canvas.DrawTextFit(DescribeMatch(Frame.Match, PlayerCount), SubtitleX, Panel.Y + 60,
                             Panel.GetRight() - Padding - SubtitleX, 12, Caption());
}
} // namespace

double DrawScoreboard(const FVornHudFrame& Frame, const FRect& Area)
{
    const std::vector<const AVornPlayerState*> Players = GetPlayers(Frame.Match);
    // With an area 700 high, 670 are usable and 420 are left for rows. 12 players get 35 each. 20
    // would get 21, are raised to 24 and make a panel of 730, which is then zoomed by 670 / 730.
    // The lower bound on Room keeps the rows' share from going negative, and an empty list divides
    // by 1.
    const double Room = FMath::Max(Area.Height - BottomMargin, HeightWithoutRows);
    const double RowHeight =
        FMath::Clamp((Room - HeightWithoutRows) / FMath::Max(Num(Players), 1), MinRowHeight, MaxRowHeight);
    const FRect Panel{Area.X, Area.Y, Area.Width, Num(Players) * RowHeight + HeightWithoutRows};

    FVornHudFrame Board = Frame;
    const double Zoom = Panel.Height > Area.Height ? Room / Panel.Height : 1;
    // The zoom is anchored at the middle of the top edge, so that edge stays put. All later
    // positions are in unzoomed units, and only the answer has to apply the zoom.
    Board.Canvas = Frame.Canvas.Zoomed(Zoom, {Panel.GetCenter().X, Panel.Y});
    Board.Canvas.DrawRect(Panel, Palette::Background.WithAlpha(0.9));
    Board.Canvas.DrawAccent(Panel);
    DrawTitle(Board, Panel, Num(Players));

    FScoreTable Table(Board, Panel, RowHeight);
    Table.DrawColumnHeads();
    Table.DrawTeam(Players, false);
    Table.DrawTeam(Players, true);
    return Panel.Y + Panel.Height * Zoom;
}

FRect GetCenteredBoardArea(const FVornHudCanvas& Canvas, double Top, double Above)
{
    // Leaves 40 on either side until the board is 1000 wide: a canvas of 900 gives 820, one of
    // 1920 gives 1000 starting at 460.
    const double Width = FMath::Min(Canvas.GetWidth() - 80, 1000);
    return {(Canvas.GetWidth() - Width) / 2, Top, Width, Canvas.GetHeight() - Above - Top};
}
} // namespace VornHUD

/*
 * Lays out the chat and the event list as wrapped lines that slide in, fade and disappear by age.
 * Both lists are rebuilt from their stored messages on every call: messages that have faded out
 * are skipped, AppendLines wraps the others, GetNewest keeps the lines that fit, and DrawLines
 * draws them over a shared backdrop. Chat messages first go through ParseChatLine, which puts tags
 * and the speaker in front. Time comes from the frame's Now, so no state has to be kept here.
 */
#include "Hud/VornMessageLists.h"

#include "Engine/Core/Text.h"
#include "Game/VornGameState.h"
#include "Game/VornPlayerController.h"

#include <span>

namespace VornHUD
{
namespace
{
constexpr double FadeOutSeconds = 1;
constexpr double PrefixGap = 8;
// A name gets at most 40% of the box, and tags and name together at most half, so that the message
// keeps the other half.
constexpr double MaxNameShare = 0.4, MaxIndentShare = 0.5;

struct FListLook
{
    // Includes the slide in but not the fade out. A chat line starts to fade at 10 seconds and is
    // gone at 11.
    double ShownSeconds;
    double Slide;
    double LinePitch;
    FVornTextStyle Style;
};

constexpr FListLook ChatLook{10, -14, 27, FVornTextStyle{EVornFont::Medium, 19}.Shadowed()};
constexpr FListLook EventLook{6, -16, 22,
                              FVornTextStyle{EVornFont::Medium, 16, Palette::Text.WithAlpha(0.85)}.Shadowed()};

// A tag or a name in front of a message.
struct FPrefix
{
    std::string Text;
    FVornTextStyle Style;
    // Lowers a prefix within its line. The tags use it because their caption style differs from
    // the message's; names need none.
    double Drop = 0;
};

struct FMessage
{
    // Only a view: the text behind it must last until AppendLines has wrapped it. An FLine has its
    // own copy.
    std::string_view Text;
    FVornTextStyle Style;
    std::vector<FPrefix> Prefixes;
};

struct FLine
{
    std::string Text;
    FVornTextStyle Style;
    // Width of the message's prefixes. Wrapped lines have it too, so they align under the first
    // line's text and not under the name.
    double Indent = 0;
    double Age = 0;
    // Only the first line of a message has its prefixes.
    bool bFirst = false;
    std::vector<FPrefix> Prefixes;
};

double GetAlpha(const FListLook& Look, double Age)
{
    return FadeEnvelope(Age, SlideSeconds, Look.ShownSeconds - SlideSeconds, FadeOutSeconds);
}

// Counts a gap after the last prefix as well, just as DrawLines advances. The two must agree, or
// the text would run into its prefixes.
double MeasurePrefixes(const FVornHudCanvas& Canvas, const std::vector<FPrefix>& Prefixes)
{
    double Width = 0;
    for (const FPrefix& Prefix : Prefixes)
        Width += Canvas.MeasureText(Prefix.Text, Prefix.Style) + PrefixGap;
    return Width;
}

// A line's kind is its speaker's side: a zombie's name is Green, anyone else's Olive, in public and team chat alike.
void AddSpeaker(const FVornHudCanvas& Canvas, FMessage& Message, std::string_view Name, bool bZombie, double BoxWidth)
{
    const FVornTextStyle Style = SemiBold(19, bZombie ? Palette::Green : Palette::Olive).Shadowed();
    // What the tags already there, the colon and the gap leave of the indent. In a box 400 wide, a
    // tag that takes 50, a colon of 5 and a gap of 8 leave 200 - 63 = 137 for the name, less than
    // its own limit of 160. Tags must therefore be added before the speaker.
    const double RoomInIndent = BoxWidth * MaxIndentShare - MeasurePrefixes(Canvas, Message.Prefixes) -
                                Canvas.MeasureText(":", Style) - PrefixGap;
    const double MaxWidth = FMath::Min(BoxWidth * MaxNameShare, RoomInIndent);
    // The colon is added after the name is cut, so a shortened name still has it.
    Message.Prefixes.push_back({Canvas.EllipsizeText(Name, Style, MaxWidth) + ":", Style});
}

FMessage ParseChatLine(const FVornHudCanvas& Canvas, const FVornChatLine& Line, double BoxWidth)
{
    const FVornChatParts Parts(Line);
    FMessage Message{Parts.Message, ChatLook.Style};
    if (Line.Kind == EVornChatKind::System)
        Message.Style.Color = Palette::TextSoft;
    else if (Line.Kind == EVornChatKind::Server)
        Message.Prefixes.push_back({"SERVER", Caption(Palette::Amber).Shadowed(), 5});
    if (Parts.bTeamOnly)
        Message.Prefixes.push_back({"TEAM", Caption(Palette::TextFaint).Shadowed(), 6});
    if (!Parts.Speaker.empty())
        AddSpeaker(Canvas, Message, Parts.Speaker, Line.Kind == EVornChatKind::Zombie, BoxWidth);
    return Message;
}

void AppendLines(std::vector<FLine>& Lines, const FVornHudCanvas& Canvas, FMessage Message, double Age, double BoxWidth)
{
    const double Indent = MeasurePrefixes(Canvas, Message.Prefixes);
    // An index and not a reference, because adding lines can move the vector's storage.
    const size_t First = Lines.size();
    for (std::string& Text : Canvas.WrapText(Message.Text, Message.Style, BoxWidth - Indent))
        Lines.push_back({std::move(Text), Message.Style, Indent, Age});
    Lines[First].bFirst = true;
    Lines[First].Prefixes = std::move(Message.Prefixes);
}

void DrawLines(const FVornHudCanvas& Canvas, std::span<const FLine> Lines, const FListLook& Look, const FRect& Region,
               double Top)
{
    // The backdrop is as wide as the widest line and as strong as the most visible one, so it does
    // not vanish before the last line does.
    double Widest = 0, Strongest = 0;
    for (const FLine& Line : Lines)
    {
        Widest = FMath::Max(Widest, Line.Indent + Canvas.MeasureText(Line.Text, Line.Style));
        Strongest = FMath::Max(Strongest, GetAlpha(Look, Line.Age));
    }
    const FRect Box{Region.X - 10, Top - 5, FMath::Min(Region.Width, Widest) + 20, Num(Lines) * Look.LinePitch + 10};
    Canvas.DrawRect(Box, PanelColor.Faded(Strongest));

    for (const FLine& Line : Lines)
    {
        // Prefixes and text share this canvas, so that a line fades and slides as one. The
        // backdrop stays in place.
        const FVornHudCanvas Moving = Canvas.Faded(GetAlpha(Look, Line.Age), {SlideLeft(Line.Age, Look.Slide), 0});
        double X = Region.X;
        for (const FPrefix& Prefix : Line.Prefixes)
            X += Moving.DrawText(Prefix.Text, X, Top + Prefix.Drop, Prefix.Style) + PrefixGap;
        Moving.DrawText(Line.Text, Region.X + Line.Indent, Top, Line.Style);
        Top += Look.LinePitch;
    }
}

std::span<const FLine> GetNewest(const std::vector<FLine>& Lines, const FListLook& Look, const FRect& Region)
{
    // A region 200 high has room for 200 / 27, so 7 chat lines. The clamp keeps the count within
    // the list, as last() requires. The result points into Lines, which must outlive it.
    return std::span(Lines).last(FMath::Clamp(FMath::FloorToInt(Region.Height / Look.LinePitch), 0, Num(Lines)));
}
} // namespace

void DrawChat(const FVornHudFrame& Frame, const FRect& Region)
{
    if (Frame.Player.ChatInput)
        return;

    std::vector<FLine> Lines;
    for (const FVornChatLine& Line : Frame.Player.ChatLines)
        if (const double Age = Frame.Now - Line.Time; GetAlpha(ChatLook, Age) > 0)
            AppendLines(Lines, Frame.Canvas, ParseChatLine(Frame.Canvas, Line, Region.Width), Age, Region.Width);

    std::span<const FLine> Shown = GetNewest(Lines, ChatLook, Region);
    // Drops lines at the top whose message began above the region, since they would stand there
    // without a speaker. If A2, A3, B1 and B2 fit, B1 and B2 remain. The newest line is kept in
    // any case.
    while (Shown.size() > 1 && !Shown.front().bFirst)
        Shown = Shown.subspan(1);
    DrawLines(Frame.Canvas, Shown, ChatLook, Region, Region.GetBottom() - Num(Shown) * ChatLook.LinePitch);
}

void DrawEventList(const FVornHudFrame& Frame)
{
    const FRect& Region = Frame.Layout.Events;
    std::vector<FLine> Lines;
    for (const FVornTimedLine& Event : Frame.Match.EventLines)
        if (const double Age = Frame.Now - Event.Time; GetAlpha(EventLook, Age) > 0)
            AppendLines(Lines, Frame.Canvas, {Event.Text, EventLook.Style}, Age, Region.Width);
    // Events start at the region's top edge. They have no prefixes, so a message cut at the top
    // needs no further trimming.
    DrawLines(Frame.Canvas, GetNewest(Lines, EventLook, Region), EventLook, Region, Region.Y);
}
} // namespace VornHUD

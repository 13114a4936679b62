#include "ChatBox/VornChatInput.h"
#include "Game/VornPlayerController.h"
#include "Text/VornColorCodes.h"
#include "Ui/VornUI.h"

// The recent lines above the chat box. The HUD draws none while the box is open.

using namespace VornUI;

namespace
{
constexpr float LineFontSize = 19;
constexpr double EffectOpacity = 0.55;

UI::FTextBuilder MakeChatText(std::string Text, const FFontInfo& TextFont, const FLinearColor& Color)
{
    const auto Block = UI::Text(std::move(Text), TextFont, Color).Shadow({0, 2.4}, {0, 0, 0, EffectOpacity});
    return NeedsHalo(Color) ? Block.Outline(1, HaloColor.WithAlpha(EffectOpacity)) : Block;
}

FWidgetRef MakeSpeaker(std::string_view Name, const FLinearColor& TeamColor)
{
    const std::string Label = std::string(Name) + ":";
    const auto Runs = UI::Row();
    for (const FColorRun& Run : SplitColorRuns(Label, TeamColor))
        Runs.Add(MakeChatText(std::string(Run.Text), Font(EVornFont::SemiBold, LineFontSize), Run.Color));
    return Runs.MarginRight(9.6);
}

FWidgetRef MakeHistoryRow(const FVornChatLine& Line)
{
    const FVornChatParts Parts(Line);
    const auto Row = UI::Row().Margin(0, 2.4);
    if (Line.Kind == EVornChatKind::Server)
        Row.Add(MakeChatText("SERVER", Font(EVornFont::Mono, 12), Palette::Amber).Margin(0, 6, 12, 0));
    if (Parts.bTeamOnly)
        Row.Add(MakeChatText("TEAM", Font(EVornFont::Mono, 11), Palette::TextFaint).Margin(0, 7.2, 9.6, 0));
    if (!Parts.Speaker.empty())
        Row.Add(MakeSpeaker(Parts.Speaker, Palette::Team(Line.Kind == EVornChatKind::Zombie)));

    const FLinearColor Color = Line.Kind == EVornChatKind::System ? Palette::TextSoft : Palette::Text;
    return Row.Add(
        MakeChatText(StripColorCodes(Parts.Message), Font(EVornFont::Medium, LineFontSize), Color).Wrap().Fill());
}
} // namespace

// Over the game the lines stand bare. Opened over the class menu, the box would write them across its list, and the
// list would show through its panels: there the lines stand on a panel, and every panel of the box is opaque.
TAttribute<FLinearColor> SVornChatInput::GetBacking(FLinearColor OverTheGame) const
{
    return [this, OverTheGame] { return bBacked ? Palette::Background : OverTheGame; };
}

void SVornChatInput::RebuildHistory()
{
    constexpr double BackingPadding = 12;
    ShownLines = Owner->ChatLines;
    bBacked = Owner->IsClassMenuOpen();
    HistoryBacking->Padding = bBacked && !ShownLines.empty() ? FMargin(BackingPadding) : FMargin();
    HistoryPanel->ClearChildren();
    for (const FVornChatLine& Line : ShownLines)
        HistoryPanel->AddChild(MakeHistoryRow(Line));
    HistoryScroll->ScrollToEnd();
}

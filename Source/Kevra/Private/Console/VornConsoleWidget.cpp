/*
 * Builds the console panel and keeps its two lists up to date. Construct lays out the widgets and
 * fills both lists once. After that, Tick rebuilds the output when the shared log's count has
 * moved, while the suggestions are rebuilt when the input text changes. The output comes from the
 * log alone, so a newly opened panel shows what was printed before it.
 */
#include "Console/VornConsoleWidget.h"

#include "Console/VornConsoleLog.h"
#include "Engine/Core/Clock.h"
#include "Engine/Widgets/Viewport.h"
#include "Ui/VornCommandRows.h"

using namespace VornUI;

namespace
{
constexpr double SideMargin = 48;
constexpr double OutputHeight = 300;
constexpr double SuggestionWidth = 984;
constexpr FCommandRowSize RowSize{.Height = 36, .UsageWidth = 324};

FWidgetRef MakeTitleRow()
{
    return UI::Row({
        MakeAccentStripe(5, 22).MarginRight(14.4).AlignMiddle(),
        UI::Text("CONSOLE", Font(EVornFont::Display, 26, 40), Palette::Text).AlignMiddle(),
        UI::Spacer(),
        MakeKeyHints({{"TAB", "COMPLETE"}, {"↑↓", "HISTORY"}, {"ENTER", "RUN"}, {"ESC", "CLOSE"}}, 21.6),
    });
}

const FEditableTextBoxStyle& VornConsoleInputStyle()
{
    static const FEditableTextBoxStyle Style{
        .Font = Font(EVornFont::Mono, 18), .TextColor = Palette::Text, .Padding = {0, 4.8}};
    return Style;
}

FLinearColor GetLineColor(EVornConsoleLineKind Kind)
{
    switch (Kind)
    {
    case EVornConsoleLineKind::Echo: return Palette::TextFaint;
    case EVornConsoleLineKind::Error: return Palette::Red;
    default: return Palette::Text;
    }
}

// The commands that the text may become, or else the one whose arguments are being typed.
std::vector<std::string> GetSuggestedNames(const std::string& Text)
{
    std::vector<std::string> Names = VornConsoleComplete(Text);
    const std::optional<FVornConsoleInput> Input = VornConsoleSplitLine(Text);
    // Once a space follows the word nothing completes any more, so the command itself is listed
    // and its usage stays in view while the arguments are typed.
    if (Names.empty() && Input && VornConsoleFindCommand(Input->Command))
        Names.push_back(Input->Command);
    return Names;
}
} // namespace

void SVornConsole::Construct(const FArguments& Arguments)
{
    Owner = Arguments.Owner;
    bDropFirstChar = Arguments.bDropFirstChar;
    // Starts the opening animation, and also the short time in which the opening key's own
    // character may be dropped.
    OpenTime = FPlatformTime::Seconds();

    SetContent(UI::Column({
        UI::Border(Palette::Background.WithAlpha(0.95))
            .Padding(SideMargin, 24, SideMargin, 12)[UI::Column({
                MakeTitleRow().MarginBottom(12),
                UI::ScrollBox().Assign(OutputScroll).Height(OutputHeight)[UI::Column().Assign(OutputList)],
                MakeColorBox(0, 1, Palette::Hairline).MarginTop(12),
                MakeInputRow().MarginTop(7.2),
            })],
        MakeAccentBar(4),
        UI::Column().Assign(SuggestionList).Width(SuggestionWidth).MarginLeft(SideMargin).AlignLeft(),
    }));
    // Both lists use widgets that Assign stores while the content is built, so they can only be
    // filled after it.
    RebuildOutput();
    RebuildSuggestions();
}

FWidgetRef SVornConsole::MakeInputRow()
{
    return UI::Row({
        UI::Text(">", Font(EVornFont::Mono, 18), Palette::Amber).MarginRight(12).AlignMiddle(),
        UI::EditBox(VornConsoleInputStyle())
            .Hint("Type a command, for example sensitivity 5 or connect 1.2.3.4:28960")
            .OnChanged([this](const std::string& Text) { OnInputTextChanged(Text); })
            .OnCommitted([this](const std::string& Text, ETextCommit Cause) { OnInputTextCommitted(Text, Cause); })
            .OnKeyDown([this](const FKeyEvent& Event) { return OnInputKeyDown(Event); })
            .Assign(InputBox)
            .Fill(),
    });
}

void SVornConsole::Tick(float)
{
    PlayOpenAnimation(*this, FPlatformTime::Seconds() - OpenTime, 0);
    // Focus that went elsewhere is taken back on the next tick, but only while the viewport is
    // active.
    if (GetViewport()->IsActive() && !InputBox->HasKeyboardFocus())
        InputBox->TakeKeyboardFocus();
    // The count is compared and not the size, which stays at 200 once the log is full even though
    // its lines change.
    if (ShownPrintedCount != FVornConsoleLog::Get().GetPrintedCount())
        RebuildOutput();
}

void SVornConsole::RebuildOutput()
{
    const FVornConsoleLog& ConsoleLog = FVornConsoleLog::Get();
    // Without this, Tick would find a difference every frame, rebuild the list and scroll it to
    // the end again.
    ShownPrintedCount = ConsoleLog.GetPrintedCount();
    OutputList->ClearChildren();
    if (ConsoleLog.GetOutput().empty())
        OutputList->AddChild(
            UI::Text("Type a command and press Enter. Tab completes, the list below shows what you can type.",
                     Font(EVornFont::Regular, 17), Palette::TextSoft));
    for (const FVornConsoleLine& Line : ConsoleLog.GetOutput())
        OutputList->AddChild(
            UI::Text(Line.Text, Font(EVornFont::Mono, 15), GetLineColor(Line.Kind)).Wrap().Margin(0, 1.2));
    OutputScroll->ScrollToEnd();
}

void SVornConsole::RebuildSuggestions()
{
    // During a Tab cycle the box holds one whole name, and matching against that would shrink the
    // list, so the cycle's own names are used.
    const std::vector<std::string> Names = Cycle.Names.empty() ? GetSuggestedNames(InputBox->GetText()) : Cycle.Names;
    SuggestionList->ClearChildren();
    for (int32 Index = 0; Index < Num(Names); ++Index)
    {
        // The result is not tested for null, so every name must be one that the command table can
        // find. Both sources of names take them from that table or look them up in it first.
        const FVornConsoleCommand& Command = *VornConsoleFindCommand(Names[Index]);
        // Shown is 0 outside a cycle too, so with several matches the first is marked, which is
        // the one that Tab will put in.
        const bool bMarked = Num(Names) > 1 && Index == Cycle.Shown;
        SuggestionList->AddChild(MakeCommandRow(Command.Usage, Command.Help, bMarked, RowSize));
    }
}

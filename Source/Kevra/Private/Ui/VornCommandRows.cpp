/*
 * Builds the rows for a command with its help text and for a line of key hints. Both functions
 * return finished widgets and keep no state, so a change of marking means building the row again.
 */
#include "Ui/VornCommandRows.h"

namespace VornUI
{
FWidgetRef MakeCommandRow(const std::string& Usage, const std::string& Help, bool bMarked, FCommandRowSize Size)
{
    const FWidgetRef Texts = UI::Row({
        UI::Text(Usage, Font(EVornFont::Mono, 15), bMarked ? Palette::Amber : Palette::Text)
            .MinWidth(Size.UsageWidth)
            .MarginRight(19.2)
            .AlignMiddle(),
        UI::Text(Help, Font(EVornFont::Regular, 16), Palette::TextSoft).Wrap().AlignMiddle().Fill(),
    });
    // An unmarked row keeps its bar and tint at zero alpha, so that marking it does not shift the
    // text.
    return UI::Border(SuggestionBackground)[UI::Row({
        MakeColorBox(6, Size.Height, Palette::Amber.WithAlpha(bMarked ? 1 : 0)),
        UI::Border(Palette::Text.WithAlpha(bMarked ? 0.08 : 0)).Padding(12, 0).Clip().Fill()[Texts],
    })];
}

FWidgetRef MakeKeyHints(std::initializer_list<FKeyHint> Hints, double Gap)
{
    const auto Row = UI::Row().Gap(Gap);
    for (const FKeyHint& Hint : Hints)
        Row.Add(UI::Row(
            {MakeKeyCap(Hint.Key, true), MakeText(Hint.Label, 10, Palette::TextFaint).MarginLeft(7.2).AlignMiddle()}));
    return Row;
}
} // namespace VornUI

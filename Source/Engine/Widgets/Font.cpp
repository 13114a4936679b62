/*
 * Guesses text sizes from the character count, and breaks or shortens lines to fit a width. Wrap
 * and Ellipsize measure through the virtual GetWidth, so a derived measurer moves their cuts
 * without overriding them. Cuts are byte offsets that stay on UTF-8 character boundaries.
 */
#include "Engine/Widgets/Font.h"

#include "Engine/Core/Text.h"

#include <algorithm>

namespace
{
constexpr double GuessedAdvanceEms = 0.5;
constexpr double GuessedLineHeightEms = 1.25;

size_t NextCharacter(std::string_view Text, size_t Offset)
{
    // Bytes of the form 10xxxxxx continue a character, so a three-byte one is passed in a single
    // call. Offset must be below the size.
    do
        ++Offset;
    while (Offset < Text.size() && (Text[Offset] & 0xC0) == 0x80);
    return Offset;
}
} // namespace

double FTextMeasurer::GetWidth(std::string_view Line, const FFontInfo& Font) const
{
    // At size 12 an em is 16 pixels, so ten characters take 80, or 96 with a LetterSpacing of 100.
    return Str::Len(Line) * Font.GetEmSize() * (GuessedAdvanceEms + Font.LetterSpacing / 1000.0);
}

double FTextMeasurer::GetLineHeight(const FFontInfo& Font) const
{
    return Font.GetEmSize() * GuessedLineHeightEms;
}

size_t FTextMeasurer::CountFittingBytes(std::string_view Line, const FFontInfo& Font, double MaxWidth) const
{
    std::vector<size_t> Ends;
    for (size_t End = 0; End < Line.size();)
        Ends.push_back(End = NextCharacter(Line, End));

    // The binary search relies on a longer prefix never being narrower.
    const auto FirstTooWide =
        std::ranges::partition_point(Ends, [&](size_t End) { return GetWidth(Line.substr(0, End), Font) <= MaxWidth; });
    return FirstTooWide == Ends.begin() ? 0 : FirstTooWide[-1];
}

std::vector<std::string> FTextMeasurer::Wrap(std::string_view Text, const FFontInfo& Font, double MaxWidth) const
{
    std::vector<std::string> Lines;
    for (const std::string& Paragraph : Str::Split(Text, "\n", false))
    {
        std::string_view Rest = Paragraph;
        while (!Rest.empty() && GetWidth(Rest, Font) > MaxWidth)
        {
            // Takes at least one character even if it is too wide, or the loop would never end.
            const size_t Fitting = std::max(CountFittingBytes(Rest, Font, MaxWidth), NextCharacter(Rest, 0));
            // The search includes the byte just after the fitting part: if "hello" fits from
            // "hello world", the space at 5 is found and the word stays whole.
            const size_t Space = Rest.rfind(' ', Fitting);
            const size_t Cut = Space == Rest.npos || Space == 0 ? Fitting : Space;
            Lines.emplace_back(Rest.substr(0, Cut));
            Rest.remove_prefix(std::min(Rest.find_first_not_of(' ', Cut), Rest.size()));
        }
        // Keeps blank lines, but adds none when only spaces were left after a cut.
        if (!Rest.empty() || Paragraph.empty())
            Lines.emplace_back(Rest);
    }
    if (Lines.empty())
        Lines.emplace_back();
    return Lines;
}

std::string FTextMeasurer::Ellipsize(std::string_view Line, const FFontInfo& Font, double MaxWidth) const
{
    if (GetWidth(Line, Font) <= MaxWidth)
        return std::string(Line);
    const std::string Ellipsis = "…";
    // If not even the ellipsis fits, nothing of the line is kept and the ellipsis stands alone.
    return Str::TrimEnd(Line.substr(0, CountFittingBytes(Line, Font, MaxWidth - GetWidth(Ellipsis, Font)))) + Ellipsis;
}

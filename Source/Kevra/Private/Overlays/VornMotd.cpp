/*
 * Turns a server's raw message of the day into at most twelve plain lines, lays them out in a
 * centred window over a dimmed level, and closes that window on a key press or click. Construct
 * cleans both texts before it builds any widget, so MakeContent handles plain text alone. The
 * window and its closer each stamp their own opening time, one for the animation and one for the
 * input guard.
 */
#include "Overlays/VornMotd.h"

#include "Engine/Core/Text.h"
#include "Text/VornColorCodes.h"
#include "Ui/VornUI.h"

using namespace VornUI;

namespace
{
constexpr int32 MaxLines = 12;
// Until then the player cannot have seen the window, and his keys are meant for the game.
constexpr double InputGuardSeconds = 0.6;
// However long the message, the title and the way out stay on the screen; the message is read from its first line.
constexpr double MaxTextHeight = 700;

FWidgetRef MakeContinueRow()
{
    return UI::Row({
        MakeKeyCap("ANY KEY", true),
        MakeText("or click to continue", 11, Palette::TextFaint).AlignMiddle().MarginLeft(12),
    });
}

FWidgetRef MakeContent(const std::string& ServerName, const std::string& Lines)
{
    const auto Text = UI::Text(Lines, Font(EVornFont::Regular, 21), Palette::Text).Wrap().LineHeight(1.15);
    const std::string Title = ServerName.empty() ? "KEVRA" : ServerName;
    return UI::Column({
        MakeText("Message of the day", 12, Palette::Amber),
        UI::Text(Title, Font(EVornFont::Display, 44, 20), Palette::Text).Wrap().MarginTop(7.2),
        Text.KeepTop().MaxHeight(MaxTextHeight).Clip().MarginTop(21.6),
        MakeContinueRow().MarginTop(31.2),
    });
}
} // namespace

std::string VornUI::NormalizeMotd(std::string_view Motd)
{
    const std::string Plain = StripColorCodes(Str::Replace(Str::Replace(Motd, "\\n", "\n"), "\r", ""));
    std::vector<std::string> Lines = Str::Split(Plain, "\n", false);
    for (std::string& Line : Lines)
        Line = Str::Trim(Line);
    // Blank lines go from the end alone; those between paragraphs stay and count towards the
    // limit. A message of nothing but blank lines ends as an empty string.
    while (!Lines.empty() && Lines.back().empty())
        Lines.pop_back();
    // Without the minimum, a message of three lines would be padded with nine empty ones.
    Lines.resize(FMath::Min(Num(Lines), MaxLines));
    return Str::Join(Lines, "\n");
}

void SVornMotd::Construct(const FArguments& Arguments)
{
    Visibility = EVisibility::HitTestInvisible;
    const FWidgetRef Content = MakeContent(StripColorCodes(Arguments.ServerName), NormalizeMotd(Arguments.Motd));
    const FWidgetRef Window = UI::Column({
        MakeAccentBar(4),
        UI::Border(Palette::Background.WithAlpha(0.96)).Padding(48, 33.6, 48, 31.2)[Content],
    });
    SetContent(UI::Border(Palette::Shade.WithAlpha(0.55))[Window.Width(912).Centered()]);
}

void SVornMotd::Tick(float)
{
    PlayOpenAnimation(*this, FPlatformTime::Seconds() - OpenTime, 10);
}

bool FVornMotdCloser::TryClose() const
{
    // False leaves the event to the game, true spends it: a key after 0.5 seconds passes through,
    // one after 0.7 closes the window.
    if (FPlatformTime::Seconds() - OpenTime < InputGuardSeconds)
        return false;
    Close();
    return true;
}

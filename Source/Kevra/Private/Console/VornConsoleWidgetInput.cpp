/*
 * Handles what the input box reports. Typing ends a running Tab cycle or history walk, while Tab
 * and the arrow keys start or advance one and replace the text. Enter empties the box, remembers
 * the line and runs it through a host made for that one line, and the answers go to the shared
 * log.
 */
#include "Console/VornConsoleLog.h"
#include "Console/VornConsoleWidget.h"
#include "Console/VornPlayerConsoleHost.h"
#include "Engine/Core/Clock.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Text.h"

#include <utility>

// Typing, completing, recalling and running a line.

namespace
{
// What the console's key types on the common layouts.
constexpr std::u32string_view ConsoleKeyCharacters = U"`~§²";
// On other layouts, its character is known by coming this soon after the opening.
constexpr double OpeningCharacterSeconds = 0.4;

std::string WithoutConsoleKeyCharacters(const std::string& Text)
{
    // Works on whole characters, since § and ² take more than one byte in UTF-8.
    std::u32string Characters = Str::ToUtf32(Text);
    std::erase_if(Characters, [](char32_t Character) { return Contains(ConsoleKeyCharacters, Character); });
    return Str::FromUtf32(Characters);
}
} // namespace

void SVornConsole::SetInputText(const std::string& Text)
{
    // Makes OnInputTextChanged ignore a change raised by SetText, which would otherwise reset the
    // cycle or walk that is setting the text.
    bSettingText = true;
    InputBox->SetText(Text);
    bSettingText = false;
    RebuildSuggestions();
}

void SVornConsole::OnInputTextChanged(const std::string& Text)
{
    if (bSettingText)
        return;

    std::string Kept = WithoutConsoleKeyCharacters(Text);
    const bool bJustOpened = FPlatformTime::Seconds() - OpenTime < OpeningCharacterSeconds;
    // The exchange stands first so that the first typed change uses up the flag, whatever the
    // other tests give.
    if (std::exchange(bDropFirstChar, false) && bJustOpened && Str::Len(Kept) == 1)
        Kept.clear();

    Cycle = {};
    Walk = {};
    Kept == Text ? RebuildSuggestions() : SetInputText(Kept);
}

void SVornConsole::OnInputTextCommitted(const std::string& Text, ETextCommit Cause)
{
    if (Cause != ETextCommit::OnEnter)
        return;
    // Must come before SetInputText, which would go on listing the names of a running cycle.
    Cycle = {};
    SetInputText("");
    ExecuteForPlayer(Text);
}

bool SVornConsole::OnInputKeyDown(const FKeyEvent& Event)
{
    switch (Event.Key.GetCode())
    {
    case EKeys::Tab: CompleteCommand(); return true;
    case EKeys::Up: WalkHistory(1); return true;
    case EKeys::Down: WalkHistory(-1); return true;
    default: return false;
    }
}

void SVornConsole::CompleteCommand()
{
    if (!Cycle.Names.empty())
    {
        // With three names, Shown goes 0, 1, 2 and then back to 0.
        Cycle.Shown = (Cycle.Shown + 1) % Num(Cycle.Names);
        return SetInputText(Cycle.Names[Cycle.Shown]);
    }

    const std::vector<std::string> Names = VornConsoleComplete(InputBox->GetText());
    if (Names.empty())
        return;
    Walk = {};
    // A single match needs no cycle, and the space lets the arguments follow at once.
    if (Num(Names) == 1)
        return SetInputText(Names.front() + " ");
    Cycle.Names = Names;
    SetInputText(Names.front());
}

void SVornConsole::WalkHistory(int32 Step)
{
    const std::vector<std::string>& History = FVornConsoleLog::Get().GetHistory();
    if (History.empty())
        return;
    // Saved only while no history line is shown, or a later step would overwrite the player's own
    // text with one.
    if (Walk.Age < 0)
        Walk.SavedText = InputBox->GetText();
    Walk.Age = FMath::Clamp(Walk.Age + Step, -1, Num(History) - 1);
    Cycle = {};
    // The history is oldest first: with 5 lines, Age 0 reads index 4 and Age 4 reads index 0.
    SetInputText(Walk.Age < 0 ? Walk.SavedText : History[Num(History) - 1 - Walk.Age]);
}

void SVornConsole::ExecuteForPlayer(const std::string& Line)
{
    if (Str::Trim(Line).empty())
        return;
    FVornConsoleLog::Get().Remember(Line);
    Walk = {};

    // A line of only slashes gets past the blank test but has no word, so an empty input stands
    // in.
    const std::string Word = VornConsoleSplitLine(Line).value_or(FVornConsoleInput()).Command;
    Log::Info("[console] %s", Str::Left(Word, VornConsoleMaxShownWord));
    FVornPlayerConsoleHost Host(Owner);
    for (const FVornConsoleLine& Printed : VornConsoleExecute(Line, Host))
    {
        FVornConsoleLog::Get().Print(Printed);
        Log::Info("[console]   %s", Printed.Text);
    }
}

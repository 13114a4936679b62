/*
 * Shows the chat box, keeps the keyboard in its input line while it is open, and sends or drops
 * the text when the line is committed. Construct builds the widgets and stores the references that
 * the other methods work with. From then on Tick plays the opening, holds the focus and refreshes
 * the history, until OnTextCommitted has the owning player close the chat. The owner is checked
 * before each use, since the box may be without one.
 */
#include "ChatBox/VornChatInput.h"

#include "Engine/Core/Clock.h"
#include "Engine/Core/Log.h"
#include "Engine/Widgets/Viewport.h"
#include "Engine/World/World.h"
#include "Game/VornPlayerController.h"
#include "Game/VornPlayerState.h"
#include "Ui/VornUI.h"

using namespace VornUI;

namespace
{
constexpr double ScreenMargin = 48;
constexpr double BoxWidth = 744, BoxHeight = 768;
// Kept free under the input line, so that the line stays put while suggestions come and go.
constexpr double SuggestionHeight = 300;
constexpr double OpenSlide = 8;
// The focus may still be settling this long after the opening.
constexpr double FocusGraceSeconds = 0.3;
} // namespace

void SVornChatInput::Construct(const FArguments& Arguments)
{
    Owner = Arguments.Owner;
    bTeam = Arguments.bTeam;
    // Both the opening slide and the focus grace are measured from here.
    OpenTime = FPlatformTime::Seconds();

    // More lines than the history has room for scroll, so that the newest are seen and none runs over the input line.
    const FWidgetRef History =
        UI::ScrollBox().Assign(HistoryScroll)[UI::Border(GetBacking(FLinearColor::Transparent))
                                                  .Assign(HistoryBacking)
                                                  .AlignTop()[UI::Column().Assign(HistoryPanel)]];
    const FWidgetRef Suggestions =
        UI::Border(GetBacking(FLinearColor::Transparent)).AlignTop()[UI::Column().Assign(SuggestionPanel)];
    // The history takes the height that the other rows leave over, so a change to SuggestionHeight
    // moves the input line and resizes the history.
    const FWidgetRef Box = UI::Column({
        History.MarginBottom(14.4).Fill(),
        MakeInputRow(),
        MakeColorBox(0, 2, Palette::Text),
        UI::Box().Height(SuggestionHeight)[Suggestions],
    });
    SetContent(Box.Size(BoxWidth, BoxHeight).Margin(ScreenMargin, 0, 0, ScreenMargin).AlignLeft().AlignBottom());
}

FWidgetRef SVornChatInput::MakeInputRow()
{
    const FWidgetRef Mode = UI::Text(bTeam ? "TEAM" : "SAY", Font(EVornFont::Display, 18, 40), Palette::Background);
    const auto OnChanged = [this](const std::string&) {
        // Each edit goes back to the first suggestion, since an old index could point at another
        // entry or past the end of the new list.
        Selected = 0;
        RefreshSuggestions();
    };
    return UI::Border(GetBacking(Palette::Background.WithAlpha(0.85)))
        .Padding(12, 9.6)[UI::Row({
            UI::Border(GetModeColor()).Padding(10.8, 4.8, 10.8, 3.6).MarginRight(9.6).AlignMiddle()[Mode],
            UI::EditBox({.Font = Font(EVornFont::Medium, 21), .TextColor = Palette::Text})
                .Hint("Type a message, or ! for commands")
                .OnChanged(OnChanged)
                .OnCommitted([this](const std::string& Text, ETextCommit Cause) { OnTextCommitted(Text, Cause); })
                .OnKeyDown([this](const FKeyEvent& Event) { return OnInputKeyDown(Event); })
                .Assign(InputBox)
                .Fill(),
        })];
}

FLinearColor SVornChatInput::GetModeColor() const
{
    const AVornPlayerState* Player = Owner ? Owner->GetVornPlayerState() : nullptr;
    // Without a player state the team colour is that of a side that is not the zombies.
    return bTeam ? Palette::Team(Player && Player->IsZombie()) : Palette::Text;
}

void SVornChatInput::Tick(float)
{
    PlayOpenAnimation(*this, FPlatformTime::Seconds() - OpenTime, OpenSlide);
    // The focus is left alone while a mouse button is down, so a press is not interrupted, and
    // while the viewport is inactive.
    if (GetViewport()->IsActive() && !InputBox->HasKeyboardFocus() && !GetViewport()->IsAnyMouseButtonDown())
        InputBox->TakeKeyboardFocus();
    // A rebuild has to bring ShownLines and bBacked up to date, or it would run again on each
    // tick.
    if (Owner && (Owner->ChatLines != ShownLines || Owner->IsClassMenuOpen() != bBacked))
        RebuildHistory();
}

// A focus lost within 0.3 seconds of the opening, or with the viewport inactive, does not close
// the box. Tick takes the focus back when it can.
void SVornChatInput::OnTextCommitted(const std::string& Text, ETextCommit Cause)
{
    AVornPlayerController* Player = Owner.Get();
    if (!Player)
        return;
    Log::Info("[chat] invoer klaar (%d)", int32(Cause));

    if (Cause == ETextCommit::OnEnter)
        Player->Say(Text, bTeam);
    // Enter reaches this too, so it sends and then closes, while other causes close without
    // sending.
    if (Cause != ETextCommit::OnUserMovedFocus)
        return Player->CloseChat();

    // Closing moves the focus, so it waits until this move is over.
    if (GetViewport()->IsActive() && FPlatformTime::Seconds() - OpenTime > FocusGraceSeconds)
        Player->GetWorldTimerManager().SetTimer(Player, 0, [Player] { Player->CloseChat(); });
}

/*
 * Creates each screen when it is asked for, keeps it in a shared pointer on the player controller
 * and lays it in the viewport at a fixed depth. That pointer is also the open state: Show fills
 * it, Hide empties it, and the other functions test it before they use the screen. The class has
 * no fields of its own, so everything that must outlast a call lives on the player.
 */
#include "Client/VornPlayerScreens.h"

#include "ChatBox/VornChatInput.h"
#include "Client/VornConsoleKeys.h"
#include "Console/VornConsoleWidget.h"
#include "Engine/Widgets/Viewport.h"
#include "Game/VornPlayerController.h"
#include "Menu/VornMenu.h"
#include "Overlays/VornClassMenu.h"
#include "Overlays/VornJoinOverlay.h"
#include "Overlays/VornMotd.h"
#include "Overlays/VornQuickMenu.h"

#include <utility>

namespace
{
// Which screen lies over which.
enum EZOrder : int32
{
    ChatZ = 50,
    QuickMenuZ = 80,
    // The number above this one is left free: a chat box opened over the class menu takes 91,
    // still below the join overlay at 92.
    ClassMenuZ = 90,
    JoinOverlayZ = 92,
    MotdZ = 95,
    MenuZ = 100,
    ConsoleZ = 200
};

// TWidget is deduced from Overlay alone, which lets the callers pass the arguments as a plain
// brace list. Overlay should be empty on entry: it is overwritten here without taking an earlier
// widget out of the viewport.
template <typename TWidget>
void Show(AVornPlayerController& Player, std::shared_ptr<TWidget>& Overlay, int32 ZOrder,
          const typename TWidget::FArguments& Arguments)
{
    Overlay = SNew<TWidget>(Arguments);
    Player.GetViewport()->AddViewportWidgetContent(Overlay, ZOrder);
}

template <typename TWidget>
bool Hide(AVornPlayerController& Player, std::shared_ptr<TWidget>& Overlay)
{
    if (!Overlay)
        return false;
    // The pointer is emptied before the viewport is called, so code that runs during the removal
    // already sees the screen as closed. The returned copy keeps the widget alive until the call
    // is over.
    Player.GetViewport()->RemoveViewportWidgetContent(std::exchange(Overlay, nullptr));
    return true;
}
} // namespace

void FVornPlayerScreens::Begin(AVornPlayerController& Player)
{
    Player.ConsoleKeys = std::make_shared<FVornConsoleKeys>(Player);
    Player.GetViewport()->RegisterInputPreProcessor(Player.ConsoleKeys);
}

void FVornPlayerScreens::OpenChat(AVornPlayerController& Player, bool bTeam)
{
    // Opened over the class menu, it lies over it: the line that is typed must be seen.
    Show(Player, Player.ChatInput, Player.ClassMenu ? ClassMenuZ + 1 : ChatZ, {&Player, bTeam});
}

void FVornPlayerScreens::OpenQuickMenu(AVornPlayerController& Player)
{
    Show(Player, Player.QuickMenu, QuickMenuZ, {&Player});
    // Drawn, but not hit by the mouse.
    Player.QuickMenu->Visibility = EVisibility::HitTestInvisible;
}

void FVornPlayerScreens::OpenClassMenu(AVornPlayerController& Player, float AutoCloseSeconds)
{
    Show(Player, Player.ClassMenu, ClassMenuZ, {&Player, AutoCloseSeconds});
}

void FVornPlayerScreens::HoldClassMenu(AVornPlayerController& Player)
{
    if (Player.ClassMenu)
        Player.ClassMenu->StopCountdown();
}

void FVornPlayerScreens::OpenJoinOverlay(AVornPlayerController& Player, const std::string& ServerName,
                                         const std::string& Motd)
{
    Show(Player, Player.JoinOverlay, JoinOverlayZ, {&Player, ServerName, Motd});
    // It would shine through the match box of the menu.
    Player.JoinOverlay->Visibility = [&Player] { return Player.Menu ? EVisibility::Hidden : EVisibility::Visible; };
}

bool FVornPlayerScreens::OpenMotd(AVornPlayerController& Player, const std::string& ServerName, const std::string& Text)
{
    // Tested before anything is closed: a text with nothing left after normalizing returns false
    // and leaves a message that is already open in place.
    if (VornUI::NormalizeMotd(Text).empty())
        return false;
    // Show would overwrite the pointer to a message that is still open, so that one goes first.
    Player.CloseMotd();
    Show(Player, Player.MotdWindow, MotdZ, {ServerName, Text});
    Player.MotdCloser = std::make_shared<FVornMotdCloser>([&Player] { Player.CloseMotd(); });
    Player.GetViewport()->RegisterInputPreProcessor(Player.MotdCloser);
    return true;
}

void FVornPlayerScreens::OpenMenu(AVornPlayerController& Player, bool bFrontEnd)
{
    Show(Player, Player.Menu, MenuZ, {&Player, bFrontEnd});
}

void FVornPlayerScreens::OpenConsole(AVornPlayerController& Player, bool bDropFirstChar)
{
    Show(Player, Player.Console, ConsoleZ, {&Player, bDropFirstChar});
}

// Returns true if the screen was open, so a second call for the same screen returns false and
// changes nothing.
bool FVornPlayerScreens::Close(AVornPlayerController& Player, EVornScreen Screen)
{
    switch (Screen)
    {
    case EVornScreen::Chat: return Hide(Player, Player.ChatInput);
    case EVornScreen::QuickMenu: return Hide(Player, Player.QuickMenu);
    case EVornScreen::ClassMenu: return Hide(Player, Player.ClassMenu);
    case EVornScreen::JoinOverlay: return Hide(Player, Player.JoinOverlay);
    case EVornScreen::Motd: return Hide(Player, Player.MotdWindow);
    case EVornScreen::Menu: return Hide(Player, Player.Menu);
    case EVornScreen::Console: return Hide(Player, Player.Console);
    }
    return false;
}

// The quick menu and the message of the day leave the input with the game. A chat box is opened over the class menu,
// never under it, so while it is open it has the keys.
std::shared_ptr<SWidget> FVornPlayerScreens::GetTopInputOverlay(const AVornPlayerController& Player) const
{
    // Listed from the highest depth to the lowest, so the first one that is open wins; a change to
    // EZOrder may need the same change here. The console and the chat box hand out their input
    // box, the others the whole screen. With the menu open over a chat box, the menu is returned.
    const std::shared_ptr<SWidget> FromTop[] = {
        Player.Console ? Player.Console->GetInputBox() : nullptr, Player.Menu, Player.JoinOverlay,
        Player.ChatInput ? Player.ChatInput->GetInputBox() : nullptr, Player.ClassMenu};
    for (const std::shared_ptr<SWidget>& Overlay : FromTop)
        if (Overlay)
            return Overlay;
    return nullptr;
}

void FVornPlayerScreens::HandleQuickMenuKey(AVornPlayerController& Player, FKey Key)
{
    // The menu may close itself over this key.
    if (const std::shared_ptr<SVornQuickMenu> Open = Player.QuickMenu)
        Open->HandleKey(Key);
}

void FVornPlayerScreens::RefreshPlayerName(AVornPlayerController& Player)
{
    if (Player.Menu)
        Player.Menu->RefreshPlayerName();
}

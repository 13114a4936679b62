/*
 * Opens and closes the overlays through the IVornPlayerScreens object and settles who gets the
 * keys and the mouse. An opener checks what is already open and shows its screen; if that changes
 * the input mode, UpdateInputMode works it out afresh from the topmost overlay. Most closers go on
 * only if HideScreen reports success, and then hand the input back. The class menu has a gate of
 * its own, with one flag for a menu that must stay until he spawns and one for a menu that has to
 * wait.
 */
#include "Engine/Core/CommandLine.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Text.h"
#include "Engine/Widgets/Viewport.h"
#include "Game/VornCharacter.h"
#include "Game/VornClientParts.h"
#include "Game/VornGameState.h"
#include "Game/VornPlayerController.h"
#include "Game/VornPlayerScreens.h"
#include "Game/VornPlayerState.h"
#include "Game/VornSceneHooks.h"
#include "Settings/VornPlayerSettings.h"
#include "Sound/VornSounds.h"

#include <utility>

// Which overlay may open over which, and who then has the keys and the mouse.

namespace
{
constexpr double MotdSeconds = 30;
} // namespace

IVornPlayerScreens* AVornPlayerController::GetScreens()
{
    // Can be null, so callers check before they use it.
    return FVornClientParts::Get().Screens;
}

bool AVornPlayerController::HideScreen(EVornScreen Screen)
{
    IVornPlayerScreens* Screens = GetScreens();
    return Screens && Screens->Close(*this, Screen);
}

std::shared_ptr<SWidget> AVornPlayerController::GetTopInputOverlay() const
{
    const IVornPlayerScreens* Screens = GetScreens();
    return Screens ? Screens->GetTopInputOverlay(*this) : nullptr;
}

void AVornPlayerController::UpdateInputMode()
{
    if (const std::shared_ptr<SWidget> Top = GetTopInputOverlay())
        GetViewport()->SetInputModeUIOnly(Top);
    else
        GetViewport()->SetInputModeGameOnly();
    // Chat and the console on their own show no cursor.
    GetViewport()->SetCursorVisible(Menu || JoinOverlay || ClassMenu);
}

void AVornPlayerController::GiveInputBack()
{
    UpdateInputMode();
    ResetIgnoreInputFlags();
}

void AVornPlayerController::RepairOverlayInput()
{
    // A class menu or join overlay without a cursor has lost the input mode set for it; with
    // another overlay on top the mode is left alone.
    if ((!ClassMenu && !JoinOverlay) || GetViewport()->IsCursorVisible() || Menu || Console || ChatInput)
        return;
    Log::Warning("[class] %s zonder UI-invoer: hersteld", ClassMenu ? "klassemenu" : "join-overlay");
    UpdateInputMode();
}

void AVornPlayerController::OpenChat(bool bTeam)
{
    IVornPlayerScreens* Screens = GetScreens();
    // Over the class menu it takes the keyboard until it is sent or closed; the menu then has it back.
    if (!IsLocalController() || !Screens || ChatInput || Menu || IsFrontEnd())
        return;
    CloseQuickMenu(false);
    Screens->OpenChat(*this, bTeam);
    Log::Info("[chat] geopend");
    UpdateInputMode();
    BlockInput();
}

void AVornPlayerController::CloseChat()
{
    if (HideScreen(EVornScreen::Chat))
        GiveInputBack();
}

void AVornPlayerController::OpenQuickMenu()
{
    const AVornPlayerState* Player = GetVornPlayerState();
    IVornPlayerScreens* Screens = GetScreens();
    if (!IsLocalController() || !Screens || QuickMenu || Menu || ClassMenu || ChatInput || IsFrontEnd() || !Player ||
        !Player->bAlive)
        return;
    // The player keeps moving and looking in this menu, so the input mode stays as it is and the
    // keys come from the added context.
    Screens->OpenQuickMenu(*this);
    SetQuickMenuContext(true);
    VornSound::PlayUi("UI_Click");
}

void AVornPlayerController::CloseQuickMenu(bool bPlaySound)
{
    if (!HideScreen(EVornScreen::QuickMenu))
        return;
    SetQuickMenuContext(false);
    if (bPlaySound)
        VornSound::PlayUi("UI_Back");
}

void AVornPlayerController::ToggleQuickMenu()
{
    QuickMenu ? CloseQuickMenu(true) : OpenQuickMenu();
}

void AVornPlayerController::OpenClassMenu(float AutoCloseSeconds)
{
    const AVornGameState* Match = GetVornGameState();
    IVornPlayerScreens* Screens = GetScreens();
    // An open chat box keeps the keyboard, and its line, until it is sent or closed. Under the join overlay the
    // menu's cards would show through the overlay's panel: it waits for the join.
    if (!IsLocalController() || !Screens || ClassMenu || ChatInput || Menu || Console || JoinOverlay || IsFrontEnd() ||
        (Match && Match->Phase == EVornRoundPhase::MapOver))
        return;
    CloseQuickMenu(false);
    Screens->OpenClassMenu(*this, AutoCloseSeconds);
    UpdateInputMode();
    BlockInput();
    Log::Info("[class] klassemenu geopend, autoclose %.0f s", AutoCloseSeconds);
}

void AVornPlayerController::CloseClassMenu()
{
    if (!HideScreen(EVornScreen::ClassMenu))
        return;
    bClassMenuRequired = false;
    GiveInputBack();
}

bool AVornPlayerController::IsInField() const
{
    return GetVornCharacter() && !IsSpectating();
}

void AVornPlayerController::ClientOpenClassMenu_Implementation(float AutoCloseSeconds)
{
    if (!IsLocalController() || IsFrontEnd())
        return;
    if (const auto& OnRequested = FVornSceneHooks::Get().OnClassMenuRequested)
        OnRequested(*this);
    // This may be refused, for one because chat is open, so ClassMenu is looked at again below.
    OpenClassMenu(AutoCloseSeconds);
    // With a countdown, or with the player already in the field, the menu is optional.
    if (AutoCloseSeconds > 0 || IsInField())
        return;

    // He cannot play before he has chosen: a menu that was counting down, opened at a spawn in the pause, now stays.
    (ClassMenu ? bClassMenuRequired : bClassMenuDeferred) = true;
    // Covers the menu just opened as well as one that was already open with a countdown.
    if (IVornPlayerScreens* Screens = GetScreens(); ClassMenu && Screens)
        Screens->HoldClassMenu(*this);
    if (!ClassMenu)
        Log::Info(JoinOverlay ? "[classgate] klassemenu uitgesteld (join-overlay open)"
                              : "[classgate] klassemenu uitgesteld (chat, menu of console open)");
}

// Brings the class menu in line with the match. Suppose the menu was asked for while chat was
// open: the deferred flag waits through each call until chat closes, then the menu opens and
// becomes required. A spawn cancels the wait and closes a required menu, while the end of the map
// closes the menu whether it was required or not.
void AVornPlayerController::UpdateClassMenuGate()
{
    if (bClassMenuRequired && IsInField())
    {
        Log::Info("[classgate] gespawnd: klassemenu dicht");
        CloseClassMenu();
    }
    if (const AVornGameState* Match = GetVornGameState(); Match && Match->Phase == EVornRoundPhase::MapOver)
    {
        if (ClassMenu)
            Log::Info("[class] mapstemming: klassemenu dicht");
        return CloseClassMenu();
    }

    if (IsInField())
        bClassMenuDeferred = false;
    // A menu that is open already does not wait for the others; it just becomes required.
    if (!bClassMenuDeferred || (!ClassMenu && (ChatInput || Menu || Console || JoinOverlay)))
        return;
    bClassMenuDeferred = false;
    if (!ClassMenu)
        Log::Info("[classgate] uitgesteld klassemenu alsnog open");
    OpenClassMenu(0);
    // Read back from the menu, since the opening may have been refused.
    bClassMenuRequired = IsClassMenuOpen();
}

void AVornPlayerController::ClientShowJoinOverlay_Implementation(const std::string& ServerName, const std::string& Motd)
{
    if (!IsLocalController() || IsFrontEnd() || JoinOverlay)
        return;
    if (CommandLine::HasSwitch<"VornTestJoin">() || CommandLine::GetValue<"VornTestPickClass">())
    {
        Log::Info("[join] test: meteen meedoen");
        return ServerJoinField();
    }
    IVornPlayerScreens* Screens = GetScreens();
    if (!Screens)
        return;
    // The others close first, as closing them sets the input mode again; the overlay then has the
    // last word.
    CloseChat();
    CloseQuickMenu(false);
    CloseClassMenu();
    CloseMotd();
    Screens->OpenJoinOverlay(*this, ServerName, Motd);
    UpdateInputMode();
    Log::Info("[join] overlay getoond");
}

void AVornPlayerController::JoinFromOverlay()
{
    // A second call finds no overlay and sends no second request.
    if (!HideScreen(EVornScreen::JoinOverlay))
        return;
    UpdateInputMode();
    Log::Info("[join] meedoen");
    ServerJoinField();
}

void AVornPlayerController::ClientShowMotd_Implementation(const std::string& ServerName, const std::string& Text)
{
    IVornPlayerScreens* Screens = GetScreens();
    if (!IsLocalController() || !Screens || !Screens->OpenMotd(*this, ServerName, Text))
        return;
    GetWorldTimerManager().SetTimer(MotdTimer, this, MotdSeconds, [this] { CloseMotd(); });
    Log::Info("[motd] getoond (%d tekens)", Str::Len(Text));
}

// The viewport walks a copy of its pre-processors, so the closer may be let go from inside its own key handler.
void AVornPlayerController::CloseMotd()
{
    HideScreen(EVornScreen::Motd);
    GetWorldTimerManager().ClearTimer(MotdTimer);
    // MotdCloser is emptied before the viewport lets it go, so a second close does not unregister
    // it again.
    if (MotdCloser)
        GetViewport()->UnregisterInputPreProcessor(std::exchange(MotdCloser, nullptr));
}

void AVornPlayerController::OpenMenu(bool bFrontEnd)
{
    IVornPlayerScreens* Screens = GetScreens();
    if (!IsLocalController() || !Screens || Menu)
        return;
    Log::Info("[menu] %s menu opened", bFrontEnd ? "main" : "match");
    Screens->OpenMenu(*this, bFrontEnd);
    UpdateInputMode();
    BlockInput();
}

void AVornPlayerController::CloseMenu()
{
    // In the front end the menu stays open, since there is no match behind it.
    if (IsFrontEnd() || !HideScreen(EVornScreen::Menu))
        return;
    FVornPlayerSettings::Get().Save();
    VornSound::PlayUi("UI_Back");
    GiveInputBack();
}

void AVornPlayerController::OpenConsole(bool bDropFirstChar)
{
    IVornPlayerScreens* Screens = GetScreens();
    if (!IsLocalController() || !Screens || Console)
        return;
    CloseChat();
    CloseQuickMenu(false);
    CloseClassMenu();
    Screens->OpenConsole(*this, bDropFirstChar);
    UpdateInputMode();
    // An open menu has blocked the input already, and a second block would be counted on top.
    if (!Menu)
        BlockInput();
    Log::Info("[console] geopend");
}

void AVornPlayerController::CloseConsole()
{
    // With the menu still open behind it, giving the input back would also lift the block that the
    // menu set.
    if (HideScreen(EVornScreen::Console))
        Menu ? UpdateInputMode() : GiveInputBack();
}

#include "ChatBox/VornChatInput.h"
#include "Console/VornConsoleWidget.h"
#include "Engine/Core/CommandLine.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Text.h"
#include "Engine/Widgets/Viewport.h"
#include "Game/VornCharacter.h"
#include "Game/VornGameState.h"
#include "Game/VornPlayerController.h"
#include "Game/VornPlayerState.h"
#include "Game/VornSceneHooks.h"
#include "Menu/VornMenu.h"
#include "Overlays/VornClassMenu.h"
#include "Overlays/VornJoinOverlay.h"
#include "Overlays/VornMotd.h"
#include "Overlays/VornQuickMenu.h"
#include "Settings/VornPlayerSettings.h"
#include "Sound/VornSounds.h"

#include <utility>

// Which overlay may open over which, and who then has the keys and the mouse.

namespace
{
enum EZOrder : int32
{
    ChatZ = 50,
    QuickMenuZ = 80,
    ClassMenuZ = 90,
    JoinOverlayZ = 92,
    MotdZ = 95,
    MenuZ = 100,
    ConsoleZ = 200
};

constexpr double MotdSeconds = 30;
} // namespace

template <typename TWidget>
void AVornPlayerController::ShowOverlay(std::shared_ptr<TWidget>& Overlay, int32 ZOrder,
                                        const typename TWidget::FArguments& Arguments)
{
    Overlay = SNew<TWidget>(Arguments);
    GetViewport()->AddViewportWidgetContent(Overlay, ZOrder);
}

template <typename TWidget>
bool AVornPlayerController::HideOverlay(std::shared_ptr<TWidget>& Overlay)
{
    if (!Overlay)
        return false;
    GetViewport()->RemoveViewportWidgetContent(std::exchange(Overlay, nullptr));
    return true;
}

// The quick menu and the message of the day leave the input with the game.
std::shared_ptr<SWidget> AVornPlayerController::GetTopInputOverlay() const
{
    const std::shared_ptr<SWidget> FromTop[] = {Console ? Console->GetInputBox() : nullptr, Menu, JoinOverlay,
                                                ClassMenu, ChatInput ? ChatInput->GetInputBox() : nullptr};
    for (const std::shared_ptr<SWidget>& Overlay : FromTop)
        if (Overlay)
            return Overlay;
    return nullptr;
}

void AVornPlayerController::UpdateInputMode()
{
    if (const std::shared_ptr<SWidget> Top = GetTopInputOverlay())
        GetViewport()->SetInputModeUIOnly(Top);
    else
        GetViewport()->SetInputModeGameOnly();
    GetViewport()->SetCursorVisible(Menu || JoinOverlay || ClassMenu);
}

void AVornPlayerController::GiveInputBack()
{
    UpdateInputMode();
    ResetIgnoreInputFlags();
}

void AVornPlayerController::RepairOverlayInput()
{
    if ((!ClassMenu && !JoinOverlay) || GetViewport()->IsCursorVisible() || Menu || Console || ChatInput)
        return;
    Log::Warning("[class] %s zonder UI-invoer: hersteld", ClassMenu ? "klassemenu" : "join-overlay");
    UpdateInputMode();
}

void AVornPlayerController::OpenChat(bool bTeam)
{
    if (!IsLocalController() || ChatInput || Menu || IsFrontEnd())
        return;
    CloseQuickMenu(false);
    ShowOverlay(ChatInput, ChatZ, {this, bTeam});
    Log::Info("[chat] geopend");
    UpdateInputMode();
    BlockInput();
}

void AVornPlayerController::CloseChat()
{
    if (HideOverlay(ChatInput))
        GiveInputBack();
}

void AVornPlayerController::OpenQuickMenu()
{
    const AVornPlayerState* Player = GetVornPlayerState();
    if (!IsLocalController() || QuickMenu || Menu || ClassMenu || ChatInput || IsFrontEnd() || !Player ||
        !Player->bAlive)
        return;
    ShowOverlay(QuickMenu, QuickMenuZ, {this});
    QuickMenu->Visibility = EVisibility::HitTestInvisible;
    SetQuickMenuContext(true);
    VornSound::PlayUi("UI_Click");
}

void AVornPlayerController::CloseQuickMenu(bool bPlaySound)
{
    if (!HideOverlay(QuickMenu))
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
    if (!IsLocalController() || ClassMenu || Menu || Console || IsFrontEnd() ||
        (Match && Match->Phase == EVornRoundPhase::MapOver))
        return;
    CloseChat();
    CloseQuickMenu(false);
    ShowOverlay(ClassMenu, ClassMenuZ, {this, AutoCloseSeconds});
    UpdateInputMode();
    BlockInput();
    Log::Info("[class] klassemenu geopend, autoclose %.0f s", AutoCloseSeconds);
}

void AVornPlayerController::CloseClassMenu()
{
    if (!HideOverlay(ClassMenu))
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
    if (!ChatInput)
        OpenClassMenu(AutoCloseSeconds);
    if (AutoCloseSeconds > 0 || IsInField())
        return;

    // He cannot play before he has chosen.
    (ClassMenu ? bClassMenuRequired : bClassMenuDeferred) = true;
    if (!ClassMenu)
        Log::Info("[classgate] klassemenu uitgesteld (chat, menu of console open)");
}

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
    if (!bClassMenuDeferred || (!ClassMenu && (ChatInput || Menu || Console)))
        return;
    bClassMenuDeferred = false;
    if (!ClassMenu)
        Log::Info("[classgate] uitgesteld klassemenu alsnog open");
    OpenClassMenu(0);
    bClassMenuRequired = IsClassMenuOpen();
}

void AVornPlayerController::ClientShowJoinOverlay_Implementation(const std::string& ServerName, const std::string& Motd)
{
    if (!IsLocalController() || IsFrontEnd() || JoinOverlay)
        return;
    if (CommandLine::HasSwitch("VornTestJoin") || CommandLine::GetValue("VornTestPickClass"))
    {
        Log::Info("[join] test: meteen meedoen");
        return ServerJoinField();
    }
    CloseChat();
    CloseQuickMenu(false);
    CloseClassMenu();
    CloseMotd();
    ShowOverlay(JoinOverlay, JoinOverlayZ, {this, ServerName, Motd});
    // It would shine through the match box of the menu.
    JoinOverlay->Visibility = [this] { return Menu ? EVisibility::Hidden : EVisibility::Visible; };
    UpdateInputMode();
    Log::Info("[join] overlay getoond");
}

void AVornPlayerController::JoinFromOverlay()
{
    if (!HideOverlay(JoinOverlay))
        return;
    UpdateInputMode();
    Log::Info("[join] meedoen");
    ServerJoinField();
}

void AVornPlayerController::ClientShowMotd_Implementation(const std::string& ServerName, const std::string& Text)
{
    if (!IsLocalController() || VornUI::NormalizeMotd(Text).empty())
        return;
    CloseMotd();
    ShowOverlay(MotdWindow, MotdZ, {ServerName, Text});
    MotdCloser = std::make_shared<FVornMotdCloser>([this] { CloseMotd(); });
    GetViewport()->RegisterInputPreProcessor(MotdCloser);
    GetWorldTimerManager().SetTimer(MotdTimer, this, MotdSeconds, [this] { CloseMotd(); });
    Log::Info("[motd] getoond (%d tekens)", Str::Len(Text));
}

void AVornPlayerController::CloseMotd()
{
    if (!HideOverlay(MotdWindow))
        return;
    GetWorldTimerManager().ClearTimer(MotdTimer);
    GetViewport()->UnregisterInputPreProcessor(std::exchange(MotdCloser, nullptr));
}

void AVornPlayerController::OpenMenu(bool bFrontEnd)
{
    if (!IsLocalController() || Menu)
        return;
    Log::Info("[menu] %s menu opened", bFrontEnd ? "main" : "match");
    ShowOverlay(Menu, MenuZ, {this, bFrontEnd});
    UpdateInputMode();
    BlockInput();
}

void AVornPlayerController::CloseMenu()
{
    if (IsFrontEnd() || !HideOverlay(Menu))
        return;
    FVornPlayerSettings::Get().Save();
    VornSound::PlayUi("UI_Back");
    GiveInputBack();
}

void AVornPlayerController::OpenConsole(bool bDropFirstChar)
{
    if (!IsLocalController() || Console)
        return;
    CloseChat();
    CloseQuickMenu(false);
    CloseClassMenu();
    ShowOverlay(Console, ConsoleZ, {this, bDropFirstChar});
    UpdateInputMode();
    if (!Menu)
        BlockInput();
    Log::Info("[console] geopend");
}

void AVornPlayerController::CloseConsole()
{
    if (HideOverlay(Console))
        Menu ? UpdateInputMode() : GiveInputBack();
}

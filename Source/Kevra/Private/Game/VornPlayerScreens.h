#pragma once

#include "Engine/Core/Types.h"
#include "Engine/Input/Keys.h"

#include <memory>
#include <string>

class AVornPlayerController;
class SWidget;

enum class EVornScreen : uint8
{
    Chat,
    QuickMenu,
    ClassMenu,
    JoinOverlay,
    Motd,
    Menu,
    Console
};

// The widgets of the player at this machine. The controller decides whether a screen may open and what the player's
// input does then; these build a screen, put it on the viewport and set its member of the controller.
class IVornPlayerScreens
{
public:
    virtual ~IVornPlayerScreens() = default;

    // When the local player's controller begins play: the console's keys.
    virtual void Begin(AVornPlayerController& Player) = 0;

    virtual void OpenChat(AVornPlayerController& Player, bool bTeam) = 0;
    virtual void OpenQuickMenu(AVornPlayerController& Player) = 0;
    // With 0 the menu stays.
    virtual void OpenClassMenu(AVornPlayerController& Player, float AutoCloseSeconds) = 0;
    // The open class menu stops counting down: the server now waits for a choice.
    virtual void HoldClassMenu(AVornPlayerController& Player) = 0;
    virtual void OpenJoinOverlay(AVornPlayerController& Player, const std::string& ServerName,
                                 const std::string& Motd) = 0;
    // Replaces the one open. False, and nothing changes, for a message that shows nothing.
    virtual bool OpenMotd(AVornPlayerController& Player, const std::string& ServerName, const std::string& Text) = 0;
    virtual void OpenMenu(AVornPlayerController& Player, bool bFrontEnd) = 0;
    virtual void OpenConsole(AVornPlayerController& Player, bool bDropFirstChar) = 0;
    // False when it was not open.
    virtual bool Close(AVornPlayerController& Player, EVornScreen Screen) = 0;

    // The open screen that takes the keys and the mouse; null when the game has them.
    virtual std::shared_ptr<SWidget> GetTopInputOverlay(const AVornPlayerController& Player) const = 0;
    virtual void HandleQuickMenuKey(AVornPlayerController& Player, FKey Key) = 0;
    virtual void RefreshPlayerName(AVornPlayerController& Player) = 0;
};

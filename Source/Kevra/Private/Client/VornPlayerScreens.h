#pragma once

#include "Game/VornPlayerScreens.h"

// The chat box, the quick menu, the class menu, the join overlay, the message of the day, the menu and the console,
// over the viewport of the player at this machine.
class FVornPlayerScreens final : public IVornPlayerScreens
{
public:
    void Begin(AVornPlayerController& Player) override;

    void OpenChat(AVornPlayerController& Player, bool bTeam) override;
    void OpenQuickMenu(AVornPlayerController& Player) override;
    void OpenClassMenu(AVornPlayerController& Player, float AutoCloseSeconds) override;
    void HoldClassMenu(AVornPlayerController& Player) override;
    void OpenJoinOverlay(AVornPlayerController& Player, const std::string& ServerName,
                         const std::string& Motd) override;
    bool OpenMotd(AVornPlayerController& Player, const std::string& ServerName, const std::string& Text) override;
    void OpenMenu(AVornPlayerController& Player, bool bFrontEnd) override;
    void OpenConsole(AVornPlayerController& Player, bool bDropFirstChar) override;
    bool Close(AVornPlayerController& Player, EVornScreen Screen) override;

    std::shared_ptr<SWidget> GetTopInputOverlay(const AVornPlayerController& Player) const override;
    void HandleQuickMenuKey(AVornPlayerController& Player, FKey Key) override;
    void RefreshPlayerName(AVornPlayerController& Player) override;
};

/*
 * Declares the host through which console commands reach the settings and the controller. It holds
 * no settings of its own, so a host can be made for a single line and dropped.
 */
#pragma once

#include "Console/VornConsoleCommands.h"
#include "Engine/World/Object.h"

class AVornPlayerController;

// Lets the console act on the player's settings and on his connection. The settings change even without a controller.
class FVornPlayerConsoleHost final : public IVornConsoleHost
{
public:
    explicit FVornPlayerConsoleHost(TWeakObjectPtr<AVornPlayerController> InPlayer) : Player(std::move(InPlayer)) {}

    std::string GetName() const override;
    FVornRename SetName(const std::string& Name) override;
    int32 GetMaxFps() const override;
    void SetMaxFps(int32 Limit) override;
    float GetSensitivity() const override;
    void SetSensitivity(float Sensitivity) override;
    bool GetDrawFps() const override;
    void SetDrawFps(bool bDraw) override;
    bool GetDrawLagometer() const override;
    void SetDrawLagometer(bool bDraw) override;

    bool IsConnected() const override;
    void Connect(const std::string& Address) override;
    bool Reconnect() override;
    void Disconnect() override;
    void Quit() override;

private:
    // Weak, so the host does not keep the controller alive. It may be null, and each method that
    // uses it tests it first.
    TWeakObjectPtr<AVornPlayerController> Player;
};

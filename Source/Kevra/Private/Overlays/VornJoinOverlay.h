#pragma once

#include "Engine/Core/Clock.h"
#include "Engine/Widgets/WidgetBuilder.h"
#include "Engine/World/Object.h"

class AVornPlayerController;

// What a key or button does on the join overlay.
enum class EVornJoinOverlayKey : uint8
{
    None,
    Join,
    Menu,
};

// What a player sees on arriving, until he joins the match. The right half stays free for the HUD's scoreboard.
class SVornJoinOverlay : public SCompoundWidget
{
public:
    struct FArguments
    {
        TWeakObjectPtr<AVornPlayerController> Owner;
        // Both as configured, with colour codes.
        std::string ServerName;
        std::string Motd;
    };

    void Construct(const FArguments& Arguments);

    static EVornJoinOverlayKey ClassifyKey(FKey Key);

    void Tick(float DeltaSeconds) override;
    bool SupportsKeyboardFocus() const override { return true; }
    bool OnKeyDown(const FKeyEvent& Event) override;
    bool OnMouseButtonDown(const FPointerEvent& Event) override;

private:
    FWidgetRef MakeContent(const FArguments& Arguments) const;
    FWidgetRef MakeJoinAsRow() const;
    std::string GetPlayerLine() const;
    // As the server tells it: the side that joining gives him now.
    bool JoinsAsZombie() const;
    std::string GetJoinAsText() const;
    FLinearColor GetJoinAsColor() const;
    void OnPress(FKey Key);

    TWeakObjectPtr<AVornPlayerController> Owner;
    const double OpenTime = FPlatformTime::Seconds();
};

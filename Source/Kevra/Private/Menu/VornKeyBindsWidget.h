#pragma once

#include "Engine/Widgets/WidgetBuilder.h"
#include "Engine/World/Object.h"

class AVornPlayerController;
struct FVornBindAction;

// The list in which the player rebinds keys. It holds no binds of its own: it shows the store, and saves each change.
class SVornKeyBinds : public SCompoundWidget
{
public:
    struct FArguments
    {
        TWeakObjectPtr<AVornPlayerController> Owner;
    };

    void Construct(const FArguments& Arguments);
    void ResetToDefaults();
    // While it does, it takes every key, the console's too: those it refuses.
    bool IsWaitingForKey() const { return Capture.has_value(); }

    bool SupportsKeyboardFocus() const override { return true; }
    bool OnKeyDown(const FKeyEvent& Event) override;
    bool OnMouseButtonDown(const FPointerEvent& Event) override;
    bool OnMouseWheel(const FPointerEvent& Event) override;
    void OnFocusLost() override { Capture.reset(); }

private:
    // The key box that waits for a key.
    struct FCapture
    {
        std::string_view Id;
        int32 Slot = 0;
        double StartTime = 0;
    };

    FWidgetRef MakeList();
    FWidgetRef MakeRow(const FVornBindAction& Action);
    FWidgetRef MakeKeyBox(std::string_view Id, int32 Slot);
    std::string GetStatusLine() const;

    void StartCapture(std::string_view Id, int32 Slot);
    // An invalid key clears the box.
    void ApplyCapturedKey(FKey Key);
    void SaveAndApply(std::string Status);

    TWeakObjectPtr<AVornPlayerController> Owner;
    std::optional<FCapture> Capture;
    std::string StatusText;
    bool bStatusError = false;
};

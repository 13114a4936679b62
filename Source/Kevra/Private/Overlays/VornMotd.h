#pragma once

#include "Engine/Core/Clock.h"
#include "Engine/Widgets/Widget.h"

namespace VornUI
{
// A message of the day as it is shown: "\n" written out breaks the line, no colour codes, at most twelve lines.
std::string NormalizeMotd(std::string_view Motd);
} // namespace VornUI

// The message of the day in a window of its own. It takes neither the focus nor the mouse.
class SVornMotd : public SCompoundWidget
{
public:
    struct FArguments
    {
        // Both as configured, with colour codes.
        std::string ServerName;
        std::string Motd;
    };

    void Construct(const FArguments& Arguments);
    void Tick(float DeltaSeconds) override;

private:
    const double OpenTime = FPlatformTime::Seconds();
};

// Registered while the window is open: spends the first fresh key or click on closing it.
class FVornMotdCloser : public IInputProcessor
{
public:
    explicit FVornMotdCloser(std::function<void()> InClose) : Close(std::move(InClose)) {}

    bool HandleKeyDownEvent(const FKeyEvent& Event) override { return !Event.bRepeat && TryClose(); }
    bool HandleMouseButtonDownEvent(const FPointerEvent&) override { return TryClose(); }

private:
    bool TryClose() const;

    const std::function<void()> Close;
    const double OpenTime = FPlatformTime::Seconds();
};

#pragma once

#include "Engine/Widgets/DrawList.h"
#include "Engine/Widgets/Events.h"

#include <string>
#include <vector>

class FViewport;

// Uses a viewport as a player would: reads what it shows, points at texts, clicks and types.
class FScreen
{
public:
    explicit FScreen(FViewport& InViewport) : Viewport(InViewport) {}

    // Every line of text that the widgets show now, in drawing order.
    std::vector<std::string> GetTexts() const;
    bool Shows(std::string_view Text) const;
    // The middle of the first character of a line, in pixels. The test fails when no line reads so.
    FVector2D Find(std::string_view Text, int32 Occurrence = 0) const;
    // The line as it is drawn, and the box of its advance and line height, in pixels.
    FDrawText FindLine(std::string_view Text, int32 Occurrence = 0) const;
    FRect GetBounds(std::string_view Text, int32 Occurrence = 0) const;

    void Hover(std::string_view Text, int32 Occurrence = 0) const;
    void Click(std::string_view Text, int32 Occurrence = 0) const;
    void ClickAt(FVector2D Pixel, FKey Button = EKeys::LeftMouseButton) const;
    void Press(FKey Key) const { Press(FKeyEvent{Key}); }
    void Press(const FKeyEvent& Event) const;
    void Type(std::string_view Text) const;

private:
    FViewport& Viewport;
};

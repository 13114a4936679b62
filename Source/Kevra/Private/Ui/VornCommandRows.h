#pragma once

#include "Ui/VornUI.h"

// What the chat box and the console both show around their input lines.
namespace VornUI
{
inline constexpr FLinearColor SuggestionBackground = Palette::Background.WithAlpha(0.92);

struct FCommandRowSize
{
    // In interface units.
    double Height = 0;
    // In widget units. A longer usage pushes its help aside.
    double UsageWidth = 0;
};

struct FKeyHint
{
    const char* Key;
    const char* Label;
};

// One suggested command: how to type it, and what it does.
FWidgetRef MakeCommandRow(const std::string& Usage, const std::string& Help, bool bMarked, FCommandRowSize Size);
// Key caps with their labels, side by side. The gap is in widget units.
FWidgetRef MakeKeyHints(std::initializer_list<FKeyHint> Hints, double Gap);
} // namespace VornUI

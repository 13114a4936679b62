#pragma once

#include "Engine/Core/Color.h"

#include <string>
#include <string_view>
#include <vector>

// A colour code is "^" and one digit; every other character is visible.
namespace VornUI
{
// "7", and anything that is no digit, gives the default.
FLinearColor ColorForCode(char Code, const FLinearColor& Default);
// The colour of "^8" depends on the map.
void SetColorCodeMap(std::string_view MapName);

bool IsColorCodeAt(std::string_view Text, int32 ByteIndex);
std::string StripColorCodes(std::string_view Text);
// The first Count visible characters, with the codes among them and right after them.
std::string LeftVisible(std::string_view Text, int32 Count);
int32 VisibleLength(std::string_view Text);
// A name set into a sentence that goes on after it: "^7" after a name that ends in another colour, so that the words
// after it are drawn in the colour of plain text. Every sentence that names a player, on the server or the HUD, uses
// it.
std::string EndColorsAfter(std::string_view Name);

struct FColorRun
{
    std::string_view Text;
    FLinearColor Color;
};

// The visible stretches between the codes. The first has the start colour; "^7" gives the colour of plain text.
std::vector<FColorRun> SplitColorRuns(std::string_view Text, const FLinearColor& StartColor);

// Dark text needs a light outline to stay readable over the game.
bool NeedsHalo(const FLinearColor& TextColor);
inline constexpr FLinearColor HaloColor{0.957, 0.937, 0.902};
} // namespace VornUI

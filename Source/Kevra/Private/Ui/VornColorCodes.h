#pragma once

#include "Engine/Core/Color.h"

#include <string>
#include <string_view>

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
} // namespace VornUI

#pragma once

#include "Engine/Widgets/Brush.h"
#include "Engine/Widgets/Font.h"
#include "Text/VornPalette.h"

enum class EVornFont : uint8
{
    Display,
    Regular,
    Medium,
    SemiBold,
    Mono,
};

// The look that the HUD's canvas and the widgets share.
namespace VornUI
{
// Widget units per interface unit. The functions of this namespace take interface units; the engine's take widget
// units.
inline constexpr double Scale = 1.2;

// Letter spacing is in thousandths of an em.
FFontInfo Font(EVornFont Face, float Size, int32 LetterSpacing = 0);
// A file of Content/UI/Images, or null when it is missing. Either answer holds for the rest of the process.
const FBrush* ImageBrush(std::string_view FileName, FVector2D Size);
// "m:ss"
std::string FormatClock(float Seconds);
} // namespace VornUI

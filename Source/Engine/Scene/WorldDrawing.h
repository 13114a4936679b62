#pragma once

#include "Engine/Core/Math.h"

#include <string>

class UWorld;

// Both last for that many seconds and at least one frame. A dedicated server keeps neither.

// A glowing line that walls hide. The thickness is in centimetres; 0 is a hairline.
void DrawWorldLine(const UWorld& World, const FVector& From, const FVector& To, FColor Color, double Seconds,
                   double Thickness = 0);
// Text with a shadow, on the screen over a place in the world. It may have several lines.
void DrawWorldText(const UWorld& World, const FVector& Location, std::string Text, FColor Color, double Seconds = 0,
                   double FontScale = 1);

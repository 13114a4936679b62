#pragma once

#include "Weather/VornArtStyle.h"

class UWorld;

namespace VornStyle
{
// Stands two soldiers and two zombies of basic shapes on the ground before a view, with a lamp if the style has one,
// to judge the style by. They stay until the world ends. A style that is off places nothing.
void PlacePreviewFigures(const FVornStyle& Style, UWorld& World, const FVector& ViewLocation,
                         const FRotator& ViewRotation);
} // namespace VornStyle

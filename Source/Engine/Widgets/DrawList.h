#pragma once

#include "Engine/Widgets/Brush.h"
#include "Engine/Widgets/Font.h"
#include "Engine/Widgets/Geometry.h"

#include <array>
#include <optional>
#include <variant>

struct FDrawBox
{
    FRect Rect;
    FBrush Brush;
    // The part of the brush's texture that is shown, from 0 to 1.
    FRect TextureRect{0, 0, 1, 1};
};

struct FDrawGradient
{
    FRect Rect;
    FLinearColor From, To;
    EOrientation Orientation = EOrientation::Horizontal;
};

struct FDrawLine
{
    FVector2D From, To;
    double Thickness = 1;
    FLinearColor Color;
};

struct FDrawTriangle
{
    std::array<FVector2D, 3> Points;
    FLinearColor Color;
};

// One line; Position is the top left of its line box.
struct FDrawText
{
    std::string Text;
    FVector2D Position;
    FFontInfo Font;
    FLinearColor Color;
    FTextEffects Effects;
};

struct FDrawElement
{
    std::variant<FDrawBox, FDrawGradient, FDrawLine, FDrawTriangle, FDrawText> Shape;
    std::optional<FRect> Clip;
};

// One frame of the interface, back to front, in pixels and linear colours.
struct FDrawList
{
    std::vector<FDrawElement> Elements;

    // Every line of text, in drawing order.
    std::vector<std::string> GetTexts() const;
};

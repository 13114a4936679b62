#pragma once

#include "Engine/Widgets/Font.h"
#include "Engine/Widgets/Geometry.h"

class FViewport;
class UTexture2D;
struct FDrawList;

// Immediate drawing for a HUD, in pixels from the viewport's top left. Made anew for each frame.
class UCanvas
{
public:
    UCanvas(const FViewport& Viewport, FDrawList& InDrawList);

    const FVector2D Size;

    void DrawRect(const FRect& Rect, FLinearColor Color);
    void DrawLine(FVector2D From, FVector2D To, FLinearColor Color, double Thickness = 1);
    void DrawTriangle(FVector2D A, FVector2D B, FVector2D C, FLinearColor Color);
    // Crop is the part of the texture to show, from 0 to 1.
    void DrawTile(const UTexture2D& Texture, const FRect& Rect, FLinearColor Tint, const FRect& Crop = {0, 0, 1, 1});
    void DrawText(std::string_view Line, FVector2D TopLeft, const FFontInfo& Font, FLinearColor Color,
                  const FTextEffects& Effects = {});
    // The width of one line and the font's line height.
    FVector2D MeasureText(std::string_view Line, const FFontInfo& Font) const;

private:
    FDrawList& DrawList;
    const FTextMeasurer& Measurer;
};

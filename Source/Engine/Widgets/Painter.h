#pragma once

#include "Engine/Widgets/DrawList.h"

// What a widget paints with: takes widget units, applies the inherited opacity and clip, and snaps to pixels.
class FPainter
{
public:
    FPainter(FDrawList& InDrawList, double InScale) : DrawList(&InDrawList), Scale(InScale) {}

    FPainter Faded(float Factor) const;
    FPainter Clipped(const FRect& Rect) const;
    bool CanShow(const FRect& Rect) const;

    void DrawBox(const FRect& Rect, const FBrush& Brush, FLinearColor Tint = FLinearColor::White) const;
    void DrawGradient(const FRect& Rect, FLinearColor From, FLinearColor To, EOrientation Orientation) const;
    void DrawText(std::string_view Line, FVector2D TopLeft, const FFontInfo& Font, FLinearColor Color,
                  FTextEffects Effects = {}) const;

private:
    FRect ToPixels(const FRect& Rect) const;

    FDrawList* DrawList;
    double Scale;
    float Opacity = 1;
    std::optional<FRect> Clip;
};

/*
 * Turns each drawing call into one element at the end of the draw list, so later calls cover
 * earlier ones. Coordinates go in as given, without scaling, rounding or a clip. The canvas holds
 * references to the list and to the viewport's text measurer, so both must outlive it.
 */
#include "Engine/Widgets/Canvas.h"

#include "Engine/Widgets/DrawList.h"
#include "Engine/Widgets/Viewport.h"

UCanvas::UCanvas(const FViewport& Viewport, FDrawList& InDrawList)
    : Size(Viewport.GetSize()), DrawList(InDrawList), Measurer(Viewport.GetTextMeasurer())
{
}

void UCanvas::DrawRect(const FRect& Rect, FLinearColor Color)
{
    DrawList.Elements.push_back({FDrawBox{Rect, FBrush::Solid(Color)}});
}

void UCanvas::DrawLine(FVector2D From, FVector2D To, FLinearColor Color, double Thickness)
{
    DrawList.Elements.push_back({FDrawLine{From, To, Thickness, Color}});
}

void UCanvas::DrawTriangle(FVector2D A, FVector2D B, FVector2D C, FLinearColor Color)
{
    DrawList.Elements.push_back({FDrawTriangle{{A, B, C}, Color}});
}

void UCanvas::DrawTile(const UTexture2D& Texture, const FRect& Rect, FLinearColor Tint, const FRect& Crop)
{
    // The brush takes the texture's address, so the texture must live until the list has been
    // drawn.
    DrawList.Elements.push_back({FDrawBox{Rect, {Tint, &Texture}, Crop}});
}

void UCanvas::DrawText(std::string_view Line, FVector2D TopLeft, const FFontInfo& Font, FLinearColor Color,
                       const FTextEffects& Effects)
{
    // The text is copied, so Line may view a temporary string.
    DrawList.Elements.push_back({FDrawText{std::string(Line), TopLeft, Font, Color, Effects}});
}

FVector2D UCanvas::MeasureText(std::string_view Line, const FFontInfo& Font) const
{
    return {Measurer.GetWidth(Line, Font), Measurer.GetLineHeight(Font)};
}

#pragma once

#include "Hud/VornHudStyle.h"

class UCanvas;
class UTexture2D;

enum class EVornKeyCap : uint8
{
    Small,
    Large,
};

// Draws in virtual units, of which the short side of any screen has 900, so that one layout serves every resolution.
// It is a small value: a panel that fades or slides draws on a copy.
class FVornHudCanvas
{
public:
    explicit FVornHudCanvas(UCanvas& InPixels);

    double GetWidth() const { return Size.X; }
    double GetHeight() const { return Size.Y; }
    FVector2D GetCenter() const { return Size / 2; }
    // Pixels per unit.
    double GetScale() const { return Scale; }
    // One unit, but at least a pixel: a thinner line can fall between two rows of pixels.
    double GetHairline() const { return FMath::Max(1 / Scale, 1); }
    // For what has to be exact to the pixel. It knows nothing of fades.
    UCanvas& GetPixels() const { return *Pixels; }

    FVornHudCanvas Faded(double Alpha, FVector2D Slide = {}) const;
    // Everything is drawn Factor times as large; the anchor stays where it is.
    FVornHudCanvas Zoomed(double Factor, FVector2D Anchor) const;

    // ---- Shapes
    void DrawRect(const FRect& Rect, FLinearColor Color) const;
    // Inside the rectangle.
    void DrawOutline(const FRect& Rect, double Thickness, FLinearColor Color) const;
    // Over a track; filled from the left.
    void DrawBar(const FRect& Rect, double Fraction, FLinearColor Fill, FLinearColor Track) const;
    // The red and amber stripe along the top of a panel.
    void DrawAccent(const FRect& Panel) const;
    void Cover(FLinearColor Color) const;
    // Crop is the part of the texture to show, from 0 to 1.
    void DrawImage(const UTexture2D& Texture, const FRect& Rect, FLinearColor Tint,
                   const FRect& Crop = {0, 0, 1, 1}) const;

    // ---- Text, which may hold colour codes. Y is the top of the line; the drawing functions answer its width.
    double MeasureText(std::string_view Text, const FVornTextStyle& Style) const;
    double DrawText(std::string_view Text, double X, double Y, const FVornTextStyle& Style) const;
    // Shrinks the text until it fits, and cuts what is still too wide at MinSize.
    double DrawTextFit(std::string_view Text, double X, double Y, double MaxWidth, double MinSize,
                       const FVornTextStyle& Style) const;
    std::string EllipsizeText(std::string_view Text, const FVornTextStyle& Style, double MaxWidth) const;
    // Gives at least one line.
    std::vector<std::string> WrapText(std::string_view Text, const FVornTextStyle& Style, double MaxWidth) const;

    double MeasureKeyCap(std::string_view Label, EVornKeyCap Kind) const;
    double DrawKeyCap(std::string_view Label, double X, double Y, EVornKeyCap Kind) const;

private:
    FRect ToPixels(const FRect& Rect) const;
    FFontInfo GetFont(const FVornTextStyle& Style) const;
    FTextEffects GetShadow(const FVornTextStyle& Style) const;
    void DrawColorRuns(std::string_view Text, FVector2D Pen, const FVornTextStyle& Style) const;
    // The most visible characters that fit with the suffix behind them.
    int32 CountFitting(std::string_view Text, std::string_view Suffix, const FVornTextStyle& Style,
                       double MaxWidth) const;

    UCanvas* Pixels;
    double Scale;
    FVector2D Size;
    FVector2D Offset;
    double Opacity = 1;
};

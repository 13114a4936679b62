/*
 * Turns drawing calls in virtual units into pixel calls on a UCanvas. Shapes, images and text are
 * moved by Offset, multiplied by Scale and faded by Opacity on their way out. Faded and Zoomed
 * return changed copies, so nested effects combine and nothing has to be restored afterwards. Text
 * is measured with the font it will be drawn in and the result divided by Scale; shrinking,
 * cutting, wrapping and the key caps all rest on that measure.
 */
#include "Hud/VornHudCanvas.h"

#include "Engine/Core/Text.h"
#include "Engine/Widgets/Canvas.h"
#include "Text/VornColorCodes.h"

#include <utility>

using namespace VornHUD;

namespace
{
constexpr double ShortSideUnits = 900;
constexpr double MinScale = 0.3;
constexpr double InvisibleAlpha = 0.003;
constexpr double EffectAlpha = 0.55;
constexpr double ShrinkStep = 0.92;
// Shrunk text sinks by this share of what it lost, which keeps it near its baseline.
constexpr double ShrinkDrop = 0.7;
constexpr std::string_view Ellipsis = "...";

struct FKeyCapShape
{
    double LabelSize, Height, Padding, Lip;
};

constexpr FKeyCapShape GetShape(EVornKeyCap Kind)
{
    return Kind == EVornKeyCap::Small ? FKeyCapShape{15, 26, 10, 3} : FKeyCapShape{17, 32, 14, 4};
}

bool MayHaveColorCodes(std::string_view Text)
{
    // A caret that starts no code also answers true, which merely sends the text down the slower
    // path.
    return Text.find('^') != std::string_view::npos;
}

FVector2D SnapToPixel(FVector2D Point)
{
    // Unlike std::round, this sends halves the same way on both sides of zero, so text that slides
    // past the edge keeps even steps.
    return {std::floor(Point.X + 0.5), std::floor(Point.Y + 0.5)};
}
} // namespace

// A 1920 x 1080 screen gets Scale 1.2 and a Size of 1600 x 900 units. When the short side is under
// 270 pixels MinScale takes over, and there are fewer than 900 units: 180 pixels give 600. The
// canvas keeps a pointer to InPixels, which must outlive it and its copies.
FVornHudCanvas::FVornHudCanvas(UCanvas& InPixels)
    : Pixels(&InPixels), Scale(FMath::Max(FMath::Min(InPixels.Size.X, InPixels.Size.Y) / ShortSideUnits, MinScale)),
      Size(InPixels.Size / Scale)
{
}

// Fades multiply and slides add up: 0.5 within 0.5 draws at 0.25. Slide is in units of this
// canvas, so it grows with the zoom.
FVornHudCanvas FVornHudCanvas::Faded(double Alpha, FVector2D Slide) const
{
    FVornHudCanvas Copy = *this;
    Copy.Opacity *= Alpha;
    Copy.Offset += Slide;
    return Copy;
}

FVornHudCanvas FVornHudCanvas::Zoomed(double Factor, FVector2D Anchor) const
{
    FVornHudCanvas Copy = *this;
    Copy.Scale *= Factor;
    // Solved so that the anchor's pixel stays the same. With anchor 100, no offset and Factor 2,
    // the new offset is 50 - 100 = -50, and 100 lands at (100 - 50) * 2 = 100 old units. Size is
    // left as it was, so GetWidth and GetHeight still answer for the unzoomed canvas.
    Copy.Offset = (Anchor + Offset) / Factor - Anchor;
    return Copy;
}

FRect FVornHudCanvas::ToPixels(const FRect& Rect) const
{
    return {(Rect.X + Offset.X) * Scale, (Rect.Y + Offset.Y) * Scale, Rect.Width * Scale, Rect.Height * Scale};
}

void FVornHudCanvas::DrawRect(const FRect& Rect, FLinearColor Color) const
{
    if (Color.A * Opacity > InvisibleAlpha && !Rect.IsEmpty())
        Pixels->DrawRect(ToPixels(Rect), Color.Faded(Opacity));
}

void FVornHudCanvas::DrawOutline(const FRect& Rect, double Thickness, FLinearColor Color) const
{
    // The side strips run between the top and bottom ones. If they overlapped at the corners, a
    // translucent colour would be laid on twice there.
    const FRect Inside = Rect.Inset(Thickness);
    DrawRect({Rect.X, Rect.Y, Rect.Width, Thickness}, Color);
    DrawRect({Rect.X, Inside.GetBottom(), Rect.Width, Thickness}, Color);
    DrawRect({Rect.X, Inside.Y, Thickness, Inside.Height}, Color);
    DrawRect({Inside.GetRight(), Inside.Y, Thickness, Inside.Height}, Color);
}

void FVornHudCanvas::DrawBar(const FRect& Rect, double Fraction, FLinearColor Fill, FLinearColor Track) const
{
    DrawRect(Rect, Track);
    DrawRect({Rect.X, Rect.Y, Rect.Width * FMath::Clamp(Fraction, 0, 1), Rect.Height}, Fill);
}

void FVornHudCanvas::DrawAccent(const FRect& Panel) const
{
    DrawRect({Panel.X, Panel.Y, Panel.Width / 2, 4}, Palette::Red);
    DrawRect({Panel.GetCenter().X, Panel.Y, Panel.Width / 2, 4}, Palette::Amber);
}

// Goes straight to the whole pixel area, past Offset and Scale, so a slide or zoom uncovers no
// edge of the screen. Opacity still counts.
void FVornHudCanvas::Cover(FLinearColor Color) const
{
    if (Color.A * Opacity > InvisibleAlpha)
        Pixels->DrawRect({0, 0, Pixels->Size.X, Pixels->Size.Y}, Color.Faded(Opacity));
}

void FVornHudCanvas::DrawImage(const UTexture2D& Texture, const FRect& Rect, FLinearColor Tint, const FRect& Crop) const
{
    if (Tint.A * Opacity > InvisibleAlpha)
        Pixels->DrawTile(Texture, ToPixels(Rect), Tint.Faded(Opacity), Crop);
}

FFontInfo FVornHudCanvas::GetFont(const FVornTextStyle& Style) const
{
    return VornUI::Font(Style.Face, static_cast<float>(Style.Size * Scale / VornUI::Scale), Style.Spacing);
}

FTextEffects FVornHudCanvas::GetShadow(const FVornTextStyle& Style) const
{
    if (!Style.bShadow)
        return {};
    // The offset is in whole pixels: 2.4 becomes 2 at Scale 1.2. A canvas zoomed out to 0.2 would
    // round 0.4 down to no shadow, hence the lower limit of 1.
    return {.ShadowOffset = FVector2D(0, FMath::Max(FMath::RoundToInt(2 * Scale), 1)),
            .ShadowColor = Black(Style.Color.A * Opacity * EffectAlpha)};
}

double FVornHudCanvas::MeasureText(std::string_view Text, const FVornTextStyle& Style) const
{
    // Colour codes are not drawn, so they must not add to the width.
    if (MayHaveColorCodes(Text))
        return Pixels->MeasureText(VornUI::StripColorCodes(Text), GetFont(Style)).X / Scale;
    return Pixels->MeasureText(Text, GetFont(Style)).X / Scale;
}

double FVornHudCanvas::DrawText(std::string_view Text, double X, double Y, const FVornTextStyle& Style) const
{
    const double Width = MeasureText(Text, Style);
    // The width is returned even when nothing is drawn, because callers move their pen by it and
    // the layout must not change during a fade.
    if (Text.empty() || Style.Color.A * Opacity <= InvisibleAlpha)
        return Width;

    // A text 60 wide at X 100 starts at 100, 70 or 40 for Start, Center and End.
    const double Left = X - (Style.Align == EAlign::End ? Width : Style.Align == EAlign::Center ? Width / 2 : 0);
    const FVector2D Pen = (FVector2D(Left, Y) + Offset) * Scale;
    if (MayHaveColorCodes(Text))
        DrawColorRuns(Text, Pen, Style);
    else
        Pixels->DrawText(Text, SnapToPixel(Pen), GetFont(Style), Style.Color.Faded(Opacity), GetShadow(Style));
    return Width;
}

void FVornHudCanvas::DrawColorRuns(std::string_view Text, FVector2D Pen, const FVornTextStyle& Style) const
{
    const FFontInfo Font = GetFont(Style);
    const double Alpha = Style.Color.A * Opacity;
    for (const VornUI::FColorRun& Run : VornUI::SplitColorRuns(Text, Style.Color))
    {
        FTextEffects Effects = GetShadow(Style);
        if (VornUI::NeedsHalo(Run.Color))
            Effects.OutlineColor = VornUI::HaloColor.WithAlpha(Alpha * EffectAlpha);
        Pixels->DrawText(Run.Text, SnapToPixel(Pen), Font, Run.Color.WithAlpha(Alpha), Effects);
        // Pen stays unrounded and each run is snapped on its own, so that rounding errors do not
        // build up along the line. The advance is in pixels, as Pen already is.
        Pen.X += Pixels->MeasureText(Run.Text, Font).X;
    }
}

double FVornHudCanvas::DrawTextFit(std::string_view Text, double X, double Y, double MaxWidth, double MinSize,
                                   const FVornTextStyle& Style) const
{
    FVornTextStyle Fitted = Style;
    // Max lands the last step exactly on MinSize, which ends the loop. From 20 with a MinSize of
    // 16 the sizes are 18.4, 16.93 and 16, and the text then sinks by 4 * 0.7 = 2.8 units.
    while (Fitted.Size > MinSize && MeasureText(Text, Fitted) > MaxWidth + KindaSmallNumber)
        Fitted.Size = FMath::Max(Fitted.Size * ShrinkStep, MinSize);
    return DrawText(EllipsizeText(Text, Fitted, MaxWidth), X, Y + (Style.Size - Fitted.Size) * ShrinkDrop, Fitted);
}

// A binary search, which relies on the width growing with the count. Gives 0 when not even one
// character fits beside the suffix.
int32 FVornHudCanvas::CountFitting(std::string_view Text, std::string_view Suffix, const FVornTextStyle& Style,
                                   double MaxWidth) const
{
    int32 Low = 0;
    for (int32 High = VornUI::VisibleLength(Text); Low < High;)
    {
        // Rounded up so that Low = Middle always gains ground. With Low 3 and High 4, rounding
        // down would try 3 again and again.
        const int32 Middle = (Low + High + 1) / 2;
        if (MeasureText(VornUI::LeftVisible(Text, Middle).append(Suffix), Style) <= MaxWidth)
            Low = Middle;
        else
            High = Middle - 1;
    }
    return Low;
}

std::string FVornHudCanvas::EllipsizeText(std::string_view Text, const FVornTextStyle& Style, double MaxWidth) const
{
    // Callers size boxes from a measured text, and rounding must not then cut it.
    if (MeasureText(Text, Style) <= MaxWidth + KindaSmallNumber)
        return std::string(Text);
    const int32 Count = CountFitting(Text, Ellipsis, Style, MaxWidth);
    // When no character fits, the dots stand alone, even if they are wider than MaxWidth.
    return Count > 0 ? VornUI::LeftVisible(Text, Count).append(Ellipsis) : std::string(Ellipsis);
}

// Fills lines greedily, word by word. A word wider than a whole line is cut into pieces, and its
// last piece stays open for the words that follow.
std::vector<std::string> FVornHudCanvas::WrapText(std::string_view Text, const FVornTextStyle& Style,
                                                  double MaxWidth) const
{
    std::vector<std::string> Lines;
    std::string Line;
    const auto EndLine = [&] {
        // The exchange leaves Line empty, so ending a line twice adds nothing.
        if (!Line.empty())
            Lines.push_back(std::exchange(Line, {}));
    };

    for (std::string& Word : Str::Split(Text, " "))
    {
        while (MeasureText(Word, Style) > MaxWidth && VornUI::VisibleLength(Word) > 1)
        {
            // What was gathered before the long word has to go out ahead of its pieces.
            EndLine();
            // At least one character is taken even if none fits; otherwise Word would not get
            // shorter and the loop would not end.
            Lines.push_back(VornUI::LeftVisible(Word, FMath::Max(CountFitting(Word, "", Style, MaxWidth), 1)));
            Word.erase(0, Lines.back().size());
        }
        if (!Line.empty() && MeasureText(Line + " " + Word, Style) > MaxWidth)
            EndLine();
        Line += Line.empty() ? Word : " " + Word;
    }
    EndLine();
    if (Lines.empty())
        Lines.emplace_back();
    return Lines;
}

double FVornHudCanvas::MeasureKeyCap(std::string_view Label, EVornKeyCap Kind) const
{
    const FKeyCapShape Shape = GetShape(Kind);
    // The height is also the least width, so a short label gets a square cap: a small one with a
    // label 9 wide is 26, not 19.
    return FMath::Max(MeasureText(Label, Mono(Shape.LabelSize)) + Shape.Padding, Shape.Height);
}

double FVornHudCanvas::DrawKeyCap(std::string_view Label, double X, double Y, EVornKeyCap Kind) const
{
    constexpr double Edge = 1.5;
    constexpr FLinearColor EdgeColor = Palette::Text.WithAlpha(0.75);
    const FKeyCapShape Shape = GetShape(Kind);
    const FRect Cap{X, Y, MeasureKeyCap(Label, Kind), Shape.Height};
    // The sides fill what the top edge and the lip leave, 26 - 1.5 - 3 = 21.5 on a small cap, so
    // the translucent strips do not overlap.
    const double SideHeight = Cap.Height - Edge - Shape.Lip;

    DrawRect(Cap, Palette::Background.WithAlpha(0.55));
    DrawRect({X, Y, Cap.Width, Edge}, EdgeColor);
    DrawRect({X, Y + Edge, Edge, SideHeight}, EdgeColor);
    DrawRect({Cap.GetRight() - Edge, Y + Edge, Edge, SideHeight}, EdgeColor);
    DrawRect({X, Cap.GetBottom() - Shape.Lip, Cap.Width, Shape.Lip}, EdgeColor);
    DrawText(Label, Cap.GetCenter().X, Y + (Cap.Height - 4 - Shape.LabelSize * 1.3) / 2,
             Mono(Shape.LabelSize).Centered());
    return Cap.Width;
}

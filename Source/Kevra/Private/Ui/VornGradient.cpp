/*
 * Paints colour stops as adjoining two-colour bands of equal length, so three colours over 200
 * units give two bands of 100.
 */
#include "Ui/VornGradient.h"

#include "Engine/Widgets/Painter.h"

void SVornGradient::OnPaint(const FPainter& Painter) const
{
    const auto& [Colors, bHorizontal] = Arguments;
    const int32 Bands = Num(Colors) - 1;
    for (int32 Index = 0; Index < Bands; ++Index)
    {
        FRect Band = GetGeometry();
        double& Length = bHorizontal ? Band.Width : Band.Height;
        // Length refers into Band, so the offset below already counts in band lengths.
        Length /= Bands;
        (bHorizontal ? Band.X : Band.Y) += Index * Length;
        Painter.DrawGradient(Band, Colors[Index], Colors[Index + 1],
                             bHorizontal ? EOrientation::Horizontal : EOrientation::Vertical);
    }
}

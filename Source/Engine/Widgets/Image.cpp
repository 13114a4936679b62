/*
 * Paints one box over the widget's geometry, reading Color at each paint.
 */
#include "Engine/Widgets/Image.h"

#include "Engine/Widgets/Painter.h"

void SImage::OnPaint(const FPainter& Painter) const
{
    Painter.DrawBox(GetGeometry(), Brush, Color.Get());
}

/*
 * Tests and cuts rectangles; results that would have a negative size get a size of zero instead.
 */
#include "Engine/Widgets/Geometry.h"

bool FRect::Contains(FVector2D Point) const
{
    // Left and top edges count as inside, right and bottom do not, so a point on the shared edge
    // of two neighbours belongs to one of them.
    return Point.X >= X && Point.X < GetRight() && Point.Y >= Y && Point.Y < GetBottom();
}

FRect FRect::Inset(const FMargin& Margin) const
{
    const FVector2D Total = Margin.GetTotal();
    return {X + Margin.Left, Y + Margin.Top, FMath::Max(Width - Total.X, 0), FMath::Max(Height - Total.Y, 0)};
}

FRect FRect::Intersect(const FRect& Other) const
{
    const double Left = FMath::Max(X, Other.X), Right = FMath::Min(GetRight(), Other.GetRight());
    const double Top = FMath::Max(Y, Other.Y), Bottom = FMath::Min(GetBottom(), Other.GetBottom());
    // Without an overlap the size is zero: 0 to 10 against 20 to 30 gives Left 20 and Width 0.
    return {Left, Top, FMath::Max(Right - Left, 0), FMath::Max(Bottom - Top, 0)};
}

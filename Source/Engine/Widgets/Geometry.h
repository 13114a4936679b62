/*
 * Plain value types for layout: rectangles held as a corner and a size, the margins that shrink
 * them, and the choices of alignment and direction. Right and bottom edges are computed on demand,
 * so moving X or Y moves the whole rectangle.
 */
#pragma once

#include "Engine/Core/Math.h"

struct FMargin
{
    double Left = 0, Top = 0, Right = 0, Bottom = 0;

    constexpr FMargin() = default;
    // Not explicit, so a plain number can be passed where a margin is expected.
    constexpr FMargin(double All) : FMargin(All, All) {}
    // Each value is used on both sides: {4, 2} has a total of 8 by 4.
    constexpr FMargin(double Horizontal, double Vertical) : FMargin(Horizontal, Vertical, Horizontal, Vertical) {}
    constexpr FMargin(double L, double T, double R, double B) : Left(L), Top(T), Right(R), Bottom(B) {}

    FVector2D GetTotal() const { return {Left + Right, Top + Bottom}; }
};

// Y grows downwards.
struct FRect
{
    double X = 0, Y = 0, Width = 0, Height = 0;

    double GetRight() const { return X + Width; }
    double GetBottom() const { return Y + Height; }
    FVector2D GetPosition() const { return {X, Y}; }
    FVector2D GetCenter() const { return {X + Width / 2, Y + Height / 2}; }
    bool IsEmpty() const { return Width <= 0 || Height <= 0; }
    bool Contains(FVector2D Point) const;
    FRect Inset(const FMargin& Margin) const;
    FRect Intersect(const FRect& Other) const;

    // Compares exactly, so rectangles that differ by a rounding error are unequal.
    bool operator==(const FRect&) const = default;
};

enum class EAlign : uint8
{
    Fill,
    Start,
    Center,
    End,
};

enum class EOrientation : uint8
{
    Horizontal,
    Vertical,
};

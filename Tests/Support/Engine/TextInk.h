#pragma once

#include "Engine/Devices/Interface/Typeface.h"
#include "Engine/Widgets/DrawList.h"

#include <optional>
#include <string>
#include <vector>

// What the eye sees of the lines of a frame: the box around the pixels of each line's glyphs, in the fonts that draw
// them. For the programs that link the devices.
class FTextInk
{
public:
    struct FLine
    {
        std::string Text;
        FRect Ink;
        const FDrawText* First = nullptr;
        // Of the first run among the frame's elements.
        size_t Order = 0;
    };

    static FRect Union(const FRect& A, const FRect& B)
    {
        const double Left = FMath::Min(A.X, B.X), Top = FMath::Min(A.Y, B.Y);
        return {Left, Top, FMath::Max(A.GetRight(), B.GetRight()) - Left,
                FMath::Max(A.GetBottom(), B.GetBottom()) - Top};
    }

    static bool Overlap(const FRect& A, const FRect& B)
    {
        return A.X < B.GetRight() && B.X < A.GetRight() && A.Y < B.GetBottom() && B.Y < A.GetBottom();
    }

    static bool Contains(const FRect& Outer, const FRect& Inner)
    {
        return Inner.X >= Outer.X && Inner.Y >= Outer.Y && Inner.GetRight() <= Outer.GetRight() &&
               Inner.GetBottom() <= Outer.GetBottom();
    }

    const FTextMeasurer& GetMeasurer() const { return Fonts; }

    std::optional<FRect> Measure(const FDrawText& Text) const
    {
        const double Em = Text.Font.GetEmSize();
        const double Baseline = std::round(Text.Position.Y + Fonts.GetBaseline(Text.Font));
        double Pen = std::round(Text.Position.X);
        std::optional<FRect> Ink;
        for (const FShapedGlyph& Glyph : Fonts.Shape(Text.Text, Text.Font.Face))
        {
            const FGlyphBitmap Bitmap = Glyph.Typeface->Rasterize({Glyph.Typeface, Glyph.Index, int32(Em * 64)});
            const FRect Box{Pen + Glyph.Offset.X * Em + Bitmap.Left,
                            Baseline + std::round(Glyph.Offset.Y * Em) + Bitmap.Top, double(Bitmap.Width),
                            double(Bitmap.Height)};
            if (!Box.IsEmpty())
                Ink = Ink ? Union(*Ink, Box) : Box;
            Pen += Glyph.GetAdvance(Text.Font);
        }
        return Ink;
    }

    // The visible lines, oldest first. The colour codes of one line are drawn as runs, each where the one before it
    // ends: they make one line here.
    std::vector<FLine> GetLines(const FDrawList& Drawn, double MinAlpha = 0.1) const
    {
        std::vector<FLine> Lines;
        const FDrawText* Previous = nullptr;
        for (size_t Order = 0; Order < Drawn.Elements.size(); ++Order)
        {
            const FDrawText* Text = std::get_if<FDrawText>(&Drawn.Elements[Order].Shape);
            const std::optional<FRect> Box = Text && Text->Color.A > MinAlpha ? Measure(*Text) : std::nullopt;
            if (!Box)
                continue;
            if (Previous && Previous->Position.Y == Text->Position.Y && Previous->Font == Text->Font &&
                std::abs(Previous->Position.X + Fonts.GetWidth(Previous->Text, Previous->Font) - Text->Position.X) <
                    1.5)
            {
                Lines.back().Text += Text->Text;
                Lines.back().Ink = Union(Lines.back().Ink, *Box);
            }
            else
                Lines.push_back({Text->Text, *Box, Text, Order});
            Previous = Text;
        }
        return Lines;
    }

private:
    FFontLibrary Fonts;
};

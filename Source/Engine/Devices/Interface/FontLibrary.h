#pragma once

#include "Engine/Widgets/Font.h"

#include <map>
#include <memory>
#include <unordered_map>

struct FT_LibraryRec_;
class FTypeface;

// In ems, so that one shaping serves every size.
struct FShapedGlyph
{
    const FTypeface* Typeface = nullptr;
    uint32 Index = 0;
    FVector2D Offset;
    double Advance = 0;

    // Accents have no advance of their own and take no letter spacing.
    double GetAdvance(const FFontInfo& Font) const
    {
        return Advance > 0 ? (Advance + Font.LetterSpacing / 1000.0) * Font.GetEmSize() : 0;
    }
};

// Finds the files of font faces, and turns text into glyphs.
class FFontLibrary : public FTextMeasurer, FNonCopyable
{
public:
    FFontLibrary();
    ~FFontLibrary() override;

    double GetWidth(std::string_view Line, const FFontInfo& Font) const override;
    double GetLineHeight(const FFontInfo& Font) const override;
    // From the top of a line.
    double GetBaseline(const FFontInfo& Font) const;
    // Valid until the next call on this library.
    const std::vector<FShapedGlyph>& Shape(std::string_view Line, const FFontFace* Face) const;

private:
    struct FFamily
    {
        // Each character comes from the first that has it.
        std::vector<const FTypeface*> Typefaces;
        std::unordered_map<std::string, std::vector<FShapedGlyph>> ShapedLines;
    };

    FFamily& GetFamily(const FFontFace* Face) const;
    const FTypeface* LoadTypeface(const std::string& File) const;

    FT_LibraryRec_* Library = nullptr;
    mutable std::map<std::string, std::unique_ptr<FTypeface>> Typefaces;
    mutable std::map<const FFontFace*, FFamily> Families;
};

#pragma once

#include "Engine/Devices/Interface/FontLibrary.h"

struct FT_FaceRec_;
struct hb_font_t;

struct FGlyphRequest
{
    const FTypeface* Typeface = nullptr;
    uint32 Index = 0;
    // All in 64ths of a pixel.
    int32 EmSize = 0;
    int32 ShiftX = 0;
    int32 Thickening = 0;

    auto operator<=>(const FGlyphRequest&) const = default;
};

struct FGlyphBitmap
{
    // From the pen position on the baseline to the top left pixel.
    int32 Left = 0, Top = 0;
    int32 Width = 0, Height = 0;
    std::vector<uint8> Coverage;
};

// One font file: HarfBuzz shapes with it, FreeType draws from it.
class FTypeface : FNonCopyable
{
public:
    // Null when the file is missing or is no scalable font.
    static std::unique_ptr<FTypeface> Load(FT_LibraryRec_* Library, const std::string& File);
    ~FTypeface();

    // In ems.
    double GetAscent() const;
    double GetLineHeight() const;
    bool HasCharacter(char32_t Character) const;
    void Shape(std::u32string_view Run, std::vector<FShapedGlyph>& Glyphs) const;
    FGlyphBitmap Rasterize(const FGlyphRequest& Request) const;

private:
    FT_FaceRec_* Face = nullptr;
    hb_font_t* ShapingFont = nullptr;
};

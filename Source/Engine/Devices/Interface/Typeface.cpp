/*
 * Opens one font file in two libraries: FreeType for metrics, character lookup and bitmaps,
 * HarfBuzz for shaping. Shape yields glyph indices with distances in ems, which hold for any size,
 * and Rasterize draws such an index at a given size. The indices agree because both libraries read
 * face 0 of the same file. Rasterize changes the size and glyph slot of the shared face although
 * it is const, so calls on one typeface must not overlap.
 */
#include "Engine/Devices/Interface/Typeface.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H
#include <hb.h>

#include <algorithm>

// Library must outlive the typeface, whose destructor still hands the face back to it.
std::unique_ptr<FTypeface> FTypeface::Load(FT_LibraryRec_* Library, const std::string& File)
{
    auto Typeface = std::make_unique<FTypeface>();
    if (FT_New_Face(Library, File.c_str(), 0, &Typeface->Face) != 0 || !FT_IS_SCALABLE(Typeface->Face))
        return nullptr;

    hb_blob_t* Blob = hb_blob_create_from_file(File.c_str());
    hb_face_t* ShapingFace = hb_face_create(Blob, 0);
    // No scale is set, so HarfBuzz answers in font units, which Shape divides by the units per em.
    Typeface->ShapingFont = hb_font_create(ShapingFace);
    // Only the local references are dropped: the font holds on to the face, and the face to the
    // blob.
    hb_face_destroy(ShapingFace);
    hb_blob_destroy(Blob);
    return Typeface;
}

FTypeface::~FTypeface()
{
    hb_font_destroy(ShapingFont);
    FT_Done_Face(Face);
}

double FTypeface::GetAscent() const
{
    return double(Face->ascender) / Face->units_per_EM;
}

double FTypeface::GetLineHeight() const
{
    return double(Face->height) / Face->units_per_EM;
}

bool FTypeface::HasCharacter(char32_t Character) const
{
    // Index 0 is the glyph for missing characters.
    return FT_Get_Char_Index(Face, Character) != 0;
}

void FTypeface::Shape(std::u32string_view Run, std::vector<FShapedGlyph>& Glyphs) const
{
    // Ligatures would ignore the letter spacing, and leave the caret no place between their letters.
    const hb_feature_t NoLigatures{HB_TAG('l', 'i', 'g', 'a'), 0, HB_FEATURE_GLOBAL_START, HB_FEATURE_GLOBAL_END};
    hb_buffer_t* Buffer = hb_buffer_create();
    hb_buffer_add_utf32(Buffer, reinterpret_cast<const uint32*>(Run.data()), Num(Run), 0, Num(Run));
    // Shaping needs a direction and a script, which are taken from the text itself.
    hb_buffer_guess_segment_properties(Buffer);
    hb_shape(ShapingFont, Buffer, &NoLigatures, 1);

    unsigned Count = 0;
    // Both arrays belong to the buffer, so it is destroyed after the loop.
    const hb_glyph_info_t* Infos = hb_buffer_get_glyph_infos(Buffer, &Count);
    const hb_glyph_position_t* Positions = hb_buffer_get_glyph_positions(Buffer, nullptr);
    const double UnitsPerEm = Face->units_per_EM;
    for (unsigned Index = 0; Index < Count; ++Index)
    {
        const hb_glyph_position_t& Position = Positions[Index];
        // HarfBuzz counts Y upwards, hence the sign.
        const FVector2D Offset(Position.x_offset, -Position.y_offset);
        // After shaping, codepoint holds a glyph index and no longer a character.
        Glyphs.push_back({this, Infos[Index].codepoint, Offset / UnitsPerEm, Position.x_advance / UnitsPerEm});
    }
    hb_buffer_destroy(Buffer);
}

FGlyphBitmap FTypeface::Rasterize(const FGlyphRequest& Request) const
{
    // Light hinting sharpens the horizontal edges and leaves the widths as they were shaped.
    constexpr FT_Int32 LoadFlags = FT_LOAD_TARGET_LIGHT | FT_LOAD_NO_BITMAP;
    // At 72 dpi a point is a pixel, so an EmSize of 1024 means 16 pixels.
    if (FT_Set_Char_Size(Face, 0, Request.EmSize, 72, 72) != 0 || FT_Load_Glyph(Face, Request.Index, LoadFlags) != 0)
        return {};

    const FT_GlyphSlot Slot = Face->glyph;
    FT_Outline_Embolden(&Slot->outline, 2 * Request.Thickening);
    // Emboldening grows the outline to the right and upwards, so half the growth is taken back to
    // keep it centred.
    FT_Outline_Translate(&Slot->outline, Request.ShiftX - Request.Thickening, -Request.Thickening);
    if (FT_Render_Glyph(Slot, FT_RENDER_MODE_LIGHT) != 0)
        return {};

    FGlyphBitmap Bitmap{Slot->bitmap_left, -Slot->bitmap_top, int32(Slot->bitmap.width), int32(Slot->bitmap.rows)};
    // Copied row by row, because the pitch may exceed the width.
    for (int32 Row = 0; Row < Bitmap.Height; ++Row)
        std::copy_n(Slot->bitmap.buffer + Row * Slot->bitmap.pitch, Bitmap.Width, std::back_inserter(Bitmap.Coverage));
    return Bitmap;
}

/*
 * Packs glyph bitmaps into one texture, on shelves of equal height, and remembers where each one
 * lies. Find rasterizes only what it does not know yet. When no shelf has room, the callback runs
 * and everything is dropped, so a reference or texture place obtained earlier may be void after
 * any later Find.
 */
#include "Engine/Devices/Interface/GlyphAtlas.h"

namespace
{
// Shelves come in steps of this height, so that glyphs of nearly one size share them.
constexpr int32 ShelfStep = 8;
} // namespace

FGlyphAtlas::FGlyphAtlas(std::function<void()> InBeforeEmptying) : BeforeEmptying(std::move(InBeforeEmptying))
{
    // All four channels read the one stored, so coverage serves as both colour and alpha.
    constexpr GLint Swizzle[] = {GL_RED, GL_RED, GL_RED, GL_RED};
    Texture.Bind(0);
    glTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_RGBA, Swizzle);
    Empty();
}

void FGlyphAtlas::Empty()
{
    Glyphs.clear();
    Shelves.clear();
    // Placed first and so at the corner, where its four full texels meet at SolidPoint.
    Place({.Width = 2, .Height = 2, .Coverage = {255, 255, 255, 255}});
}

FGlyphAtlas::FShelf* FGlyphAtlas::FindShelf(int32 Width, int32 Height)
{
    // Rounds up to a whole step: 17 becomes 24, and 16 stays 16.
    const int32 ShelfHeight = (Height + ShelfStep - 1) / ShelfStep * ShelfStep;
    for (FShelf& Shelf : Shelves)
        if (Shelf.Height == ShelfHeight && Shelf.UsedWidth + Width <= Side)
            return &Shelf;

    const int32 Top = Shelves.empty() ? 0 : Shelves.back().Y + Shelves.back().Height;
    return Top + ShelfHeight <= Side ? &Shelves.emplace_back(FShelf{Top, ShelfHeight}) : nullptr;
}

FAtlasGlyph FGlyphAtlas::Place(const FGlyphBitmap& Bitmap)
{
    // In an emptied atlas the solid place takes one shelf of 8, which leaves 2040 rows. Any bitmap
    // let through here fits in those, so the second FindShelf cannot fail.
    if (Bitmap.Coverage.empty() || Bitmap.Width > Side || Bitmap.Height > Side - ShelfStep)
        return {};

    FShelf* Shelf = FindShelf(Bitmap.Width, Bitmap.Height);
    if (!Shelf)
    {
        BeforeEmptying();
        Empty();
        Shelf = FindShelf(Bitmap.Width, Bitmap.Height);
    }
    const int32 X = Shelf->UsedWidth;
    Shelf->UsedWidth += Bitmap.Width;

    Texture.Bind(0);
    // Rows are packed without padding, while OpenGL by default expects them to start at multiples
    // of four bytes.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexSubImage2D(GL_TEXTURE_2D, 0, X, Shelf->Y, Bitmap.Width, Bitmap.Height, GL_RED, GL_UNSIGNED_BYTE,
                    Bitmap.Coverage.data());

    const double Width = Bitmap.Width, Height = Bitmap.Height, Texel = 1.0 / Side;
    return {{double(Bitmap.Left), double(Bitmap.Top), Width, Height},
            {X * Texel, Shelf->Y * Texel, Width * Texel, Height * Texel}};
}

const FAtlasGlyph& FGlyphAtlas::Find(const FGlyphRequest& Request)
{
    if (const FAtlasGlyph* Known = FindValue(Glyphs, Request))
        return *Known;
    // Placing may empty the map, so the entry is added only afterwards.
    const FAtlasGlyph Placed = Place(Request.Typeface->Rasterize(Request));
    return Glyphs[Request] = Placed;
}

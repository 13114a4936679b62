#pragma once

#include "Engine/Devices/Gl.h"
#include "Engine/Devices/Interface/Typeface.h"
#include "Engine/Widgets/Geometry.h"

#include <functional>

struct FAtlasGlyph
{
    // In pixels from the pen position; empty for a blank.
    FRect Rect;
    FRect TextureRect;
};

// One texture of fixed size for all glyphs, as premultiplied white. When it is full it is emptied.
class FGlyphAtlas
{
public:
    static constexpr int32 Side = 2048;
    // A place that is always solid, so that plain shapes need no other texture.
    static constexpr FVector2D SolidPoint{1.0 / Side, 1.0 / Side};

    // BeforeEmptying must draw whatever still waits with the present glyphs.
    explicit FGlyphAtlas(std::function<void()> InBeforeEmptying);

    const FAtlasGlyph& Find(const FGlyphRequest& Request);

    const FGlTexture Texture{{Side, Side}, GL_R8, GL_NEAREST};

private:
    struct FShelf
    {
        int32 Y = 0, Height = 0, UsedWidth = 0;
    };

    void Empty();
    FShelf* FindShelf(int32 Width, int32 Height);
    FAtlasGlyph Place(const FGlyphBitmap& Bitmap);

    std::function<void()> BeforeEmptying;
    std::vector<FShelf> Shelves;
    std::map<FGlyphRequest, FAtlasGlyph> Glyphs;
};

/*
 * Turns a draw list into batched triangles. Draw opens the batch, adds the elements in list order
 * and ends it. Boxes with a texture draw from their own uploaded image, while text and plain
 * shapes share the glyph atlas, so they can follow each other without a change of texture. For
 * text, the font library supplies glyphs and advances, and the atlas supplies their pixels.
 */
#include "Engine/Devices/Interface/InterfaceRenderer.h"

#include "Engine/Assets/Texture.h"
#include "Engine/Devices/Interface/GlyphAtlas.h"
#include "Engine/Devices/Interface/Shapes.h"
#include "Engine/Devices/Interface/TriangleBatch.h"

namespace
{
constexpr int32 SubpixelsPerPixel = 64;
// Sizes come in steps, so that a text that grows does not fill the atlas.
constexpr int32 SizeStepsPerPixel = 4;
// Small text is placed to a part of a pixel, which keeps its letters evenly spaced.
constexpr int32 SmallTextPositionsPerPixel = 4;
constexpr double SmallTextEmPixels = 40;

// Colours are premultiplied before the mipmaps are made, so the hidden colour of transparent
// pixels does not bleed into the smaller levels.
std::unique_ptr<FGlTexture> Upload(const UTexture2D& Image)
{
    std::vector<FBlendColor> Pixels;
    for (size_t At = 0; At + 3 < Image.Pixels.size(); At += 4)
        Pixels.push_back(FBlendColor::Premultiply(
            {Image.Pixels[At], Image.Pixels[At + 1], Image.Pixels[At + 2], Image.Pixels[At + 3]}));

    auto Texture =
        std::make_unique<FGlTexture>(FPixelSize{Image.Width, Image.Height}, GL_RGBA8, GL_LINEAR, Pixels.data());
    Texture->Bind(0);
    glGenerateMipmap(GL_TEXTURE_2D);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    // Leans half a level towards the larger mipmap, which keeps shrunken images sharper.
    glTexParameterf(GL_TEXTURE_2D, GL_TEXTURE_LOD_BIAS, -0.5f);
    return Texture;
}
} // namespace

struct FInterfaceRenderer::FState
{
    void Add(const FDrawElement& Element);
    void AddImage(const FDrawBox& Box, const std::optional<FRect>& Clip);
    void AddText(const FDrawText& Text);
    void AddGlyphs(const FDrawText& Text, FVector2D Offset, FLinearColor Color, double Thickening);

    FFontLibrary Fonts;
    FTriangleBatch Batch;
    // Waiting triangles still point at places that an emptied atlas will reuse, so they are drawn
    // first. Batch is declared earlier because this callback needs it.
    FGlyphAtlas Atlas{[this] { Batch.Flush(); }};
    // Loaded textures live until exit, so their addresses are never used again.
    std::map<const UTexture2D*, std::unique_ptr<FGlTexture>> Images;
};

void FInterfaceRenderer::FState::Add(const FDrawElement& Element)
{
    if (const FDrawBox* Box = std::get_if<FDrawBox>(&Element.Shape); Box && Box->Brush.Texture)
        return AddImage(*Box, Element.Clip);

    Batch.Select(Atlas.Texture, Element.Clip);
    std::visit(
        [this]<class FShape>(const FShape& Shape) {
            if constexpr (std::is_same_v<FShape, FDrawText>)
                AddText(Shape);
            else
                AddShape(Batch, Shape);
        },
        Element.Shape);
}

void FInterfaceRenderer::FState::AddImage(const FDrawBox& Box, const std::optional<FRect>& Clip)
{
    // A new slot is null, so an image is uploaded at its first use. Later changes to its pixels
    // are not picked up.
    std::unique_ptr<FGlTexture>& Texture = Images[Box.Brush.Texture];
    if (!Texture)
        Texture = Upload(*Box.Brush.Texture);
    Batch.Select(*Texture, Clip);
    Batch.AddRect(Box.Rect, Box.Brush.Color, Box.TextureRect);
}

void FInterfaceRenderer::FState::AddText(const FDrawText& Text)
{
    // Later passes cover earlier ones, so the shadow lies lowest and the fill on top. A pass with
    // a fully transparent colour adds nothing.
    AddGlyphs(Text, Text.Effects.ShadowOffset, Text.Effects.ShadowColor, 0);
    AddGlyphs(Text, {}, Text.Effects.OutlineColor, Text.Effects.OutlineSize);
    AddGlyphs(Text, {}, Text.Color, 0);
}

void FInterfaceRenderer::FState::AddGlyphs(const FDrawText& Text, FVector2D Offset, FLinearColor Color,
                                           double Thickening)
{
    const double Em = Text.Font.GetEmSize();
    // Put as a negation so that a size that is not a number is turned away too.
    if (!(Color.A > 0 && Em >= 1 && Em < FGlyphAtlas::Side))
        return;

    const FBlendColor Blend = Color;
    // In 64ths of a pixel, rounded to a quarter: an em of 13.3 gives 53 steps, or 848, which is
    // 13.25 pixels. Advances still use the exact em.
    const int32 EmSize = FMath::RoundToInt(Em * SizeStepsPerPixel) * (SubpixelsPerPixel / SizeStepsPerPixel);
    const int32 Positions = Em < SmallTextEmPixels ? SmallTextPositionsPerPixel : 1;
    const double Baseline = std::round(Text.Position.Y + Fonts.GetBaseline(Text.Font)) + std::round(Offset.Y);
    double PenX = std::round(Text.Position.X) + std::round(Offset.X);
    for (const FShapedGlyph& Shaped : Fonts.Shape(Text.Text, Text.Font.Face))
    {
        // In small text an X of 10.3 becomes 10.25, so the glyph is requested with a Shift of 16
        // and drawn from pixel 10. Large text lands on whole pixels with a Shift of 0.
        const double X = std::round((PenX + Shaped.Offset.X * Em) * Positions) / Positions;
        const int32 Shift = int32(FMath::Frac(X) * SubpixelsPerPixel);
        const FAtlasGlyph& Glyph =
            Atlas.Find({Shaped.Typeface, Shaped.Index, EmSize, Shift, int32(Thickening * SubpixelsPerPixel)});

        FRect Rect = Glyph.Rect;
        Rect.X += std::floor(X);
        Rect.Y += Baseline + std::round(Shaped.Offset.Y * Em);
        // Blanks such as spaces add no rectangle but still move the pen.
        if (!Rect.IsEmpty())
            Batch.AddRect(Rect, Blend, Glyph.TextureRect);
        // The pen itself is not rounded, so rounding errors do not add up along the line.
        PenX += Shaped.GetAdvance(Text.Font);
    }
}

FInterfaceRenderer::FInterfaceRenderer() : State(std::make_unique<FState>()) {}

FInterfaceRenderer::~FInterfaceRenderer() = default;

// Measuring uses the same library as drawing, so measured widths agree with the pen's advances.
// The reference lives as long as the renderer.
const FTextMeasurer& FInterfaceRenderer::GetTextMeasurer() const
{
    return State->Fonts;
}

void FInterfaceRenderer::Draw(const FDrawList& DrawList, int32 Width, int32 Height)
{
    State->Batch.Begin({Width, Height});
    for (const FDrawElement& Element : DrawList.Elements)
        State->Add(Element);
    State->Batch.End();
}

/*
 * Blends, shrinks, pastes and encodes pictures. Work is done in linear colours with straight
 * alpha, and conversion to sRGB bytes waits until encoding. Since colour is not premultiplied,
 * both blending and averaging weight it by alpha and divide again afterwards.
 */
#include "Kit/Image.h"

#include <stb_image_write.h>

namespace
{
constexpr int JpegQuality = 90;

std::vector<FColor> ToBytes(const FPicture& Picture)
{
    std::vector<FColor> Bytes(Picture.Pixels.size());
    std::ranges::transform(Picture.Pixels, Bytes.begin(), &FLinearColor::ToSRGB);
    return Bytes;
}

// The callback of the stb writers. They may deliver a file in many pieces, so each is appended to
// the string passed as context.
void AppendTo(void* File, void* Bytes, int Count)
{
    static_cast<std::string*>(File)->append(static_cast<const char*>(Bytes), Count);
}

// Weighted by alpha. A wholly clear block keeps its first colour, which filtering bleeds into the edges beside it.
FLinearColor AverageBlock(const FPicture& Picture, int32 Left, int32 Top, int32 Size)
{
    FLinearColor Sum{0, 0, 0, 0};
    for (int32 I = 0; I < Size * Size; ++I)
    {
        const FLinearColor& Pixel = Picture.At(Left + I % Size, Top + I / Size);
        // Weighting keeps clear pixels from tinting the result: one opaque red pixel among three
        // clear ones gives pure red with an alpha of 0.25.
        Sum = {Sum.R + Pixel.R * Pixel.A, Sum.G + Pixel.G * Pixel.A, Sum.B + Pixel.B * Pixel.A, Sum.A + Pixel.A};
    }
    if (Sum.A <= 0)
        return Picture.At(Left, Top);
    return {Sum.R / Sum.A, Sum.G / Sum.A, Sum.B / Sum.A, Sum.A / float(Size * Size)};
}
} // namespace

FLinearColor Composite(const FLinearColor& Bottom, const FLinearColor& Top)
{
    // Below is what still shows of the lower colour. Half-clear ink over an opaque pixel gives 0.5
    // + 0.5, so the result stays opaque.
    const float Below = Bottom.A * (1 - Top.A), Alpha = Below + Top.A;
    // With both clear there is nothing to divide by, and the lower pixel keeps its colour.
    if (Alpha <= 0)
        return Bottom;
    const auto Mix = [&](float Under, float Over) { return (Under * Below + Over * Top.A) / Alpha; };
    return {Mix(Bottom.R, Top.R), Mix(Bottom.G, Top.G), Mix(Bottom.B, Top.B), Alpha};
}

FPicture::FPicture(int32 InWidth, int32 InHeight, const FLinearColor& Fill)
    : Width(InWidth), Height(InHeight), Pixels(size_t(InWidth) * InHeight, Fill)
{
}

FPicture FPicture::Shrunk(int32 Factor) const
{
    // Integer division drops pixels that do not fill a block: 10 wide by a factor of 4 gives 2,
    // and the last two columns are left out.
    FPicture Small(Width / Factor, Height / Factor);
    for (int32 Y = 0; Y < Small.Height; ++Y)
        for (int32 X = 0; X < Small.Width; ++X)
            Small.At(X, Y) = AverageBlock(*this, X * Factor, Y * Factor, Factor);
    return Small;
}

void FPicture::Paste(const FPicture& Other, int32 Left, int32 Top)
{
    // Clips to the overlap of both pictures, so Left and Top may be negative or lie beyond the
    // edge.
    for (int32 Y = std::max(Top, 0); Y < std::min(Top + Other.Height, Height); ++Y)
        for (int32 X = std::max(Left, 0); X < std::min(Left + Other.Width, Width); ++X)
            At(X, Y) = Composite(At(X, Y), Other.At(X - Left, Y - Top));
}

std::string FPicture::EncodePng() const
{
    std::string File;
    // Four bytes a pixel in rows without padding. The temporary array lives until the call has
    // returned.
    stbi_write_png_to_func(AppendTo, &File, Width, Height, 4, ToBytes(*this).data(), Width * 4);
    return File;
}

std::string FPicture::EncodeJpeg() const
{
    std::string File;
    // The JPEG writer takes four channels but ignores alpha, so clear pixels show their bare
    // colour.
    stbi_write_jpg_to_func(AppendTo, &File, Width, Height, 4, ToBytes(*this).data(), JpegQuality);
    return File;
}

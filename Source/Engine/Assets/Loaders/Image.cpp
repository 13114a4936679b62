/*
 * Turns the bytes of a PNG or JPEG into a texture's size and RGBA pixels. The size comes from the
 * header first, so that an oversized image is refused before its pixels are decoded.
 */
#include "Engine/Assets/Loaders/Loaders.h"
#include "Engine/Assets/Texture.h"

#include <memory>
#include <stb_image.h>

namespace AssetLoaders
{
void Decode(std::string_view Bytes, UTexture2D& Texture)
{
    // At the limit the pixels take 8192 * 8192 * 4 = 268435456 bytes, which still fits the int
    // product below.
    constexpr int MaxSidePixels = 8192;
    constexpr int Rgba = 4;
    Require(Bytes.starts_with("\x89PNG") || Bytes.starts_with("\xFF\xD8"), "it is neither PNG nor JPEG");

    const auto* Data = reinterpret_cast<const stbi_uc*>(Bytes.data());
    const int Size = static_cast<int>(Bytes.size());
    int Channels = 0;
    Require(stbi_info_from_memory(Data, Size, &Texture.Width, &Texture.Height, &Channels), "its header is unreadable");
    Require(Texture.Width <= MaxSidePixels && Texture.Height <= MaxSidePixels, "the image is too large");

    // Asking for four channels makes stb convert whatever the file holds to RGBA; Channels still
    // reports the file's own count.
    const std::unique_ptr<stbi_uc, void (*)(void*)> Pixels(
        stbi_load_from_memory(Data, Size, &Texture.Width, &Texture.Height, &Channels, Rgba), stbi_image_free);
    Require(Pixels != nullptr, "its pixels are unreadable");
    Texture.Pixels.assign(Pixels.get(), Pixels.get() + Texture.Width * Texture.Height * Rgba);
}
} // namespace AssetLoaders

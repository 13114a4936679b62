/*
 * Resolves fonts and images from the content folder for the interface, and formats clock times.
 * The font faces are looked up together at the first use, and images one by one. Both outcomes,
 * found or missing, stay in function statics.
 */
#include "Ui/VornStyle.h"

#include "Engine/Assets/Texture.h"
#include "Engine/Core/Files.h"
#include "Engine/Core/Log.h"

#include <array>
#include <map>

namespace
{
constexpr float FontScale = 0.9f;

FFontFace FindFace(const char* FileName, EDefaultTypeface Fallback)
{
    const std::string Path = Paths::ContentDir() + "/UI/Fonts/" + FileName;
    if (Files::FileExists(Path))
        return {Path, Fallback};
    Log::Info("[ui] font ontbreekt: %s (standaardfont gebruikt)", Path);
    return {"", Fallback};
}

const FFontFace& GetFace(EVornFont Face)
{
    // In the order of EVornFont, whose value is the index below.
    static const std::array Faces{
        FindFace("SairaExtraCondensed-ExtraBold.ttf", EDefaultTypeface::Bold),
        FindFace("Barlow-Regular.ttf", EDefaultTypeface::Regular),
        FindFace("Barlow-Medium.ttf", EDefaultTypeface::Regular),
        FindFace("Barlow-SemiBold.ttf", EDefaultTypeface::Bold),
        FindFace("IBMPlexMono-SemiBold.ttf", EDefaultTypeface::Mono),
    };
    return Faces[size_t(Face)];
}
} // namespace

FFontInfo VornUI::Font(EVornFont Face, float Size, int32 LetterSpacing)
{
    const FFontFace& Found = GetFace(Face);
    const float Points = Size * FontScale;
    // Without a file the size is rounded to whole points: 14 becomes 12.6 and then 13.
    return {&Found, Found.File.empty() ? float(FMath::RoundToInt(Points)) : Points, LetterSpacing};
}

const FBrush* VornUI::ImageBrush(std::string_view FileName, FVector2D Size)
{
    // Map nodes stay put while others are added, so the brush pointers handed out remain valid.
    static std::map<std::string, std::optional<FBrush>> Brushes;
    const auto [Entry, bNew] = Brushes.try_emplace(Printf("%s@%.0fx%.0f", FileName, Size.X, Size.Y));
    if (bNew)
        if (const UTexture2D* Texture = LoadTextureFile(Printf("%s/UI/Images/%s", Paths::ContentDir(), FileName)))
            Entry->second = FBrush::Image(Texture, Size * Scale);
    return Entry->second ? &*Entry->second : nullptr;
}

std::string VornUI::FormatClock(float Seconds)
{
    // Rounds down, so 65.9 shows as 1:05, and a negative time shows as 0:00.
    const int32 Whole = FMath::Max(FMath::FloorToInt(Seconds), 0);
    return Printf("%d:%02d", Whole / 60, Whole % 60);
}

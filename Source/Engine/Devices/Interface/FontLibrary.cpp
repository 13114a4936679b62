/*
 * Turns lines of text into glyphs measured in ems. A face leads to a family, an ordered list of
 * typefaces whose files are each loaded once. Shape splits a line into runs by typeface and caches
 * the glyphs in the family, and the measuring methods scale the same data by the font's em size.
 * The const methods fill these caches without a lock, so calls must not overlap between threads.
 */
#include "Engine/Devices/Interface/FontLibrary.h"

#include "Engine/Core/Files.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Text.h"
#include "Engine/Devices/Interface/Typeface.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>

namespace
{
// Clocks and counters make new lines without end, so a face's cache starts afresh at this size.
constexpr size_t MaxShapedLines = 4096;

// Names must follow the order of EDefaultTypeface. When no folder has the file, the bare name is
// returned, so a failed load can still name it in the log.
std::string FindDefaultTypeface(EDefaultTypeface Typeface)
{
    constexpr const char* Names[] = {"DejaVuSans.ttf", "DejaVuSans-Bold.ttf", "DejaVuSansMono.ttf"};
    const char* Name = Names[size_t(Typeface)];
    for (const char* Folder : {"truetype/dejavu", "TTF", "dejavu", "dejavu-sans-fonts", "dejavu-sans-mono-fonts"})
        if (std::string File = Printf("/usr/share/fonts/%s/%s", Folder, Name); Files::FileExists(File))
            return File;
    return Name;
}

// For Chinese, Japanese and Korean, which the default typefaces lack. Empty when the system has none.
std::string FindEastAsianTypeface()
{
    for (const char* Name : {"opentype/noto/NotoSansCJK-Regular.ttc", "noto-cjk/NotoSansCJK-Regular.ttc",
                             "google-noto-sans-cjk-fonts/NotoSansCJK-Regular.ttc", "truetype/wqy/wqy-microhei.ttc",
                             "truetype/wqy/wqy-zenhei.ttc", "truetype/droid/DroidSansFallbackFull.ttf"})
        if (std::string File = Printf("/usr/share/fonts/%s", Name); Files::FileExists(File))
            return File;
    return {};
}

// The list must not be empty. A character that no typeface has goes to the first one.
const FTypeface* PickTypeface(std::span<const FTypeface* const> Typefaces, char32_t Character)
{
    const auto Found = std::ranges::find_if(Typefaces, [&](const FTypeface* T) { return T->HasCharacter(Character); });
    return Found == Typefaces.end() ? Typefaces.front() : *Found;
}

// Takes the longest run that one typeface serves, so that neighbouring characters are shaped
// together. Two Latin letters, three Chinese ones and a Latin one make runs of 2, 3 and 1 if the
// first typeface lacks Chinese. Without typefaces the result is empty.
std::vector<FShapedGlyph> ShapeInRuns(std::u32string_view Text, std::span<const FTypeface* const> Typefaces)
{
    std::vector<FShapedGlyph> Glyphs;
    while (!Text.empty() && !Typefaces.empty())
    {
        const FTypeface* Typeface = PickTypeface(Typefaces, Text.front());
        size_t Length = 1;
        while (Length < Text.size() && PickTypeface(Typefaces, Text[Length]) == Typeface)
            ++Length;
        Typeface->Shape(Text.substr(0, Length), Glyphs);
        Text.remove_prefix(Length);
    }
    return Glyphs;
}
} // namespace

FFontLibrary::FFontLibrary()
{
    FT_Init_FreeType(&Library);
}

FFontLibrary::~FFontLibrary()
{
    // FreeType's shutdown also destroys the faces still open in the library, so the typefaces must
    // go first.
    Typefaces.clear();
    FT_Done_FreeType(Library);
}

const FTypeface* FFontLibrary::LoadTypeface(const std::string& File) const
{
    const auto [Entry, bNew] = Typefaces.try_emplace(File);
    // A failed load stays in the map as null, so each file is tried and warned about once.
    if (bNew && !(Entry->second = FTypeface::Load(Library, File)))
        Log::Warning("[fonts] cannot load %s", File);
    return Entry->second.get();
}

FFontLibrary::FFamily& FFontLibrary::GetFamily(const FFontFace* Face) const
{
    // The address is the key, so a face must not change or move once used. Null has a family of
    // its own, made from a default FFontFace.
    const auto [Entry, bNew] = Families.try_emplace(Face);
    if (!bNew)
        return Entry->second;

    const FFontFace Wanted = Face ? *Face : FFontFace();
    // The order is the order of preference. A file may come up twice, as when the fallback is
    // Regular itself, which changes nothing because the first match wins.
    for (const std::string& File : {Wanted.File, FindDefaultTypeface(Wanted.Fallback),
                                    FindDefaultTypeface(EDefaultTypeface::Regular), FindEastAsianTypeface()})
        if (const FTypeface* Typeface = File.empty() ? nullptr : LoadTypeface(File))
            Entry->second.Typefaces.push_back(Typeface);
    return Entry->second;
}

const std::vector<FShapedGlyph>& FFontLibrary::Shape(std::string_view Line, const FFontFace* Face) const
{
    FFamily& Family = GetFamily(Face);
    // Emptied before the new line goes in, so the returned reference is to a living entry, while
    // earlier ones from this family are lost.
    if (Family.ShapedLines.size() >= MaxShapedLines)
        Family.ShapedLines.clear();

    const auto [Entry, bNew] = Family.ShapedLines.try_emplace(std::string(Line));
    if (bNew)
    {
        std::u32string Characters = Str::ToUtf32(Line);
        // Control characters such as tabs become spaces before shaping. The cache key remains the
        // line as given.
        std::ranges::replace_if(
            Characters, [](char32_t Character) { return Character < U' '; }, U' ');
        Entry->second = ShapeInRuns(Characters, Family.Typefaces);
    }
    return Entry->second;
}

// Letter spacing counts after the last glyph too. An advance of 0.5 with spacing 100 at 20 pixels
// per em adds (0.5 + 0.1) * 20 = 12.
double FFontLibrary::GetWidth(std::string_view Line, const FFontInfo& Font) const
{
    double Width = 0;
    for (const FShapedGlyph& Glyph : Shape(Line, Font.Face))
        Width += Glyph.GetAdvance(Font);
    return Width;
}

// Taken from the first typeface even if others supply the glyphs, so the height does not depend on
// the text.
double FFontLibrary::GetLineHeight(const FFontInfo& Font) const
{
    const FFamily& Family = GetFamily(Font.Face);
    return Family.Typefaces.empty() ? 0 : Family.Typefaces.front()->GetLineHeight() * Font.GetEmSize();
}

double FFontLibrary::GetBaseline(const FFontInfo& Font) const
{
    const FFamily& Family = GetFamily(Font.Face);
    return Family.Typefaces.empty() ? 0 : Family.Typefaces.front()->GetAscent() * Font.GetEmSize();
}

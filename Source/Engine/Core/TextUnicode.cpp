/*
 * Converts between UTF-8 and code points, and sorts characters into letters, digits and blanks.
 * Decode is the one reader: lengths, substrings and ToUtf32 all step through the text with it, so
 * they agree on what counts as one character even in badly encoded text. Encode is its counterpart
 * for writing and expects a scalar value, which FromUtf32 ensures. Positions are found by walking
 * from the start, so their cost grows with the text.
 */
#include "Engine/Core/Text.h"

#include <algorithm>

namespace
{
constexpr char32_t ReplacementCharacter = 0xFFFD;

// Both ends belong to the range, so a single character has First equal to Last.
struct FCharacterRange
{
    char32_t First, Last;
};

// Beyond ASCII everything is a letter but for these blocks of punctuation, symbols and private use.
constexpr FCharacterRange NonLetters[] = {
    {0x80, 0xA9},     {0xAB, 0xB4},     {0xB6, 0xB9},     {0xBB, 0xBF},       {0xD7, 0xD7},
    {0xF7, 0xF7},     {0x2000, 0x2BFF}, {0x2E00, 0x2E7F}, {0x3000, 0x303F},   {0xD800, 0xF8FF},
    {0xFE00, 0xFE6F}, {0xFEFF, 0xFF20}, {0xFFE0, 0xFFFF}, {0x1F000, 0x1FFFF}, {0xE0000, 0xFFFFFFFF},
};

constexpr FCharacterRange Whitespace[] = {{0x09, 0x0D},     {0x20, 0x20},     {0x85, 0x85},     {0xA0, 0xA0},
                                          {0x2000, 0x200A}, {0x2028, 0x2029}, {0x202F, 0x202F}, {0x3000, 0x3000}};

template <size_t Count>
bool IsIn(const FCharacterRange (&Ranges)[Count], char32_t Character)
{
    return std::ranges::any_of(Ranges, [=](auto Range) { return Character >= Range.First && Character <= Range.Last; });
}

bool IsScalarValue(char32_t Character)
{
    return Character <= 0x10FFFF && (Character < 0xD800 || Character > 0xDFFF);
}

// Reads the character at the offset and steps past it. A bad byte counts as one character.
char32_t Decode(std::string_view Text, size_t& Offset)
{
    // The offset must lie inside the text. It moves past the lead byte at once, so each failure
    // below consumes exactly one byte and a loop over the text always ends.
    const uint8 Lead = static_cast<uint8>(Text[Offset++]);
    if (Lead < 0x80)
        return Lead;

    const size_t TrailCount = Lead >= 0xF0 ? 3 : Lead >= 0xE0 ? 2 : 1;
    // Turns away stray trail bytes (0x80 to 0xBF), leads above 0xF7 and sequences that the text
    // cuts short.
    if (Lead < 0xC0 || Lead > 0xF7 || TrailCount > Text.size() - Offset)
        return ReplacementCharacter;

    // The mask keeps the payload of the lead: 5, 4 or 3 bits for 1, 2 or 3 trail bytes. For C3 A9
    // that is 3, and 3 << 6 | 0x29 gives U+00E9.
    char32_t Character = Lead & (0x3F >> TrailCount);
    for (const char Trail : Text.substr(Offset, TrailCount))
    {
        if ((Trail & 0xC0) != 0x80)
            return ReplacementCharacter;
        Character = Character << 6 | (Trail & 0x3F);
    }

    // A character must use its shortest form. C0 80 would decode to 0, which is below 0x80, and is
    // refused.
    constexpr char32_t SmallestOfLength[] = {0, 0x80, 0x800, 0x10000};
    if (Character < SmallestOfLength[TrailCount] || !IsScalarValue(Character))
        return ReplacementCharacter;
    // Trail bytes are skipped only after success. After a failure they are read again, each as a
    // character of its own.
    Offset += TrailCount;
    return Character;
}

void Encode(char32_t Character, std::string& Out)
{
    constexpr uint8 LeadMarks[] = {0x00, 0xC0, 0xE0, 0xF0};
    // Each comparison adds one trail byte. U+20AC passes two of them, so the lead is 0xE0 | 2 and
    // the bytes are E2 82 AC.
    const int32 TrailCount = (Character >= 0x80) + (Character >= 0x800) + (Character >= 0x10000);
    Out += static_cast<char>(LeadMarks[TrailCount] | Character >> (6 * TrailCount));
    for (int32 Trail = TrailCount - 1; Trail >= 0; --Trail)
        Out += static_cast<char>(0x80 | (Character >> (6 * Trail) & 0x3F));
}

// Stops at the end of the text when the index is too large, and gives 0 for a negative one, so
// Left and Mid need no range checks.
size_t ByteOffsetOf(std::string_view Text, int32 CharacterIndex)
{
    size_t Offset = 0;
    for (; CharacterIndex > 0 && Offset < Text.size(); --CharacterIndex)
        Decode(Text, Offset);
    return Offset;
}
} // namespace

namespace Str
{
int32 Len(std::string_view Text)
{
    int32 Count = 0;
    for (size_t Offset = 0; Offset < Text.size(); ++Count)
        Decode(Text, Offset);
    return Count;
}

std::string Left(std::string_view Text, int32 Count)
{
    return std::string(Text.substr(0, ByteOffsetOf(Text, Count)));
}

std::string Mid(std::string_view Text, int32 Start, int32 Count)
{
    return Left(Text.substr(ByteOffsetOf(Text, Start)), Count);
}

std::u32string ToUtf32(std::string_view Text)
{
    std::u32string Result;
    // Enough for any input, because each character takes at least one byte.
    Result.reserve(Text.size());
    for (size_t Offset = 0; Offset < Text.size();)
        Result += Decode(Text, Offset);
    return Result;
}

std::string FromUtf32(std::u32string_view Text)
{
    std::string Result;
    Result.reserve(Text.size());
    // Surrogates and values above 0x10FFFF have no UTF-8 form and are replaced before Encode sees
    // them.
    for (const char32_t Character : Text)
        Encode(IsScalarValue(Character) ? Character : ReplacementCharacter, Result);
    return Result;
}

std::string MakeValidUtf8(std::string_view Text)
{
    return FromUtf32(ToUtf32(Text));
}

bool IsAlpha(char32_t Character)
{
    // U+FFFD lies in one of the blocks, so a badly encoded byte does not pass for a letter.
    if (Character >= 0x80)
        return !IsIn(NonLetters, Character);
    return (Character >= 'a' && Character <= 'z') || (Character >= 'A' && Character <= 'Z');
}

bool IsAlnum(char32_t Character)
{
    return IsAlpha(Character) || IsDigit(Character);
}

bool IsDigit(char32_t Character)
{
    return Character >= '0' && Character <= '9';
}

bool IsWhitespace(char32_t Character)
{
    return IsIn(Whitespace, Character);
}
} // namespace Str

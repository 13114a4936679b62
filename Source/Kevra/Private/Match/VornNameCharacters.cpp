#include "Match/VornNameCharacters.h"

#include "Engine/Core/Text.h"

#include <algorithm>

namespace
{
struct FRange
{
    char32_t First, Last;
};

template <size_t Count>
bool IsIn(const FRange (&Ranges)[Count], char32_t Character)
{
    return std::ranges::any_of(Ranges,
                               [=](FRange Range) { return Character >= Range.First && Character <= Range.Last; });
}

// Control and format characters, those that draw nothing, the marks that pile up on a letter, private use and
// non-characters.
constexpr FRange Unwanted[] = {
    {0x0000, 0x001F},   {0x007F, 0x009F},   {0x00AD, 0x00AD},   {0x0300, 0x036F},   {0x0483, 0x0489},
    {0x0600, 0x0605},   {0x061C, 0x061C},   {0x06DD, 0x06DD},   {0x070F, 0x070F},   {0x0890, 0x0891},
    {0x08E2, 0x08E2},   {0x115F, 0x1160},   {0x17B4, 0x17B5},   {0x180B, 0x180F},   {0x1AB0, 0x1AFF},
    {0x1DC0, 0x1DFF},   {0x200B, 0x200F},   {0x202A, 0x202E},   {0x2060, 0x206F},   {0x20D0, 0x20FF},
    {0x2800, 0x2800},   {0x3164, 0x3164},   {0xD800, 0xF8FF},   {0xFE00, 0xFE0F},   {0xFE20, 0xFE2F},
    {0xFEFF, 0xFEFF},   {0xFFA0, 0xFFA0},   {0xFFF0, 0xFFFC},   {0xFFFE, 0xFFFF},   {0x110BD, 0x110BD},
    {0x110CD, 0x110CD}, {0x13430, 0x1343F}, {0x1BCA0, 0x1BCA3}, {0x1D173, 0x1D17A}, {0xE0000, 0x10FFFF},
};

constexpr FRange Spaces[] = {{0x0009, 0x000D}, {0x0020, 0x0020}, {0x0085, 0x0085}, {0x00A0, 0x00A0}, {0x1680, 0x1680},
                             {0x2000, 0x200A}, {0x2028, 0x2029}, {0x202F, 0x202F}, {0x205F, 0x205F}, {0x3000, 0x3000}};

constexpr char32_t Colons[] = {U':',      U'\u02D0', U'\u02F8', U'\u05C3', U'\u0589', U'\u0703',
                               U'\u0704', U'\u16EC', U'\u1803', U'\u1809', U'\u2236', U'\u205A',
                               U'\uA789', U'\uFE13', U'\uFE30', U'\uFE55', U'\uFF1A'};

struct FLookAlike
{
    char32_t Character;
    char Latin;
};

// Letters of other scripts that the game's font draws as a Latin one, and the Latin ones that it draws alike. Upper
// and lower case are kept apart: "I" looks like "l", but "i" does not.
constexpr FLookAlike LookAlikes[] = {
    {U'1', 'l'},      {U'I', 'l'},      {U'|', 'l'},      {U'0', 'O'},      {U'\u0251', 'a'}, {U'\u0261', 'g'},
    {U'\u0391', 'A'}, {U'\u0392', 'B'}, {U'\u0395', 'E'}, {U'\u0396', 'Z'}, {U'\u0397', 'H'}, {U'\u0399', 'l'},
    {U'\u039A', 'K'}, {U'\u039C', 'M'}, {U'\u039D', 'N'}, {U'\u039F', 'O'}, {U'\u03A1', 'P'}, {U'\u03A4', 'T'},
    {U'\u03A5', 'Y'}, {U'\u03A7', 'X'}, {U'\u03B1', 'a'}, {U'\u03B9', 'i'}, {U'\u03BA', 'k'}, {U'\u03BD', 'v'},
    {U'\u03BF', 'o'}, {U'\u03C1', 'p'}, {U'\u03C5', 'u'}, {U'\u03C7', 'x'}, {U'\u03F2', 'c'}, {U'\u03F3', 'j'},
    {U'\u0405', 'S'}, {U'\u0406', 'l'}, {U'\u0408', 'J'}, {U'\u0410', 'A'}, {U'\u0412', 'B'}, {U'\u0415', 'E'},
    {U'\u041A', 'K'}, {U'\u041C', 'M'}, {U'\u041D', 'H'}, {U'\u041E', 'O'}, {U'\u0420', 'P'}, {U'\u0421', 'C'},
    {U'\u0422', 'T'}, {U'\u0423', 'Y'}, {U'\u0425', 'X'}, {U'\u0430', 'a'}, {U'\u0435', 'e'}, {U'\u043E', 'o'},
    {U'\u0440', 'p'}, {U'\u0441', 'c'}, {U'\u0443', 'y'}, {U'\u0445', 'x'}, {U'\u0455', 's'}, {U'\u0456', 'i'},
    {U'\u0458', 'j'}, {U'\u04AE', 'Y'}, {U'\u04AF', 'y'}, {U'\u04BB', 'h'}, {U'\u04C0', 'l'}, {U'\u04CF', 'l'},
    {U'\u0501', 'd'}, {U'\u051A', 'Q'}, {U'\u051B', 'q'}, {U'\u051C', 'W'}, {U'\u051D', 'w'}, {U'\u2160', 'l'},
    {U'\u2164', 'V'}, {U'\u2169', 'X'}, {U'\u216C', 'L'}, {U'\u216D', 'C'}, {U'\u216E', 'D'}, {U'\u216F', 'M'},
    {U'\u2170', 'i'}, {U'\u2174', 'v'}, {U'\u2179', 'x'}, {U'\u217C', 'l'}, {U'\u217D', 'c'}, {U'\u217E', 'd'},
    {U'\u217F', 'm'},
};

// Pairs of letters that read as one.
constexpr struct
{
    std::u32string_view Pair;
    char32_t Letter;
} Ligatures[] = {{U"rn", U'm'}, {U"vv", U'w'}};

constexpr char32_t MathLettersFirst = 0x1D400, MathLettersLast = 0x1D6A3;
constexpr char32_t MathDigitsFirst = 0x1D7CE, MathDigitsLast = 0x1D7FF;
constexpr char32_t FullWidthFirst = 0xFF01, FullWidthLast = 0xFF5E;

// The bold, italic, script and other styled letters of mathematics, and full-width forms, as plain ones.
char32_t Unstyled(char32_t Character)
{
    constexpr int32 Letters = 26;
    if (Character >= MathLettersFirst && Character <= MathLettersLast)
    {
        const int32 Index = (Character - MathLettersFirst) % (2 * Letters);
        return Index < Letters ? U'A' + Index : U'a' + Index - Letters;
    }
    if (Character >= MathDigitsFirst && Character <= MathDigitsLast)
        return U'0' + (Character - MathDigitsFirst) % 10;
    if (Character >= FullWidthFirst && Character <= FullWidthLast)
        return Character - FullWidthFirst + U'!';
    return Character;
}

// Lower case for the Latin, Greek and Cyrillic letters.
char32_t ToLower(char32_t Character)
{
    const bool bLatin1 = Character >= 0xC0 && Character <= 0xDE && Character != 0xD7;
    if ((Character >= 'A' && Character <= 'Z') || bLatin1 || (Character >= 0x391 && Character <= 0x3AB) ||
        (Character >= 0x410 && Character <= 0x42F))
        return Character + 0x20;
    if (Character >= 0x400 && Character <= 0x40F)
        return Character + 0x50;
    const bool bEvenUpper = (Character >= 0x100 && Character <= 0x137) || (Character >= 0x14A && Character <= 0x177);
    const bool bOddUpper = (Character >= 0x139 && Character <= 0x148) || (Character >= 0x179 && Character <= 0x17E);
    if ((bEvenUpper && Character % 2 == 0) || (bOddUpper && Character % 2 == 1))
        return Character + 1;
    return Character;
}
} // namespace

namespace VornNameCharacters
{
bool IsUnwanted(char32_t Character)
{
    return IsIn(Unwanted, Character) && !IsSpace(Character);
}

bool IsSpace(char32_t Character)
{
    return IsIn(Spaces, Character);
}

bool IsColon(char32_t Character)
{
    return std::ranges::find(Colons, Character) != std::end(Colons);
}

std::u32string Fold(std::u32string_view Text, bool bLookAlikes)
{
    std::u32string Folded;
    for (char32_t Character : Text)
    {
        Character = Unstyled(Character);
        if (bLookAlikes)
            if (const auto* Found = std::ranges::find(LookAlikes, Character, &FLookAlike::Character);
                Found != std::end(LookAlikes))
                Character = static_cast<char32_t>(Found->Latin);
        Folded += Character;
    }
    if (bLookAlikes)
        for (const auto& [Pair, Letter] : Ligatures)
            for (size_t At; (At = Folded.find(Pair)) != std::u32string::npos;)
                Folded.replace(At, Pair.size(), 1, Letter);
    std::ranges::transform(Folded, Folded.begin(), ToLower);
    return Folded;
}
} // namespace VornNameCharacters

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

// Control and format characters, those that draw nothing, private use and non-characters.
constexpr FRange Unwanted[] = {
    {0x0000, 0x001F},   {0x007F, 0x009F},   {0x00AD, 0x00AD},   {0x034F, 0x034F},   {0x0600, 0x0605},
    {0x061C, 0x061C},   {0x06DD, 0x06DD},   {0x070F, 0x070F},   {0x0890, 0x0891},   {0x08E2, 0x08E2},
    {0x115F, 0x1160},   {0x17B4, 0x17B5},   {0x180B, 0x180F},   {0x200B, 0x200F},   {0x202A, 0x202E},
    {0x2060, 0x206F},   {0x2800, 0x2800},   {0x3164, 0x3164},   {0xD800, 0xF8FF},   {0xFE00, 0xFE0F},
    {0xFEFF, 0xFEFF},   {0xFFA0, 0xFFA0},   {0xFFF0, 0xFFFC},   {0xFFFE, 0xFFFF},   {0x110BD, 0x110BD},
    {0x110CD, 0x110CD}, {0x13430, 0x1343F}, {0x1BCA0, 0x1BCA3}, {0x1D173, 0x1D17A}, {0xE0000, 0x10FFFF},
};

constexpr FRange Spaces[] = {{0x0009, 0x000D}, {0x0020, 0x0020}, {0x0085, 0x0085}, {0x00A0, 0x00A0}, {0x1680, 0x1680},
                             {0x2000, 0x200A}, {0x2028, 0x2029}, {0x202F, 0x202F}, {0x205F, 0x205F}, {0x3000, 0x3000}};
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

// Some colons are alike only in their compatibility forms ("\uFE55", the small colon), which the skeleton that keeps
// case does not look through.
bool IsColon(char32_t Character)
{
    const std::string Text = Str::FromUtf32(std::u32string(1, Character));
    return Str::GetConfusableSkeleton(Text) == ":" || Str::GetConfusableSkeleton(Text, true) == ":";
}
} // namespace VornNameCharacters

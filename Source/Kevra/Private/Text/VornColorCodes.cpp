/*
 * Reads the colour codes in a text: strips them, counts and cuts around them, or splits the text
 * into coloured runs. All of it rests on IsColorCodeAt, so the functions agree on what is a code
 * and what is visible. The one shared state is the map's choice of colour for "^8", which later
 * ColorForCode calls follow.
 */
#include "Text/VornColorCodes.h"

#include "Engine/Core/Text.h"
#include "Text/VornPalette.h"

namespace
{
constexpr int32 CodeLength = 2;
constexpr double DarkLuminance = 0.11;
constexpr FLinearColor PrimaryColors[] = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {1, 1, 0}, {0, 0, 1}, {0, 1, 1}, {1, 0, 1}};

bool bBlueGreyMap = false;
} // namespace

namespace VornUI
{
FLinearColor ColorForCode(char Code, const FLinearColor& Default)
{
    // "0" to "6" are indices into the table. "7" falls just past its end and reaches the default
    // below.
    if (IsValidIndex(PrimaryColors, Code - '0'))
        return PrimaryColors[Code - '0'];
    if (Code == '8')
        return FLinearColor::FromHex(bBlueGreyMap ? 0x3E5A8C : 0x7A8A45);
    return Code == '9' ? FLinearColor::FromHex(0x9A9A9A) : Default;
}

void SetColorCodeMap(std::string_view MapName)
{
    bBlueGreyMap = Str::Equals(MapName, "quarwin") || Str::Equals(MapName, "fall");
}

bool IsColorCodeAt(std::string_view Text, int32 ByteIndex)
{
    // The bound leaves room for the digit, so a "^" at the very end counts as visible.
    return ByteIndex >= 0 && ByteIndex < Num(Text) - 1 && Text[ByteIndex] == '^' && Str::IsDigit(Text[ByteIndex + 1]);
}

std::string StripColorCodes(std::string_view Text)
{
    std::string Visible;
    for (int32 Index = 0; Index < Num(Text);)
    {
        if (IsColorCodeAt(Text, Index))
            Index += CodeLength;
        else
            Visible += Text[Index++];
    }
    return Visible;
}

std::string LeftVisible(std::string_view Text, int32 Count)
{
    int32 End = 0;
    // Codes do not use up Count, and whole characters are taken, not bytes. With a Count of 2,
    // "^1ab^2c" gives "^1ab^2": the loop stops only at the "c".
    while (End < Num(Text))
    {
        if (IsColorCodeAt(Text, End))
            End += CodeLength;
        else if (Count-- > 0)
            End += Num(Str::Left(Text.substr(End), 1));
        else
            break;
    }
    return std::string(Text.substr(0, End));
}

int32 VisibleLength(std::string_view Text)
{
    return Str::Len(StripColorCodes(Text));
}

std::string EndColorsAfter(std::string_view Name)
{
    char LastCode = '7';
    for (int32 Index = 0; Index < Num(Name); ++Index)
        if (IsColorCodeAt(Name, Index))
            LastCode = Name[++Index];
    // "^1Bob" becomes "^1Bob^7", while "^1Bob^7" and "Bob" stay as they are.
    return LastCode == '7' ? std::string(Name) : std::string(Name) + "^7";
}

std::vector<FColorRun> SplitColorRuns(std::string_view Text, const FLinearColor& StartColor)
{
    std::vector<FColorRun> Runs;
    FLinearColor Color = StartColor;
    // Runs one step past the last byte to close the final run. Two codes in a row give no empty
    // run. The runs point into Text, which must outlive them.
    for (int32 Index = 0, Start = 0; Index <= Num(Text); ++Index)
    {
        const bool bAtCode = IsColorCodeAt(Text, Index);
        if ((bAtCode || Index == Num(Text)) && Index > Start)
            Runs.push_back({Text.substr(Start, Index - Start), Color});
        if (bAtCode)
        {
            Color = ColorForCode(Text[Index + 1], Palette::Text);
            Start = Index + CodeLength;
        }
    }
    return Runs;
}

bool NeedsHalo(const FLinearColor& TextColor)
{
    // Green weighs most and blue least: pure blue comes to 0.0722 and gets a halo, pure red to
    // 0.2126 and gets none.
    return 0.2126 * TextColor.R + 0.7152 * TextColor.G + 0.0722 * TextColor.B < DarkLuminance;
}
} // namespace VornUI

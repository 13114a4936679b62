#include "Engine/Core/Name.h"

#include "Engine/Core/Text.h"

FName::FName(std::string_view InText)
{
    if (InText.empty() || Str::Equals(InText, "None"))
        return;
    Text = InText;
    // FNV-1a; bit 5 is all that tells the cases of an ASCII letter apart.
    Hash = 0xCBF29CE484222325;
    for (const char Letter : Text)
        Hash = (Hash ^ static_cast<uint8>(Letter | 0x20)) * 0x100000001B3;
}

const std::string& FName::ToString() const
{
    static const std::string None = "None";
    return IsNone() ? None : Text;
}

bool FName::HasSameLetters(const FName& Other) const
{
    return Str::Equals(Text, Other.Text);
}

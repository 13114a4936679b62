#include "Engine/Core/Log.h"
#include "Engine/Core/Text.h"

#include <unicode/uchar.h>
#include <unicode/unorm2.h>
#include <unicode/uspoof.h>
#include <unicode/ustring.h>
#include <unicode/utf16.h>

#include <memory>

namespace
{
using FUtf16 = std::u16string;

struct FSpoofCheckerDeleter
{
    void operator()(USpoofChecker* Checker) const { uspoof_close(Checker); }
};

// Opened on first use, so that a program that compares no names does not load the confusables; it lives until exit.
const USpoofChecker* GetSpoofChecker()
{
    static const std::unique_ptr<USpoofChecker, FSpoofCheckerDeleter> Checker = [] {
        UErrorCode Error = U_ZERO_ERROR;
        USpoofChecker* Opened = uspoof_open(&Error);
        if (U_FAILURE(Error))
        {
            Log::Error("[text] no confusable skeletons: %s", u_errorName(Error));
            uspoof_close(Opened);
            Opened = nullptr;
        }
        return std::unique_ptr<USpoofChecker, FSpoofCheckerDeleter>(Opened);
    }();
    return Checker.get();
}

FUtf16 ToUtf16(std::string_view Text)
{
    FUtf16 Result;
    for (const char32_t Character : Str::ToUtf32(Text))
    {
        UChar Units[U16_MAX_LENGTH];
        int32 Length = 0;
        U16_APPEND_UNSAFE(Units, Length, static_cast<UChar32>(Character));
        Result.append(reinterpret_cast<const char16_t*>(Units), Length);
    }
    return Result;
}

std::string FromUtf16(const FUtf16& Text)
{
    std::u32string Result;
    const auto* Units = reinterpret_cast<const UChar*>(Text.data());
    const int32 Length = static_cast<int32>(Text.size());
    for (int32 Offset = 0; Offset < Length;)
    {
        UChar32 Character;
        U16_NEXT(Units, Offset, Length, Character);
        Result += static_cast<char32_t>(Character);
    }
    return Str::FromUtf32(Result);
}

// Calls an ICU function that writes UTF-16 into a buffer, growing the buffer once when it is too small.
template <typename FWrite>
FUtf16 Rewrite(const FUtf16& Text, FWrite&& Write)
{
    FUtf16 Result(Text.size() * 2 + 8, u'\0');
    for (int32 Attempt = 0; Attempt < 2; ++Attempt)
    {
        UErrorCode Error = U_ZERO_ERROR;
        const int32 Length = Write(reinterpret_cast<const UChar*>(Text.data()), static_cast<int32>(Text.size()),
                                   reinterpret_cast<UChar*>(Result.data()), static_cast<int32>(Result.size()), Error);
        if (Error == U_BUFFER_OVERFLOW_ERROR)
        {
            Result.assign(Length, u'\0');
            continue;
        }
        if (U_FAILURE(Error))
            return Text;
        Result.resize(Length);
        return Result;
    }
    return Text;
}

FUtf16 Skeleton(const FUtf16& Text)
{
    const USpoofChecker* Checker = GetSpoofChecker();
    if (!Checker)
        return Text;
    return Rewrite(Text, [Checker](const UChar* In, int32 InLength, UChar* Out, int32 OutSize, UErrorCode& Error) {
        return uspoof_getSkeleton(Checker, 0, In, InLength, Out, OutSize, &Error);
    });
}

// Styled, full-width, circled and other compatibility forms as the plain characters (NFKC): "ℬ", "Ｂ" and "Ⓑ" are "B".
FUtf16 WithoutCompatibilityForms(const FUtf16& Text)
{
    UErrorCode Error = U_ZERO_ERROR;
    const UNormalizer2* Normalizer = unorm2_getNFKCInstance(&Error);
    if (U_FAILURE(Error))
        return Text;
    return Rewrite(Text, [Normalizer](const UChar* In, int32 InLength, UChar* Out, int32 OutSize, UErrorCode& Error) {
        return unorm2_normalize(Normalizer, In, InLength, Out, OutSize, &Error);
    });
}

FUtf16 ToUpperCase(const FUtf16& Text)
{
    return Rewrite(Text, [](const UChar* In, int32 InLength, UChar* Out, int32 OutSize, UErrorCode& Error) {
        return u_strToUpper(Out, OutSize, In, InLength, "", &Error);
    });
}

FUtf16 ToLowerCase(const FUtf16& Text)
{
    return Rewrite(Text, [](const UChar* In, int32 InLength, UChar* Out, int32 OutSize, UErrorCode& Error) {
        return u_strToLower(Out, OutSize, In, InLength, "", &Error);
    });
}

// A small capital has no upper case of its own, but is the capital drawn at the height of a small letter: Unicode's
// name for it says which ("LATIN LETTER SMALL CAPITAL B" is "LATIN CAPITAL LETTER B" made small).
char32_t GetCapitalOfSmallCapital(char32_t Character)
{
    constexpr std::string_view SmallCapital = "LETTER SMALL CAPITAL ", Capital = "CAPITAL LETTER ";
    char Name[128];
    UErrorCode Error = U_ZERO_ERROR;
    const int32 Length = u_charName(static_cast<UChar32>(Character), U_UNICODE_CHAR_NAME, Name, sizeof(Name), &Error);
    const std::string_view Found(Name, U_SUCCESS(Error) ? Length : 0);
    const size_t At = Found.find(SmallCapital);
    if (At == std::string_view::npos)
        return Character;
    const std::string CapitalName =
        std::string(Found.substr(0, At)).append(Capital).append(Found.substr(At + SmallCapital.size()));
    const UChar32 Letter = u_charFromName(U_UNICODE_CHAR_NAME, CapitalName.c_str(), &Error);
    return U_SUCCESS(Error) ? static_cast<char32_t>(Letter) : Character;
}

std::string WithCapitalsForSmallCapitals(std::string_view Text)
{
    std::u32string Characters = Str::ToUtf32(Text);
    for (char32_t& Character : Characters)
        if (u_isalpha(static_cast<UChar32>(Character)) && Character >= 0x80)
            Character = GetCapitalOfSmallCapital(Character);
    return Str::FromUtf32(Characters);
}
} // namespace

namespace Str
{
// Lower case alone keeps apart what only the capitals show alike (Cyrillic "м" looks like a small capital, not
// like "m"), and some capitals and their small letters have skeletons of their own ("Б" and "б"). So the capitals are
// compared first, and their skeleton in lower case then joins what only the small letters show alike ("Ь" and "b").
std::string GetConfusableSkeleton(std::string_view Text, bool bIgnoreCase)
{
    if (!bIgnoreCase)
        return FromUtf16(Skeleton(ToUtf16(Text)));
    const FUtf16 Plain = WithoutCompatibilityForms(ToUtf16(WithCapitalsForSmallCapitals(Text)));
    return FromUtf16(Skeleton(ToLowerCase(Skeleton(ToUpperCase(Plain)))));
}

EMarkKind GetMarkKind(char32_t Character)
{
    switch (u_charType(static_cast<UChar32>(Character)))
    {
    case U_NON_SPACING_MARK: return EMarkKind::OnLetter;
    case U_ENCLOSING_MARK: return EMarkKind::Enclosing;
    default: return EMarkKind::None;
    }
}
} // namespace Str

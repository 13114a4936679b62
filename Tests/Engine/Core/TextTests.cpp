/*
 * Checks formatting, comparing, splitting, decoding and number parsing on literal texts. Common
 * rules run through them: case is ignored for ASCII letters only, lengths count characters rather
 * than bytes, and bad input gives a defined result, such as U+FFFD, 0 or the nearest limit,
 * instead of an error.
 */
#include "Engine/Core/Text.h"

#include <gtest/gtest.h>

using FStrings = std::vector<std::string>;

TEST(Printf, FormatsEveryKindOfArgument)
{
    EXPECT_EQ(Printf("%s %s %s", "a", std::string("b"), FName()), "a b None");
    // UINT64_MAX comes out whole through a plain %u: the argument's type decides its width, not a
    // length modifier.
    EXPECT_EQ(Printf("#%03d %+d %lld %u %d", 7, 3, INT64_MIN, UINT64_MAX, true),
              "#007 +3 -9223372036854775808 18446744073709551615 1");
    // 1.005f lies slightly below 1.005, hence 1.00. A whole number is also taken by %.0f.
    EXPECT_EQ(Printf("%.2f %g %.0f%% %02X %c", 1.005f, 1.5, 50, 10, 'x'), "1.00 1.5 50% 0A x");
    // Precision counts characters: %.2s keeps two letters of two bytes each.
    EXPECT_EQ(Printf("[%-4s|%.2s]", "ab", "äöü"), "[ab  |äö]");
}

TEST(Printf, AFormatThatDoesNotFitComesOutAsItStands)
{
    // In turn: too few arguments, a text for a number, a lone percent sign, an unsupported
    // conversion and an absurd width.
    for (const char* Format : {"%s and %s", "%d", "100%", "%n", "%99999999999s"})
        EXPECT_EQ(Printf(Format, "text"), Format);
}

TEST(Text, ComparesIgnoringAsciiCaseOnly)
{
    EXPECT_TRUE(Str::Equals("Velden", "vELDEN"));
    EXPECT_FALSE(Str::Equals("Ä", "ä"));
    // Compared by bytes, "B" (66) would come before "a" (97); with case ignored, a comes before b.
    EXPECT_LT(Str::Compare("a", "B"), 0);
    EXPECT_LT(Str::Compare("ab", "ABC"), 0);
    EXPECT_FALSE(Str::EndsWith("b", "ab"));
    // The search starts at index 1, so it passes the "ab" at 0 and finds "AB" at 2.
    EXPECT_EQ(Str::Find("abAB", "ab", 1), 2u);
    EXPECT_EQ(Str::Replace("aXbxx", "x", "--"), "a--b----");
}

TEST(Text, SplitsAndTrims)
{
    // Empty pieces are dropped unless the last argument is false.
    EXPECT_EQ(Str::Split(",a,,b", ","), (FStrings{"a", "b"}));
    EXPECT_EQ(Str::Split(",a,", ",", false), (FStrings{"", "a", ""}));
    EXPECT_EQ(Str::SplitWords("  a \t b "), (FStrings{"a", "b"}));
    // CR LF is one break, a lone CR is one too, and a break at the very end opens no further line.
    EXPECT_EQ(Str::SplitLines("a\r\n\nb\rc\n", false), (FStrings{"a", "", "b", "c"}));
    EXPECT_EQ(Str::Trim(" \t a b\r\n"), "a b");
    EXPECT_EQ(Str::Trim("   "), "");
}

TEST(Text, CountsAndCutsWholeCharacters)
{
    // The characters take 1, 2, 3, 4 and 1 bytes: 11 bytes, but a length of 5.
    const std::string Text = "aä€😀z";
    EXPECT_EQ(Str::Len(Text), 5);
    EXPECT_EQ(Str::Left(Text, 3), "aä€");
    EXPECT_EQ(Str::Mid(Text, 2, 2), "€😀");
    EXPECT_EQ(Str::Left(Text, -1), "");
    EXPECT_EQ(Str::FromUtf32(Str::ToUtf32(Text)), Text);
}

// Each bad byte becomes one U+FFFD, so E2 82 followed by x gives two of them and then the x, which
// is not swallowed.
TEST(Text, ReplacesBadlyEncodedBytes)
{
    // A stray trail byte, a cut-off character, an overlong slash, a surrogate, and beyond the last character.
    for (const std::string Bad : {"\x80", "\xE2\x82", "\xC0\xAF", "\xED\xA0\x80", "\xF4\x90\x80\x80"})
        EXPECT_EQ(Str::ToUtf32(Bad + "x"), std::u32string(Bad.size(), 0xFFFD) + U"x");
}

TEST(Text, NumbersSaturateAndAreFinite)
{
    // Leading blanks and a plus sign are skipped, reading stops at the first character that
    // doesn't fit, and the fraction is cut off.
    EXPECT_EQ(Str::ToInt(" +400.9x"), 400);
    EXPECT_EQ(Str::ToInt("99999999999"), INT32_MAX);
    EXPECT_EQ(Str::ToInt("-99999999999"), INT32_MIN);
    EXPECT_EQ(Str::ToDouble("-1.5e2m"), -150);
    EXPECT_EQ(Str::ToDouble("1e999"), std::numeric_limits<double>::max());
    // "nan" and "inf" are words that strtod would accept; here they count as no number.
    for (const char* Zero : {"", "x", "nan", "inf", "-", "1e-999"})
        EXPECT_EQ(Str::ToDouble(Zero), 0) << Zero;

    for (const char* Number : {"1", "-1.5", "+.5"})
        EXPECT_TRUE(Str::IsNumeric(Number)) << Number;
    for (const char* Other : {"", "-", ".", "1.2.3", "1e3", " 1"})
        EXPECT_FALSE(Str::IsNumeric(Other)) << Other;
}

TEST(Text, ConfusableSkeletonsAreOneForWhatLooksAlike)
{
    const struct
    {
        const char* A;
        const char* B;
        bool bIgnoreCase;
        bool bAlike;
    } Cases[] = {
        {"p\u0430yp\u0430l", "paypal", false, true},
        {"rn", "m", false, true},
        {"Bob", "bob", false, false},
        {"Bob", "bob", true, true},
        {"\u0299\u1D0F\u0299", "BOB", true, true},
        {"\u0412\u043E\u044C", "Bob", true, true},
        {"\u212Cob", "Bob", true, true},
        {"(\u0422\u0435\u0430\u043C) ", "(Team) ", true, true},
        {"\uFF08\uFF0A\uFF09", "(*)", true, true},
        {"\u0411\u041E\u0411", "\u0431\u043E\u0431", true, true},
        {"Stra\u00DFe", "STRASSE", true, true},
        {"Zo\u00EB", "Zoe", true, false},
        {"Anna", "Hanna", true, false},
    };
    // A skeleton is only good for comparing with another made with the same flag. "rn" and "m"
    // share one, so it can't equal both texts.
    for (const auto& Case : Cases)
        EXPECT_EQ(Str::GetConfusableSkeleton(Case.A, Case.bIgnoreCase) ==
                      Str::GetConfusableSkeleton(Case.B, Case.bIgnoreCase),
                  Case.bAlike)
            << Case.A << " " << Case.B;
}

TEST(Text, TellsTheMarksOnLetters)
{
    const std::pair<char32_t, Str::EMarkKind> Cases[] = {
        {U'a', Str::EMarkKind::None},          {U'\u0301', Str::EMarkKind::OnLetter},
        {U'\u0E48', Str::EMarkKind::OnLetter}, {U'\u0E33', Str::EMarkKind::None},
        {U'\u064E', Str::EMarkKind::OnLetter}, {U'\u20DD', Str::EMarkKind::Enclosing},
    };
    // The cast prints the code point as a number; C++20 has no stream output for char32_t.
    for (const auto& [Character, Kind] : Cases)
        EXPECT_EQ(Str::GetMarkKind(Character), Kind) << static_cast<uint32>(Character);
}

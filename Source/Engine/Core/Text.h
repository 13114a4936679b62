#pragma once

#include "Engine/Core/Printf.h"

#include <optional>
#include <vector>

// UTF-8 text. Comparisons ignore ASCII case (use std::string's own for exact ones); lengths count characters.
namespace Str
{
bool Equals(std::string_view A, std::string_view B);
int32 Compare(std::string_view A, std::string_view B);
bool StartsWith(std::string_view Text, std::string_view Prefix);
bool EndsWith(std::string_view Text, std::string_view Suffix);
bool Contains(std::string_view Text, std::string_view Needle);
// A byte offset, or npos.
size_t Find(std::string_view Text, std::string_view Needle, size_t From = 0);
std::string Replace(std::string_view Text, std::string_view From, std::string_view To);

// For maps and sets whose keys ignore case.
struct FLess
{
    using is_transparent = void;
    bool operator()(std::string_view A, std::string_view B) const { return Compare(A, B) < 0; }
};

std::string ToLower(std::string_view Text);
std::string ToUpper(std::string_view Text);
std::string Trim(std::string_view Text);
std::string TrimStart(std::string_view Text);
std::string TrimEnd(std::string_view Text);

std::vector<std::string> Split(std::string_view Text, std::string_view Separator, bool bDropEmpty = true);
std::vector<std::string> SplitWords(std::string_view Text);
std::vector<std::string> SplitLines(std::string_view Text, bool bDropEmpty = true);
std::string Join(const std::vector<std::string>& Pieces, std::string_view Separator);

int32 Len(std::string_view Text);
std::string Left(std::string_view Text, int32 Count);
std::string Mid(std::string_view Text, int32 Start, int32 Count = INT32_MAX);

// Badly encoded bytes become U+FFFD.
std::u32string ToUtf32(std::string_view Text);
std::string FromUtf32(std::u32string_view Text);
std::string MakeValidUtf8(std::string_view Text);

// Unicode's own rules, the same in every script.
// Unicode's confusable skeleton (UTS #39): texts that look alike have the same one. It keeps case, so "Bob" and "bob"
// differ. With bIgnoreCase also what differs only in case, in its styled or full-width forms, or in small capitals
// has one: "ʙᴏʙ", "Воь", "ℬob" and "BOB" are all "bob".
std::string GetConfusableSkeleton(std::string_view Text, bool bIgnoreCase = false);
enum class EMarkKind : uint8
{
    None,
    // Drawn over, under or through the character before it: accents, vowel points, tone marks.
    OnLetter,
    // Drawn as a ring, a frame or a keycap around the character before it.
    Enclosing
};
EMarkKind GetMarkKind(char32_t Character);

// Letters outside ASCII count, whatever the locale.
bool IsAlpha(char32_t Character);
bool IsAlnum(char32_t Character);
bool IsDigit(char32_t Character);
bool IsWhitespace(char32_t Character);

// The number that the text begins with, or 0. These ignore the locale, saturate and are always finite.
int32 ToInt(std::string_view Text);
int64 ToInt64(std::string_view Text);
double ToDouble(std::string_view Text);
// "true", "yes", "on" or a number other than 0.
bool ToBool(std::string_view Text);
// An optional sign, then digits with at most one point.
bool IsNumeric(std::string_view Text);
} // namespace Str

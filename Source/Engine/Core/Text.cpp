/*
 * Compares, searches, trims, splits and joins text byte by byte, ignoring the case of ASCII
 * letters wherever two texts are compared. Equals, StartsWith, EndsWith, Find and Contains all
 * come down to Compare. Split looks for its separator through Find, so Split and Replace ignore
 * case as well. Functions that return text build new strings, which do not depend on the views
 * passed in.
 */
#include "Engine/Core/Text.h"

#include <algorithm>

namespace
{
constexpr std::string_view Blanks = " \t\r\n\v\f";

char LowerAscii(char Byte)
{
    return Byte >= 'A' && Byte <= 'Z' ? static_cast<char>(Byte + ('a' - 'A')) : Byte;
}

char UpperAscii(char Byte)
{
    return Byte >= 'a' && Byte <= 'z' ? static_cast<char>(Byte - ('a' - 'A')) : Byte;
}

std::string_view WithoutLeadingBlanks(std::string_view Text)
{
    // For blank text the search gives npos, on which substr would throw; the minimum makes it an
    // empty tail instead.
    return Text.substr(std::min(Text.find_first_not_of(Blanks), Text.size()));
}
} // namespace

namespace Str
{
bool Equals(std::string_view A, std::string_view B)
{
    return A.size() == B.size() && Compare(A, B) == 0;
}

// Only the sign of the result matters. Bytes compare as unsigned, so UTF-8 letters sort after
// ASCII, and where one text begins with the other, the shorter comes first.
int32 Compare(std::string_view A, std::string_view B)
{
    const size_t Shared = std::min(A.size(), B.size());
    for (size_t Index = 0; Index < Shared; ++Index)
    {
        const int32 Difference = static_cast<uint8>(LowerAscii(A[Index])) - static_cast<uint8>(LowerAscii(B[Index]));
        if (Difference != 0)
            return Difference;
    }
    return (A.size() > B.size()) - (A.size() < B.size());
}

bool StartsWith(std::string_view Text, std::string_view Prefix)
{
    // The cut stops at the end of the text, so a text shorter than the prefix fails on its size.
    return Equals(Text.substr(0, Prefix.size()), Prefix);
}

bool EndsWith(std::string_view Text, std::string_view Suffix)
{
    return Text.size() >= Suffix.size() && Equals(Text.substr(Text.size() - Suffix.size()), Suffix);
}

bool Contains(std::string_view Text, std::string_view Needle)
{
    return Find(Text, Needle) != Text.npos;
}

size_t Find(std::string_view Text, std::string_view Needle, size_t From)
{
    // The index is checked first, since the unsigned subtraction would wrap beyond the end. An
    // empty needle is found at From itself.
    for (size_t Index = From; Index <= Text.size() && Needle.size() <= Text.size() - Index; ++Index)
    {
        if (StartsWith(Text.substr(Index), Needle))
            return Index;
    }
    return Text.npos;
}

std::string Replace(std::string_view Text, std::string_view From, std::string_view To)
{
    // Empty pieces must be kept, or separators in a row would be lost: "a,,b" with "," replaced by
    // "-" gives "a--b". An empty From leaves the text as it is.
    return Join(Split(Text, From, false), To);
}

std::string ToLower(std::string_view Text)
{
    std::string Result(Text);
    std::ranges::transform(Result, Result.begin(), LowerAscii);
    return Result;
}

std::string ToUpper(std::string_view Text)
{
    std::string Result(Text);
    std::ranges::transform(Result, Result.begin(), UpperAscii);
    return Result;
}

std::string Trim(std::string_view Text)
{
    return TrimEnd(WithoutLeadingBlanks(Text));
}

std::string TrimStart(std::string_view Text)
{
    return std::string(WithoutLeadingBlanks(Text));
}

std::string TrimEnd(std::string_view Text)
{
    // For blank text npos + 1 wraps to 0, and the result is empty.
    return std::string(Text.substr(0, Text.find_last_not_of(Blanks) + 1));
}

std::vector<std::string> Split(std::string_view Text, std::string_view Separator, bool bDropEmpty)
{
    std::vector<std::string> Pieces;
    for (size_t Start = 0;;)
    {
        const size_t End = Separator.empty() ? Text.npos : Find(Text, Separator, Start);
        // For the last piece End is npos, and substr cuts the oversized length down to what
        // remains.
        const std::string_view Piece = Text.substr(Start, End - Start);
        if (!Piece.empty() || !bDropEmpty)
            Pieces.emplace_back(Piece);
        // A text that ends in a separator has an empty last piece, and an empty text is one empty
        // piece, unless those are dropped.
        if (End == Text.npos)
            return Pieces;
        Start = End + Separator.size();
    }
}

std::vector<std::string> SplitWords(std::string_view Text)
{
    std::vector<std::string> Words;
    // Blanks go before the test, so closing blanks end the loop without adding an empty word.
    while (!(Text = WithoutLeadingBlanks(Text)).empty())
    {
        Words.emplace_back(Text.substr(0, Text.find_first_of(Blanks)));
        Text.remove_prefix(Words.back().size());
    }
    return Words;
}

std::vector<std::string> SplitLines(std::string_view Text, bool bDropEmpty)
{
    std::vector<std::string> Lines;
    while (!Text.empty())
    {
        const std::string_view Line = Text.substr(0, Text.find_first_of("\r\n"));
        if (!Line.empty() || !bDropEmpty)
            Lines.emplace_back(Line);
        Text.remove_prefix(Line.size());
        // "\r\n" counts as one break, and the minimum covers a last line without any. "a\r\n\nb"
        // gives "a", "" and "b", while a break at the very end adds no line.
        Text.remove_prefix(Text.starts_with("\r\n") ? 2 : std::min<size_t>(1, Text.size()));
    }
    return Lines;
}

std::string Join(const std::vector<std::string>& Pieces, std::string_view Separator)
{
    std::string Result;
    for (const std::string& Piece : Pieces)
    {
        // Compares addresses, not text, so a later piece equal to the first still gets its
        // separator.
        if (&Piece != &Pieces.front())
            Result += Separator;
        Result += Piece;
    }
    return Result;
}
} // namespace Str

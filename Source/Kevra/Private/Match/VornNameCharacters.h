#pragma once

#include <string>

// What the names of players may hold, and which of their letters look alike.
namespace VornNameCharacters
{
// Control and format characters, those that draw nothing, the marks that pile up on a letter, private use.
bool IsUnwanted(char32_t Character);
// Every kind of blank, the tab and the line breaks among them.
bool IsSpace(char32_t Character);
// ":" and the characters that are drawn like it.
bool IsColon(char32_t Character);
// For comparing: in lower case, with styled and full-width letters made plain, and with look-alikes also the letters
// that the game's font draws alike made one ("B0b" and "Bob", Cyrillic "о" and Latin "o", "rn" and "m").
std::u32string Fold(std::u32string_view Text, bool bLookAlikes);
} // namespace VornNameCharacters

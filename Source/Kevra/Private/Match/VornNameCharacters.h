#pragma once

#include "Engine/Core/Types.h"

#include <string>

// What the names of players may hold. Which of them look alike Unicode says (Str::GetConfusableSkeleton).
namespace VornNameCharacters
{
// Real writing puts at most this many marks on one letter: a Hebrew shin with its dot, a dagesh and a vowel, a
// Tibetan letter with two letters below it and a vowel. Thai, Arabic and Vietnamese need two at most.
constexpr int32 MaxMarksOnOneLetter = 3;

// Control and format characters, those that draw nothing, private use. The marks on letters are limited apart.
bool IsUnwanted(char32_t Character);
// Every kind of blank, the tab and the line breaks among them.
bool IsSpace(char32_t Character);
// ":" and the characters that look like it.
bool IsColon(char32_t Character);
} // namespace VornNameCharacters

/*
 * Checks how VornUI reads, strips, cuts and closes text with caret colour codes, mostly by tables
 * of input and expected result. The map name given to SetColorCodeMap is state outside the call
 * and changes what code 8 means.
 */
#include "Text/VornColorCodes.h"

#include <gtest/gtest.h>

TEST(ColorNames, OnlyACaretWithADigitIsACode)
{
    // In ^^1x the first caret has no digit behind it and stays, while the second forms a code with
    // the 1.
    const std::pair<const char*, const char*> Cases[] = {
        {"^1To^7v", "Tov"}, {"a^b^", "a^b^"}, {"^^1x", "^x"}, {"", ""}};
    for (const auto& [Text, Visible] : Cases)
        EXPECT_EQ(VornUI::StripColorCodes(Text), Visible);
    EXPECT_FALSE(VornUI::IsColorCodeAt("^1", -1));
}

TEST(ColorNames, CodesAreKeptButNotCounted)
{
    // The index is the number of visible characters allowed. A code right behind the last of them
    // is taken along, so 2 gives ^1aä^2. The ä counts as one character, and 5 yields no more than
    // the whole text.
    const char* Cuts[] = {"^1", "^1a", "^1aä^2", "^1aä^2c", "^1aä^2cd", "^1aä^2cd"};
    for (int32 Count = 0; Count < Num(Cuts); ++Count)
        EXPECT_EQ(VornUI::LeftVisible("^1aä^2cd", Count), Cuts[Count]);
    EXPECT_EQ(VornUI::VisibleLength("^1aä^2cd"), 4);
}

TEST(ColorNames, SevenIsTheCallersColourAndEightTheMaps)
{
    const FLinearColor Default(0, 0, 1, 0.5);
    EXPECT_EQ(VornUI::ColorForCode('1', Default), FLinearColor(1, 0, 0));
    EXPECT_EQ(VornUI::ColorForCode('7', Default), Default);
    EXPECT_EQ(VornUI::ColorForCode('x', Default), Default);

    VornUI::SetColorCodeMap("Quarwin");
    EXPECT_NEAR(VornUI::ColorForCode('8', Default).B, 0.262251, 1e-5);
    VornUI::SetColorCodeMap("");
    EXPECT_NEAR(VornUI::ColorForCode('8', Default).B, 0.059511, 1e-5);
}

TEST(ColorNames, ANameThatEndsInAColourIsClosedWithTheDefault)
{
    // What matters is the colour in force at the end: ^1Red ^7Baron is back at the default and
    // stays as it is. A lone caret at the end is text, so ^7 goes behind it.
    const std::pair<const char*, const char*> Cases[] = {{"^1Bob", "^1Bob^7"},
                                                         {"^1Red^3Yellow", "^1Red^3Yellow^7"},
                                                         {"Bob", "Bob"},
                                                         {"^1Red ^7Baron", "^1Red ^7Baron"},
                                                         {"Bobby^7", "Bobby^7"},
                                                         {"^1Bob^", "^1Bob^^7"},
                                                         {"", ""}};
    for (const auto& [Name, Closed] : Cases)
        EXPECT_EQ(VornUI::EndColorsAfter(Name), Closed) << Name;
}

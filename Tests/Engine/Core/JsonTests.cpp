/*
 * Parses short texts and checks lookups, writing and refusal. Lookups that fail give an absent
 * value instead of an error, so chains of them need no checks; a text that can't be parsed gives a
 * null value and, if asked for, a reason with its position.
 */
#include "Engine/Core/Json.h"

#include <gtest/gtest.h>

TEST(Json, WhatIsMissingOrOfAnotherTypeReadsAsAbsent)
{
    const FJson Json = FJson::Parse(R"({"Account": {"xp": 7.9, "name": "12", "big": 1e300}, "list": [true]})");
    // Keys match whatever their case. Reading as a whole number drops the fraction, and 1e300
    // saturates at the limit of the type asked for.
    EXPECT_EQ(Json["ACCOUNT"]["xp"].AsInt(), 7);
    EXPECT_EQ(Json["account"]["big"].AsInt(), INT32_MAX);
    EXPECT_EQ(Json["account"]["big"].AsInt64(), INT64_MAX);
    EXPECT_EQ(Json["list"][0].AsBool(), true);

    // No conversion between types: the text "12" is no number, and neither is true.
    EXPECT_FALSE(Json["account"]["name"].AsInt());
    EXPECT_FALSE(Json["list"][0].AsDouble());
    // The list has one element, so index 1 is null, and looking further into null stays null.
    EXPECT_TRUE(Json["list"][1]["deeper"][-1].IsNull());
}

TEST(Json, WritesWhatItReadInTheSameOrder)
{
    const std::string Text = R"({"z":1,"a":[1.5,null,"ä\n\""],"m":{},"e":[]})";
    EXPECT_EQ(FJson::Parse(Text).ToString(), Text);
    // Setting "Z" replaces the value of "z" but keeps the old key's spelling and place. The byte
    // FF is not UTF-8 and is written as U+FFFD, whose three bytes make the prefix ten long.
    EXPECT_EQ(FJson::Parse(Text).Set("Z", "\xFF").ToString().substr(0, 10), "{\"z\":\"\uFFFD\"");
}

TEST(Json, RefusesBrokenAndBottomlessTextSayingWhereAndWhyInPlainWords)
{
    const std::string Deep = std::string(100000, '[') + std::string(100000, ']');
    const std::pair<std::string, std::string> Cases[] = {
        {"", "line 1, column 1: unexpected end of input"},
        {R"({"a": 1)", "line 1, column 8: unexpected end of input"},
        {"{} x", "line 1, column 4: invalid literal"},
        {"[1e999]", "line 1, column 6: number overflow parsing '1e999'"},
        {"{\n  \"a\": [1,\n -1e400]}", "line 3, column 7: number overflow parsing '-1e400'"},
        {Deep, "nested more than 64 deep"},
    };
    for (const auto& [Text, Expected] : Cases)
    {
        std::string Error;
        EXPECT_TRUE(FJson::Parse(Text, &Error).IsNull()) << Text.substr(0, 20);
        EXPECT_EQ(Error, Expected) << Text.substr(0, 20);
    }
}

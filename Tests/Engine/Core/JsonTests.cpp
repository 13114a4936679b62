#include "Engine/Core/Json.h"

#include <gtest/gtest.h>

TEST(Json, WhatIsMissingOrOfAnotherTypeReadsAsAbsent)
{
    const FJson Json = FJson::Parse(R"({"Account": {"xp": 7.9, "name": "12", "big": 1e300}, "list": [true]})");
    EXPECT_EQ(Json["ACCOUNT"]["xp"].AsInt(), 7);
    EXPECT_EQ(Json["account"]["big"].AsInt(), INT32_MAX);
    EXPECT_EQ(Json["account"]["big"].AsInt64(), INT64_MAX);
    EXPECT_EQ(Json["list"][0].AsBool(), true);

    EXPECT_FALSE(Json["account"]["name"].AsInt());
    EXPECT_FALSE(Json["list"][0].AsDouble());
    EXPECT_TRUE(Json["list"][1]["deeper"][-1].IsNull());
}

TEST(Json, WritesWhatItReadInTheSameOrder)
{
    const std::string Text = R"({"z":1,"a":[1.5,null,"ä\n\""],"m":{},"e":[]})";
    EXPECT_EQ(FJson::Parse(Text).ToString(), Text);
    EXPECT_EQ(FJson::Parse(Text).Set("Z", "\xFF").ToString().substr(0, 10), "{\"z\":\"\uFFFD\"");
}

TEST(Json, RefusesBrokenAndBottomlessText)
{
    const std::string Deep = std::string(100000, '[') + std::string(100000, ']');
    for (const std::string& Text : std::vector<std::string>{"", R"({"a": 1)", "{} x", "[1e999]", Deep})
        EXPECT_TRUE(FJson::Parse(Text).IsNull()) << Text.substr(0, 20);
}

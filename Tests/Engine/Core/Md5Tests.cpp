/*
 * Compares Md5Hex with known digests in lower-case hex, for an empty text, a short one and one of
 * 62 bytes, whose padding needs a second block.
 */
#include "Engine/Core/Md5.h"

#include <gtest/gtest.h>

TEST(Md5, MatchesThePublishedDigests)
{
    EXPECT_EQ(Md5Hex(""), "d41d8cd98f00b204e9800998ecf8427e");
    EXPECT_EQ(Md5Hex("abc"), "900150983cd24fb0d6963f7d28e17f72");
    EXPECT_EQ(Md5Hex("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789"),
              "d174ab98d277d9f5a5611c2c9f419d9f");
}

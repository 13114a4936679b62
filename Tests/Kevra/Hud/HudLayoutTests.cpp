/*
 * Computes the HUD's layout for a range of screen widths and checks that regions which share the
 * screen lie inside it and apart. No drawing is involved.
 */
#include "Hud/VornHudLayout.h"

#include <gtest/gtest.h>
#include <map>

namespace
{
using FRegions = std::map<std::string, FRect>;
// Makes a map entry of a region and its own name for the failure messages. It reads a variable
// called Layout, which must be in scope where it is used.
#define REGION(Name)                                                                                                   \
    {                                                                                                                  \
#Name, Layout.Name                                                                                             \
    }

void ExpectOnScreenAndApart(const FRegions& Regions, double Width)
{
    for (const auto& [Name, Rect] : Regions)
    {
        EXPECT_FALSE(Rect.IsEmpty()) << Name;
        EXPECT_TRUE(Rect.X >= 0 && Rect.Y >= 0 && Rect.GetRight() <= Width && Rect.GetBottom() <= 900) << Name;
        for (const auto& [OtherName, Other] : Regions)
            EXPECT_TRUE(Name == OtherName || Rect.Intersect(Other).IsEmpty()) << Name << " and " << OtherName;
    }
}
} // namespace

TEST(HudLayout, RegionsThatShowTogetherNeverOverlap)
{
    // At a height of 900 these widths run from 5:4 (1125) through 16:9 (1600) to 32:9 (3200).
    for (const double Width : {1125, 1200, 1440, 1600, 2100, 3200})
        for (const bool bRankBadge : {false, true})
        {
            SCOPED_TRACE(testing::Message() << Width << (bRankBadge ? " with" : " without") << " a rank");
            const FVornHudLayout Layout = FVornHudLayout::Compute(Width, 900, bRankBadge);
            // Each set holds what is on the screen at one time. Chat and ChatFilm are in no common
            // set, so they may share a place; a new region belongs in each set that it shows with.
            FRegions Alive{REGION(TopLeft), REGION(Events),  REGION(TopCenter), REGION(Killfeed),
                           REGION(Perf),    REGION(Status),  REGION(BandA),     REGION(BandB),
                           REGION(BandC),   REGION(Compass), REGION(Chat),      REGION(Ammo),
                           REGION(Reward),  REGION(XpLine),  REGION(Banner),    REGION(Lagometer)};
            if (bRankBadge)
                Alive["Rank"] = Layout.Rank;
            ExpectOnScreenAndApart(Alive, Width);
            ExpectOnScreenAndApart({REGION(FilmTop), REGION(FilmBottom), REGION(KillfeedFilm), REGION(BandA),
                                    REGION(BandB), REGION(BandC), REGION(ChatFilm)},
                                   Width);
            ExpectOnScreenAndApart({REGION(TopCenter), REGION(Events), REGION(Killfeed), REGION(BandA), REGION(BandB),
                                    REGION(Chat), REGION(Spectator), REGION(Banner)},
                                   Width);
            // Without a least width, a layout could pass the checks above by squeezing these two
            // to slivers.
            EXPECT_GE(Layout.BandB.Width, 300);
            EXPECT_GE(Layout.Killfeed.Width, 260);
        }
}

/*
 * Draws the badges of ranks and prestige levels as 64-pixel stencils and writes them as PNG files.
 * Shapes use coordinates from about -1 to 1 with Y pointing down. Badges holds one drawing
 * function per rank group, and its length decides how many groups are written and which one counts
 * as the last. A stencil stays in erasing mode until a colour is chosen again, which the order of
 * calls has to allow for.
 */
#include "Engine/Core/Printf.h"
#include "Interface/Interface.h"
#include "Interface/Stencil.h"
#include "Kit/Output.h"

namespace
{
constexpr int32 InsigniaSize = 64;
constexpr int32 PrestigeCount = 15;
// A rank's badge fills the picture above this; the pips of its steps stand below.
constexpr double BadgeMiddle = -0.17;

void DrawStripes(FStencil& Badge, int32 Chevrons, int32 Rockers)
{
    // More than four stripes are packed closer to fit: five take 5 * 0.21 + 0.5 = 1.55 in height,
    // where the wider pitch would need 1.85.
    const double Pitch = Chevrons + Rockers > 4 ? 0.21 : 0.27, Width = Pitch * 0.66;
    // Half the height of the whole stack above the middle. The 0.5 or 0.3 allows for the slope of
    // the lowest stripe; a single chevron starts at -0.17 - 0.57 / 2 = -0.455.
    double Y = BadgeMiddle - (Pitch * (Chevrons + Rockers) + (Rockers ? 0.5 : 0.3)) / 2;
    for (int32 I = 0; I < Chevrons; ++I, Y += Pitch)
        Badge.FillMirrored({{0, Y}, {0.72, Y + 0.4}, {0.72, Y + 0.4 + Width}, {0, Y + Width}});
    // Y runs on from the chevrons, so the rockers take the next places in the same stack, bent the
    // other way.
    for (int32 I = 0; I < Rockers; ++I, Y += Pitch)
        Badge.FillMirrored({{0, Y + 0.56},
                            {0.38, Y + 0.52},
                            {0.72, Y + 0.38},
                            {0.72, Y + 0.38 + Width},
                            {0.38, Y + 0.52 + Width},
                            {0, Y + 0.56 + Width}});
}

// Inset shrinks the bar on all four sides. Erasing a second bar with an Inset of 0.12 from a full
// one leaves a frame 0.12 wide.
void DrawBar(FStencil& Badge, double X, double Inset = 0)
{
    const double Half = 0.24 - Inset, Top = BadgeMiddle - 0.68 + Inset, Bottom = BadgeMiddle + 0.68 - Inset;
    Badge.Fill({{X - Half, Top}, {X + Half, Top}, {X + Half, Bottom}, {X - Half, Bottom}});
}

void DrawLeaf(FStencil& Badge)
{
    Badge.Star({0, BadgeMiddle - 0.03}, 0.76, 7, 0.66).Line({{0, 0}, {0, 0.56}}, 0.12);
}

void DrawEagle(FStencil& Badge)
{
    Badge.FillMirrored({{0.1, -0.4},
                        {0.45, -0.62},
                        {0.98, -0.72},
                        {0.84, -0.42},
                        {0.66, -0.36},
                        {0.68, -0.22},
                        {0.46, -0.16},
                        {0.44, -0.02},
                        {0.18, 0},
                        {0.16, 0.16},
                        {0.36, 0.46},
                        {0, 0.56}});
    Badge.Disc({0, -0.56}, 0.17).Fill({{0, -0.68}, {-0.32, -0.52}, {0, -0.46}});
}

void DrawStars(FStencil& Badge, int32 Count, double Reach)
{
    for (int32 I = 0; I < Count; ++I)
    {
        // Spreads the stars evenly round a circle, the first at the top. A pair is turned by a
        // quarter to stand side by side, and a single star stays in the middle.
        const double Angle = 2 * Pi * I / Count + (Count == 2 ? Pi / 2 : 0), Out = Count > 1 ? Reach * 0.6 : 0;
        const double Radius = Reach * (Count == 1 ? 1 : Count == 2 ? 0.64 : Count == 3 ? 0.56 : 0.42);
        Badge.Star(FVector2D(std::sin(Angle), -std::cos(Angle)) * Out + FVector2D(0, -0.08), Radius);
    }
}

// From Private to Commander.
void (*const Badges[])(FStencil&) = {
    [](FStencil& Badge) { DrawStripes(Badge, 1, 0); },
    [](FStencil& Badge) { DrawStripes(Badge, 1, 1); },
    [](FStencil& Badge) { DrawStripes(Badge, 2, 0); },
    [](FStencil& Badge) { DrawStripes(Badge, 3, 0); },
    [](FStencil& Badge) { DrawStripes(Badge, 3, 1); },
    [](FStencil& Badge) { DrawStripes(Badge, 3, 2); },
    [](FStencil& Badge) { DrawStripes(Badge, 2, 3); },
    [](FStencil& Badge) {
        DrawStripes(Badge, 3, 2);
        Badge.Star({0, 0.02}, 0.22);
    },
    [](FStencil& Badge) {
        DrawBar(Badge, 0);
        DrawBar(Badge.Erase(), 0, 0.12);
    },
    [](FStencil& Badge) { DrawBar(Badge, 0); },
    [](FStencil& Badge) {
        DrawBar(Badge, -0.36);
        DrawBar(Badge, 0.36);
    },
    [](FStencil& Badge) {
        DrawLeaf(Badge);
        Badge.Erase().Star({0, BadgeMiddle - 0.03}, 0.5, 7, 0.66);
    },
    DrawLeaf,
    DrawEagle,
    [](FStencil& Badge) { DrawStars(Badge, 1, 0.76); },
    [](FStencil& Badge) { DrawStars(Badge, 2, 0.8); },
    [](FStencil& Badge) { DrawStars(Badge, 3, 0.78); },
    [](FStencil& Badge) { DrawStars(Badge, 5, 0.9); },
};

int32 StepsOf(int32 Group)
{
    // Groups count from 1. With 18 badges, groups 1 to 4 have three steps, 5 to 17 have four, and
    // the last has one.
    return Group <= 4 ? 3 : Group < std::ssize(Badges) ? 4 : 1;
}

FPicture RankPicture(int32 Group, int32 Step)
{
    FStencil Badge(InsigniaSize, InsigniaSize);
    Badges[Group - 1](Badge);
    // Step - 1 pips, centred: step 3 puts them at -0.2 and 0.2, step 4 at -0.4, 0 and 0.4. White
    // is chosen again because a hollow badge leaves the stencil erasing, and the pips would
    // vanish.
    for (int32 Pip = 1; Pip < Step; ++Pip)
        Badge.Use(FLinearColor::White).Disc({(Pip - Step / 2.0) * 0.4, 0.84}, 0.135);
    return Badge.Picture;
}

// Five levels on a disc, five on a shield, five on a sunburst.
FPicture PrestigePicture(int32 Prestige)
{
    FStencil Badge(InsigniaSize, InsigniaSize);
    // Levels 1 to 5 give 0, 6 to 10 give 1, and 11 to 15 give 2.
    const int32 Tier = (Prestige - 1) / 5;
    if (Tier == 0)
        Badge.Disc({0, -0.06}, 0.9);
    else if (Tier == 1)
        Badge.FillMirrored({{0, -0.98}, {0.86, -0.8}, {0.86, 0.2}, {0.55, 0.68}, {0, 0.98}});
    else
        Badge.Star({0, -0.02}, 0.99, 12, 0.8);
    // The stars are cut out of the solid shape, and their number starts over with each tier: level
    // 8 has 7 % 5 + 1 = 3 on a shield.
    DrawStars(Badge.Erase(), (Prestige - 1) % 5 + 1, 0.66);
    return Badge.Picture;
}
} // namespace

void BuildInsignia(FOutput& Output)
{
    for (int32 Group = 1; Group <= std::ssize(Badges); ++Group)
    {
        Output.Write(Printf("UI/Icons/rank_%02d.png", Group), RankPicture(Group, 1).EncodePng());
        // The first step has no pips: the HUD falls back on the picture of the group.
        for (int32 Step = 2; Step <= StepsOf(Group); ++Step)
            Output.Write(Printf("UI/Icons/rankstep_%02d_%d.png", Group, Step), RankPicture(Group, Step).EncodePng());
    }
    for (int32 Prestige = 1; Prestige <= PrestigeCount; ++Prestige)
        Output.Write(Printf("UI/Icons/prestige_%02d.png", Prestige), PrestigePicture(Prestige).EncodePng());
}

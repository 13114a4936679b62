/*
 * Paints the logo on one stencil and writes it as a PNG. Later shapes cover earlier ones, so the
 * order counts: a bone shield, a smaller dark one that leaves a bone rim, three red slashes, then
 * the two letters.
 */
#include "Interface/Interface.h"
#include "Interface/Stencil.h"
#include "Kit/Output.h"

// The letters K and V on a clawed shield.
void BuildLogo(FOutput& Output)
{
    const FLinearColor Bone = FLinearColor::FromHex(0xF4EFE6), Red = FLinearColor::FromHex(0xE3262B);
    // Gives the right half alone, from top to foot. An inset of 0.06 moves the side from 1.08 to
    // 1.02.
    const auto Shield = [](double Inset) {
        return FOutline{{0, -0.98 + Inset},
                        {1.08 - Inset, -0.84 + Inset * 0.9},
                        {1.08 - Inset, 0.22 - Inset * 0.4},
                        {0.7 - Inset * 0.6, 0.66 - Inset * 0.8},
                        {0, 0.98 - Inset * 1.1}};
    };
    FStencil Logo(396, 339, Bone);
    Logo.FillMirrored(Shield(0)).Use(FLinearColor::FromHex(0x15161a)).FillMirrored(Shield(0.06)).Use(Red);
    // The lower tip rises with the distance from 0.2: it lies at 0.578 for -0.34 but at 0.686 for
    // 0.02 and 0.38.
    for (const double X : {-0.34, 0.02, 0.38})
        Logo.Fill({{X + 0.42, -0.78}, {X + 0.16, -0.02}, {X - 0.34, 0.74 - std::abs(X - 0.2) * 0.3}, {X - 0.03, -0.1}});
    Logo.Use(Bone).Fill({{-0.82, -0.56},
                         {-0.6, -0.56},
                         {-0.6, -0.22},
                         {-0.33, -0.56},
                         {-0.06, -0.56},
                         {-0.42, -0.12},
                         {-0.03, 0.38},
                         {-0.31, 0.38},
                         {-0.6, 0},
                         {-0.6, 0.38},
                         {-0.82, 0.38}});
    Logo.Fill({{0, -0.56}, {0.23, -0.56}, {0.42, 0.06}, {0.61, -0.56}, {0.84, -0.56}, {0.53, 0.38}, {0.31, 0.38}});
    Output.Write("UI/Images/KV_Logo.png", Logo.Picture.EncodePng());
}

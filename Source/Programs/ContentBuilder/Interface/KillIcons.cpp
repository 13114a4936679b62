/*
 * Makes the icons of the kill feed, 64 pixels high, and writes them as PNG files. Weapons and
 * devices are photographed from their models and reduced to white silhouettes, while causes of
 * death without a model are drawn by hand on a stencil. Both ways end in a picture that the local
 * Write encodes. The width of a silhouette follows from the model's length, so those icons differ
 * in width; the drawn ones are square.
 */
#include "Interface/Interface.h"
#include "Interface/Stencil.h"
#include "Kit/Output.h"
#include "Kit/Raster.h"
#include "Weapons/Devices.h"
#include "Weapons/Weapons.h"

namespace
{
constexpr int32 IconHeight = 64;

// The white outline of a model from its right, with its openings cut out. The picture spans at least MinHeightCm.
FPicture Silhouette(const FMesh& Model, double MinHeightCm = 0)
{
    const FVector Size = Model.GetBounds().GetSize();
    // Leaves a border of 2 pixels all round. A model 90 long and 15 high gets 15 / 60 = 0.25 cm
    // per pixel and a width of 360 + 4 = 364. A larger MinHeightCm shrinks the model in the
    // picture.
    const double CmPerPixel = std::max(Size.Z, MinHeightCm) / (IconHeight - 4);
    const int32 Width = FMath::CeilToInt(Size.X / CmPerPixel) + 4;
    FPicture Icon = Photograph(Model, {.Width = Width,
                                       .Height = IconHeight,
                                       .Location = Model.GetBounds().GetCenter() + FVector(0, 200, 0),
                                       .Rotation = {0, -90, 0},
                                       .OrthoWidthCm = Width * CmPerPixel,
                                       .Sun = FLinearColor::Black,
                                       .Ambient = FLinearColor::White});
    for (FLinearColor& Pixel : Icon.Pixels)
        Pixel = FLinearColor::White.WithAlpha(Pixel.A * FMath::MapRangeClamped(0.004, 0.012, 0.2, 1, Pixel.G));
    return Icon;
}

FMesh Turned(const FMesh& Model, const FRotator& Rotation)
{
    return FMesh().Append(Model, {Rotation, {}});
}

FMesh SprungTrap()
{
    FMesh Trap = GetDevice("SM_Beartrap_Frame");
    // The same jaw twice, half a turn apart and each tilted by 55 degrees, so the two close
    // towards each other.
    for (const double Yaw : {0, 180})
        Trap.Append(GetDevice("SM_Beartrap_Jaw"), {FRotator(0, Yaw, 55), {0, 0, 2}});
    return Turned(Trap, {0, 60, 0});
}

void DrawSkull(FStencil& Icon)
{
    Icon.Disc({0, -0.2}, 0.72).FillMirrored({{0.55, 0.1}, {0.42, 0.5}, {0.36, 0.92}});
    Icon.Erase().Disc({-0.3, -0.08}, 0.2).Disc({0.3, -0.08}, 0.2).FillMirrored({{0, 0.14}, {0.11, 0.4}});
    // The stencil is still erasing here, so these lines cut the gaps between the teeth.
    for (const double X : {-0.13, 0.13})
        Icon.Line({{X, 0.65}, {X, 1}}, 0.08);
}

void DrawClawMarks(FStencil& Icon)
{
    for (const double X : {-0.52, 0.0, 0.52})
    {
        // The middle scratch is longer than its neighbours. Each one leans from the upper right to
        // the lower left and tapers to a point at both ends.
        const double Reach = X == 0 ? 0.98 : 0.8;
        Icon.Fill({{X + 0.4, -Reach},
                   {X + 0.2, -0.1},
                   {X - 0.02, 0.4},
                   {X - 0.4, Reach},
                   {X - 0.16, 0.05},
                   {X + 0.04, -0.4}});
    }
}

void DrawFall(FStencil& Icon)
{
    Icon.FillMirrored({{0.2, -0.95}, {0.2, -0.2}, {0.58, -0.2}, {0, 0.52}}).Line({{-0.8, 0.82}, {0.8, 0.82}}, 0.2);
    Icon.Line({{-0.48, 0.55}, {-0.78, 0.3}}, 0.13).Line({{0.48, 0.55}, {0.78, 0.3}}, 0.13);
}

void DrawHeadshot(FStencil& Icon)
{
    Icon.Disc({0, -0.1}, 0.36).FillMirrored({{0.2, 0.1}, {0.2, 0.32}, {0.5, 0.48}, {0.2, 0.72}}).Ring({}, 0.74, 0.14);
    Icon.Line({{0, -0.93}, {0, -0.6}}, 0.14).Line({{-0.93, 0}, {-0.56, 0}}, 0.14).Line({{0.93, 0}, {0.56, 0}}, 0.14);
    // Comes last, since the hole has to go through the finished head.
    Icon.Erase().Disc({0, -0.14}, 0.12);
}

void DrawContagion(FStencil& Icon)
{
    const FVector2D Center(0, 0.1), Lobes[] = {{0, -1}, {0.866, 0.5}, {-0.866, 0.5}};
    for (const FVector2D& Lobe : Lobes)
        Icon.Disc(Center + Lobe * 0.46, 0.56);
    Icon.Erase().Disc(Center, 0.12);
    // Smaller discs set further out hollow the lobes into crescents. They reach 0.66 + 0.39 = 1.05
    // from the centre and the lobes only 0.46 + 0.56 = 1.02, so the crescents open outwards.
    for (const FVector2D& Lobe : Lobes)
        Icon.Disc(Center + Lobe * 0.66, 0.39);
    // White ends the erasing; otherwise the ring would be cut away instead of drawn.
    Icon.Use(FLinearColor::White).Ring(Center, 0.5, 0.11);
}
} // namespace

void BuildKillIcons(FOutput& Output)
{
    const auto Write = [&](const std::string& Name, const FPicture& Icon) {
        Output.Write("UI/Icons/" + Name + ".png", Icon.EncodePng());
    };
    for (const FWeapon& Weapon : GetWeapons())
    {
        const FMesh Model = FMesh(Weapon.Body).Append(Weapon.Magazine);
        // The minimum height caps the shape at 4.6 * 60 = 276 pixels in length, about 280 with the
        // border. The 13 cm keep short weapons from being blown up to full height.
        if (Weapon.Carry != ECarry::Binoculars)
            Write("weapon_" + Weapon.Icon, Silhouette(Model, std::max(Model.GetBounds().GetSize().X / 4.6, 13.0)));
    }

    const FRotator Slanted(25, 0, 0);
    const std::pair<const char*, FMesh> Devices[] = {
        {"weapon_frag_us", GetDevice("SM_Grenade_Frag")},
        {"weapon_frag_german", Turned(GetDevice("SM_Grenade_Boomnade"), Slanted)},
        {"weapon_potato", Turned(GetDevice("SM_Potato"), Slanted)},
        {"streak_boomnade", Turned(GetDevice("SM_Grenade_Boomnade"), Slanted * 1.8)},
        {"streak_bundled", GetDevice("SM_Grenade_Bundled")},
        {"streak_mine", GetDevice("SM_Mine")},
        {"streak_beartrap", SprungTrap()},
        {"streak_sentry",
         FMesh(GetDevice("SM_Sentry_Base")).Append(GetDevice("SM_Sentry_Head"), FTransform(FVector(0, 0, 60)))},
    };
    for (const auto& [Name, Model] : Devices)
        Write(Name, Silhouette(Model, Model.GetBounds().GetSize().X / 2));

    const std::pair<const char*, void (*)(FStencil&)> Causes[] = {
        {"cause_suicide", DrawSkull},     {"cause_claw", DrawClawMarks},     {"cause_fall", DrawFall},
        {"cause_headshot", DrawHeadshot}, {"cause_infected", DrawContagion},
    };
    for (const auto& [Name, Draw] : Causes)
    {
        // A fresh stencil for each cause, as some of the drawings end in erasing mode.
        FStencil Icon(IconHeight, IconHeight);
        Draw(Icon);
        Write(Name, Icon.Picture);
    }
}

/*
 * Renders models and clips into JPEG sheets for looking over by eye. Posed bends a figure into a
 * solved pose on the CPU and puts the weapon into its socket; FromOutside or FromTheEye
 * photographs the result, and WriteSheet lays the pictures out in a grid. Weapon, outfit and aim
 * are read from the clip's name, so renaming a clip can change how it is shown.
 */
#include "Clips/Clips.h"
#include "Figures/Figures.h"
#include "Interface/Interface.h"
#include "Kit/Output.h"
#include "Kit/Raster.h"
#include "Weapons/Devices.h"
#include "Weapons/Weapons.h"

using namespace Skeleton;

namespace
{
const FLinearColor Backdrop = FLinearColor::FromHex(0x8d98a0);

// The figure in a pose, with the weapon and whichever magazines the game would show, in figure space.
FMesh Posed(FMesh Figure, const FFigurePose& Pose, const FWeapon* Weapon)
{
    FLocalPose Placed = Pose.Solve();
    // Drops the root's turn to mesh space, so that everything below it comes out in figure space.
    Placed[Root] = {};
    // Turns parent-relative transforms into absolute ones in place. This works in a single pass
    // because each bone's parent has a lower number and is already done.
    for (int32 Bone = Pelvis; Bone < BoneCount; ++Bone)
        Placed[Bone] = Placed[Bone] * Placed[GetJoints()[Bone].Parent];
    for (FMeshTriangle& Triangle : Figure.Triangles)
        for (auto& [Position, Normal, Color, Skinning] : Triangle.Corners)
        {
            const FVector Rest = Position;
            // Subtracting the rest location is enough to get into the bone's own space, as bones
            // have no rotation of their own in the reference pose. Each corner then blends the
            // places its two bones would take it to.
            const auto MovedBy = [&](int32 Bone) { return Placed[Bone].TransformPosition(Rest - RestLocation(Bone)); };
            Position = Mix(MovedBy(Skinning.Bone), MovedBy(Skinning.OtherBone), Skinning.OtherWeight);
            Normal = Mix(Placed[Skinning.Bone].TransformVector(Normal),
                         Placed[Skinning.OtherBone].TransformVector(Normal), Skinning.OtherWeight);
        }
    if (Weapon)
        for (const int32 Bone : {WeaponSocket, Magazine, NewMagazine})
            Figure.Append(Bone == WeaponSocket ? Weapon->Body : Weapon->Magazine,
                          FTransform(-Weapon->GetOrigin()) * Placed[Bone]);
    return Figure;
}

// Null means empty hands. The name must stand between underscores, so a weapon whose name is only
// part of a longer word is not matched; clips that name no weapon get the SMG. The pointer refers
// into the list of GetWeapons.
const FWeapon* WeaponOf(const FClip& Clip)
{
    if (Clip.Name.find("Zombie") != std::string::npos || Clip.Name.find("Death") != std::string::npos)
        return nullptr;
    for (const FWeapon& Weapon : GetWeapons())
        if (Clip.Name.find("_" + Weapon.Name + "_") != std::string::npos)
            return &Weapon;
    return &GetWeapon("SMG");
}

const FOutfit& OutfitOf(const FClip& Clip)
{
    // The test itself is the index: clips of zombies take outfit 1 and others outfit 0. The first
    // two outfits therefore can't be reordered freely.
    return GetOutfits()[Clip.Name.find("Zombie") != std::string::npos];
}

FPicture FromOutside(const FMesh& Subject, const FVector& Center, double Yaw, double SpanCm, int32 Width, int32 Height)
{
    // Looks down by 10 degrees. The projection is orthographic, so the distance of 500 does not
    // affect the size, and the sun turns with Yaw to light each view alike.
    const FRotator Facing(-10, Yaw, 0);
    return Photograph(Subject, {.Width = Width,
                                .Height = Height,
                                .Location = Center - Facing.Vector() * 500,
                                .Rotation = Facing,
                                .OrthoWidthCm = SpanCm,
                                .ToSun = FRotator(0, Yaw, 0).RotateVector({-0.6, -0.45, 0.7}),
                                .Background = Backdrop});
}

FPicture FromTheEye(const FClip& Clip, double Progress, int32 Width)
{
    // 0 at the hip and 1 when aimed. The clip that raises the weapon also contains "_ADS_", so it
    // has to be tested first to follow Progress. Halfway through, the field of view is 68.8
    // degrees.
    const double Aim = Clip.Name.ends_with("_ADS_In") ? Progress : Clip.Name.find("_ADS_") != std::string::npos;
    FPicture View = Photograph(Posed(ModelArms(OutfitOf(Clip)), Clip.At(Progress), WeaponOf(Clip)),
                               {.Width = Width,
                                .Height = Width * 9 / 16,
                                .Location = FirstPersonEye - FirstPersonHipOffset * (1 - Aim),
                                .FovDegrees = Mix(80, 57.6, Aim),
                                .Background = Backdrop});
    // A red dot in the middle, to check the sights against.
    View.At(View.Width / 2, View.Height / 2) = {1, 0, 0};
    return View;
}

void WriteSheet(FOutput& Output, const std::string& Name, int32 Columns, const std::vector<FPicture>& Cells)
{
    // Cells must not be empty, and all are taken to be as large as the first, with 2 pixels
    // between them. The number of rows is rounded up: 10 cells in 4 columns need (10 + 3) / 4 = 3.
    const int32 Width = Cells[0].Width + 2, Height = Cells[0].Height + 2, Count = int32(Cells.size());
    FPicture Sheet(Width * Columns, Height * ((Count + Columns - 1) / Columns), FLinearColor::Black);
    for (int32 I = 0; I < Count; ++I)
        Sheet.Paste(Cells[I], I % Columns * Width, I / Columns * Height);
    Output.Write("Sheets/" + Name + ".jpg", Sheet.EncodeJpeg());
}

void WriteFigureSheet(FOutput& Output, const FClips& Clips)
{
    std::vector<FPicture> Cells;
    // Each row is one view and each column one outfit, hence the column count below. Figures face
    // +X, so yaws near 180 show the front and 40 the back; the last row is a close view at head
    // height.
    for (const auto& [Yaw, Height, Span] : {std::tuple(205, 95, 115), {40, 95, 115}, {165, 150, 60}})
        for (const FOutfit& Outfit : GetOutfits())
        {
            // The result is dereferenced unchecked, so both idle clips have to be in Clips under
            // these names.
            const FClip& Idle =
                *std::ranges::find(Clips, Outfit.bUndead ? "A_Zombie_Idle" : "A_Hunter_Idle", &FClip::Name);
            Cells.push_back(FromOutside(Posed(ModelBody(Outfit), Idle.At(0), WeaponOf(Idle)), {12, 0, double(Height)},
                                        Yaw, Span, 270, 460));
        }
    WriteSheet(Output, "Figures", int32(GetOutfits().size()), Cells);
}

void WriteModelSheets(FOutput& Output)
{
    std::vector<FPicture> Cells;
    // The body is copied before the magazine is appended, which keeps the shared weapon unchanged.
    // Short weapons are shown at a span of at least 45, so they still look small.
    for (const FWeapon& Weapon : GetWeapons())
        Cells.push_back(FromOutside(FMesh(Weapon.Body).Append(Weapon.Magazine),
                                    Weapon.Body.GetBounds().GetCenter() - FVector(0, 0, 2), 80,
                                    std::max(Weapon.Body.GetBounds().GetSize().X * 1.1, 45.0), 480, 190));
    WriteSheet(Output, "Weapons", 4, Cells);

    Cells.clear();
    for (const FDevice& Device : GetDevices())
    {
        const FBox Bounds = Device.Mesh.GetBounds();
        Cells.push_back(FromOutside(Device.Mesh, Bounds.GetCenter(), 120, Bounds.GetSize().Size() * 1.1, 300, 300));
    }
    WriteSheet(Output, "Devices", 6, Cells);
}
} // namespace

void BuildModelSheets(FOutput& Output)
{
    WriteFigureSheet(Output, GetBodyClips());
    WriteModelSheets(Output);
}

void BuildBodyClipSheets(FOutput& Output)
{
    for (const FClip& Clip : GetBodyClips())
    {
        const FMesh Body = ModelBody(OutfitOf(Clip));
        std::vector<FPicture> Cells;
        // Samples from 0 to 0.875, leaving out the end, which in a looping clip would repeat the
        // first frame.
        for (int32 Frame = 0; Frame < 8; ++Frame)
        {
            FMesh Scene = Posed(Body, Clip.At(Frame / 8.0), WeaponOf(Clip));
            Scene.Use({0x6d7378}).Box({-130, -60, -1}, {110, 60, 0});
            Cells.push_back(FromOutside(Scene, {-10, 0, 92}, -115, 230, 230, 210));
        }
        WriteSheet(Output, Clip.Name, 8, Cells);
    }
}

void BuildFirstPersonSheets(FOutput& Output)
{
    std::vector<FPicture> AtHip, Aimed;
    for (const FClip& Clip : GetFirstPersonClips())
    {
        // Idle clips give one picture each, gathered into two sheets by whether they aim. Walks
        // are left out, and the rest get a strip of their own.
        if (Clip.Name.ends_with("Idle"))
            (Clip.Name.ends_with("_ADS_Idle") ? Aimed : AtHip).push_back(FromTheEye(Clip, 0, 480));
        else if (!Clip.Name.ends_with("Walk"))
        {
            std::vector<FPicture> Cells;
            // Runs from 0.8 / 8.8, about 0.09, to 7.8 / 8.8, about 0.89, so neither end of the
            // clip is spent on a cell.
            for (int32 Frame = 0; Frame < 8; ++Frame)
                Cells.push_back(FromTheEye(Clip, (Frame + 0.8) / 8.8, 240));
            WriteSheet(Output, Clip.Name, 8, Cells);
        }
    }
    WriteSheet(Output, "AtHip", 4, AtHip);
    WriteSheet(Output, "Aimed", 4, Aimed);
}

#pragma once

#include "Figures/Figures.h"

// The parts of a figure, each added to a mesh in the reference pose.

constexpr FPaint Blood{0x5c1512, EFinish::Matte, 0.25f};
constexpr FPaint OldBone{0xd6cfb2};
constexpr FPaint Buckle{0xb09550, EFinish::Metal};

// A level cross-section of a body: its centre, and its reach forwards and sideways.
inline FRing Girth(const FVector& Center, double Depth, double Width, std::optional<FSkinning> Skinning = {},
                   std::optional<FPaint> Paint = {}, int32 Sides = 8)
{
    return {Oval(Center, {Depth, 0, 0}, {0, Width, 0}, Sides, 0.22), Skinning, Paint};
}

// Tears the edge of a garment.
inline FRing Ragged(FRing Ring, double Depth)
{
    for (size_t I = 0; I < Ring.Points.size(); ++I)
        Ring.Points[I].Z -= Depth * (I % 2 ? 0.1 * (I % 3) : 1 - 0.25 * (I % 3));
    return Ring;
}

inline FPaint Cloth(uint32 Srgb)
{
    return {Srgb, EFinish::Matte, 0.11f};
}

inline uint32 Darker(uint32 Srgb, double Brightness = 0.65)
{
    const FColor Color = FLinearColor::FromHex(Srgb).Scaled(Brightness).ToSRGB();
    return Color.R << 16 | Color.G << 8 | Color.B;
}

void AddHead(FMesh& Mesh, const FOutfit& Outfit);
void AddHeadgear(FMesh& Mesh, const FOutfit& Outfit);
void AddTorso(FMesh& Mesh, const FOutfit& Outfit);
void AddGear(FMesh& Mesh, const FOutfit& Outfit);
// Close up, as in first person, the arm is rounder and has nails and knuckles.
void AddArm(FMesh& Mesh, const FOutfit& Outfit, Skeleton::ESide Side, bool bCloseUp);
void AddLeg(FMesh& Mesh, const FOutfit& Outfit, Skeleton::ESide Side);

#pragma once

#include "Engine/Assets/Material.h"
#include "Engine/Core/Math.h"

#include <array>

struct FMeshVertex
{
    FVector3f Position;
    FVector3f Normal{0, 0, 1};
    // Linear; multiplies the material's colour.
    FLinearColor Color = FLinearColor::White;
    std::array<float, 2> UV{};
};

// The run of indices that one material slot draws.
struct FMeshSlot
{
    FName Name;
    UMaterial Material;
    uint32 FirstIndex = 0;
    uint32 IndexCount = 0;
};

// A named place on a mesh. On a skeletal mesh it is relative to a bone.
struct FMeshSocket
{
    FName Name;
    int32 Bone = -1;
    FTransform Relative;
};

// Triangles in engine axes and centimetres. Seen from the front their corners run counter-clockwise, which in these
// left-handed axes makes the outward normal of (A, B, C) the cross product of C - A and B - A.
class UMeshAsset : public UAsset
{
public:
    const FMeshSocket* FindSocket(const FName& SocketName) const;

    std::vector<FMeshVertex> Vertices;
    std::vector<uint32> Indices;
    std::vector<FMeshSlot> Slots;
    std::vector<FMeshSocket> Sockets;
    FBox Bounds;
};

class UStaticMesh : public UMeshAsset
{
};

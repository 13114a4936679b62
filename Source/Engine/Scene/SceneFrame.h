#pragma once

#include "Engine/Assets/Mesh.h"
#include "Engine/Scene/Environment.h"
#include "Engine/Scene/PostProcessSettings.h"

class UMaterialInstanceDynamic;

// Geometry that the renderer may keep on the GPU: for as long as someone else owns it, or for good when it is an asset.
using FMeshRef = std::shared_ptr<const UMeshAsset>;

inline FMeshRef ReferToAsset(const UMeshAsset* Asset)
{
    return {FMeshRef(), Asset};
}

// One material slot of one mesh, in one place.
struct FMeshDraw
{
    FMeshRef Mesh;
    int32 Slot = 0;
    const UMaterial* Material = nullptr;
    // The same material, when it is a dynamic instance: only those have textures.
    std::shared_ptr<const UMaterialInstanceDynamic> Instance;
    FTransform Transform;
    // In the world.
    FBox Bounds;

    // With bones, the mesh is a USkeletalMesh and these name a run of the frame's SkinTransforms.
    int32 FirstBone = 0;
    int32 BoneCount = 0;

    bool bCastShadow = true;
    // Drawn over the world, with the first-person field of view.
    bool bFirstPerson = false;
    // It has never moved, so its shadow can be kept from frame to frame.
    bool bStill = false;
};

struct FPointLight
{
    FVector Location;
    FPointLightSettings Settings;
};

struct FWorldLine
{
    FVector From, To;
    FLinearColor Color;
    // In centimetres; a line is never drawn thinner than a pixel or two.
    double Thickness = 0;
};

struct FWorldText
{
    FVector Location;
    std::string Text;
    FLinearColor Color;
    double FontScale = 1;
};

struct FSceneCamera
{
    FVector Location;
    FRotator Rotation;
    // Horizontal, in degrees.
    double FieldOfView = 90;
    double FirstPersonFieldOfView = 90;
};

// All that one picture shows. The materials belong to the world: draw it before the world ticks again.
struct FSceneFrame
{
    FSceneCamera Camera;
    double TimeSeconds = 0;
    // Tells one world from the next, so that nothing kept from the last picture carries over.
    uint64 SceneId = 0;

    std::vector<FMeshDraw> Draws;
    // Each takes a vertex from its bind pose to its place in the mesh's own space.
    std::vector<FTransform> SkinTransforms;
    std::vector<FWorldLine> Lines;
    std::vector<FWorldText> Texts;

    FDirectionalLightSettings Sun;
    FVector TowardsSun = FVector::UpVector;
    std::vector<FPointLight> PointLights;
    FSkyLightSettings SkyLight;
    // Without one the sky is black.
    std::optional<FSkyAtmosphereSettings> Atmosphere;
    const UMaterial* Clouds = nullptr;
    // Its height offsets are heights in the world.
    FHeightFogSettings Fog;
    // From 0 to 1, for all that lies under the open sky.
    double Wetness = 0;

    FPostProcess PostProcess;
};

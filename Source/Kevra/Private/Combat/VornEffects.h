#pragma once

#include "Engine/World/Actor.h"

class UStaticMesh;
class UStaticMeshComponent;

// The flash of an explosion: a ball of light that swells and is gone. Every machine that draws makes its own.
class AVornBlastFx : public AActor
{
public:
    AVornBlastFx();

    void Setup(float SizeCm, const FLinearColor& Color);
    void Tick(float DeltaSeconds) override;

private:
    UStaticMeshComponent* Mesh = nullptr;
    float Age = 0;
    float MaxScale = 1;
};

// Seen and heard on this machine only. The killcam replays through them too.
void PlayBlastEffects(UWorld& World, const FVector& Where, float Radius, const FLinearColor& Color);
void PlayMgTracer(const UWorld& World, const FVector& From, const FVector& To);

// Null for a mesh that is not there.
const UStaticMesh* GetThrowableMesh(std::string_view Folder, std::string_view Name);
const UStaticMesh* GetWeaponMesh(std::string_view ArtName);
void ApplyMeshColor(UStaticMeshComponent& Component, const FLinearColor& Color);

// What stands in for a device's missing mesh.
struct FVornFallbackShape
{
    void ApplyTo(UStaticMeshComponent& Component) const;

    // "Sphere", "Cylinder" or "Cube".
    const char* Shape;
    FVector Scale;
    FLinearColor Color;
};

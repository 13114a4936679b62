#pragma once

#include "Engine/World/Actor.h"

class UProceduralMeshComponent;

// Solid scenery for tests, in the actor's own space.
class ATestSolid : public AActor
{
public:
    ATestSolid();

    void AddHull(std::vector<FVector> Points);
    void AddBox(const FVector& Min, const FVector& Max);
    // Two triangles without thickness, in a section of their own. The corners go round.
    void AddQuad(const FVector& A, const FVector& B, const FVector& C, const FVector& D);

    // A square at height 0.
    void AddFloor(double HalfSize = 20000);
    // Both rise along X from Foot, the middle of their lower edge.
    void AddRamp(const FVector& Foot, double Degrees, double Run, double Width = 400);
    void AddStairs(const FVector& Foot, int32 Steps, double Rise, double Run, double Width = 400);

    UProceduralMeshComponent* Mesh = nullptr;

private:
    std::vector<std::vector<FVector>> Hulls;
};

/*
 * Builds collision shapes on one procedural mesh. Boxes, ramps and stairs become convex hulls
 * through AddHull, while quads and floors become triangle sections.
 */
#include "Support/Engine/TestGeometry.h"

#include "Engine/Scene/ProceduralMeshComponent.h"

ATestSolid::ATestSolid()
{
    RootComponent = Mesh = CreateComponent<UProceduralMeshComponent>("Mesh");
    Mesh->SetCollisionProfile(ECollisionProfile::BlockAll);
}

void ATestSolid::AddHull(std::vector<FVector> Points)
{
    Hulls.push_back(std::move(Points));
    // Hands over the whole list each time, so the earlier hulls are kept in Hulls.
    Mesh->SetCollisionConvexMeshes(Hulls);
}

void ATestSolid::AddBox(const FVector& Min, const FVector& Max)
{
    AddHull(FBox(Min, Max).GetCorners());
}

void ATestSolid::AddQuad(const FVector& A, const FVector& B, const FVector& C, const FVector& D)
{
    const FVector3f Corners[] = {FVector3f(A), FVector3f(B), FVector3f(C), FVector3f(D)};
    // Both triangles share the diagonal from A to C, so the corners must follow the outline.
    const uint32 Indices[] = {0, 1, 2, 0, 2, 3};
    Mesh->CreateMeshSection(Mesh->GetNumSections(), Corners, Indices, {}, true);
}

void ATestSolid::AddFloor(double HalfSize)
{
    AddQuad({-HalfSize, -HalfSize, 0}, {HalfSize, -HalfSize, 0}, {HalfSize, HalfSize, 0}, {-HalfSize, HalfSize, 0});
}

// A wedge of six points, whose height follows from the angle: 45 degrees over a run of 100 rises
// 100.
void ATestSolid::AddRamp(const FVector& Foot, double Degrees, double Run, double Width)
{
    const FVector Side(0, Width / 2, 0);
    const FVector End = Foot + FVector(Run, 0, 0);
    const FVector Top = End + FVector(0, 0, Run * std::tan(FMath::DegreesToRadians(Degrees)));
    AddHull({Foot - Side, Foot + Side, End - Side, End + Side, Top - Side, Top + Side});
}

// Each step is a box that reaches down to the foot. With a rise of 20 and a run of 30, the third
// covers 60 to 90 along X and is 60 high.
void ATestSolid::AddStairs(const FVector& Foot, int32 Steps, double Rise, double Run, double Width)
{
    for (int32 Step = 0; Step < Steps; ++Step)
        AddBox(Foot + FVector(Step * Run, -Width / 2, 0),
               Foot + FVector((Step + 1) * Run, Width / 2, (Step + 1) * Rise));
}

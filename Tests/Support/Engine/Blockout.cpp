#include "Support/Engine/Blockout.h"

#include "Engine/Scene/ProceduralMeshComponent.h"
#include "Engine/World/World.h"

#include <numeric>

FBlockout& FBlockout::Quad(const FVector& A, const FVector& B, const FVector& C, const FVector& D)
{
    Triangles.push_back({FVector3f(A), FVector3f(B), FVector3f(C)});
    Triangles.push_back({FVector3f(A), FVector3f(C), FVector3f(D)});
    return *this;
}

FBlockout& FBlockout::Box(const FVector& Min, const FVector& Max)
{
    for (int32 Axis = 0; Axis < 3; ++Axis)
    {
        for (const double Side : {Min[Axis], Max[Axis]})
        {
            FVector A = Min, B = Min, C = Max, D = Max;
            B[(Axis + 1) % 3] = Max[(Axis + 1) % 3];
            D[(Axis + 1) % 3] = Min[(Axis + 1) % 3];
            A[Axis] = B[Axis] = C[Axis] = D[Axis] = Side;
            Quad(A, B, C, D);
        }
    }
    return *this;
}

FBlockout& FBlockout::Slope(const FVector& From, const FVector& To)
{
    return Quad(From, {From.X, To.Y, From.Z}, To, {To.X, From.Y, To.Z});
}

FBlockout FBlockout::Ground(double HalfSizeCm)
{
    return FBlockout().Box({-HalfSizeCm, -HalfSizeCm, -20}, {HalfSizeCm, HalfSizeCm, 0});
}

UPrimitiveComponent* FBlockout::Spawn(UWorld& World) const
{
    std::vector<FVector3f> Positions;
    for (const auto& Triangle : Triangles)
        Positions.insert(Positions.end(), Triangle.begin(), Triangle.end());
    std::vector<uint32> Indices(Positions.size());
    std::iota(Indices.begin(), Indices.end(), 0);

    AActor* Actor = World.SpawnActor<AActor>();
    auto* Mesh = Actor->CreateComponent<UProceduralMeshComponent>("Mesh");
    Actor->RootComponent = Mesh;
    Mesh->CreateMeshSection(0, Positions, Indices, {}, true);
    return Mesh;
}

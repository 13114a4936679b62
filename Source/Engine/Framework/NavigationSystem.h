#pragma once

#include "Engine/Core/Random.h"
#include "Engine/Navigation/NavMesh.h"
#include "Engine/World/World.h"

#include <map>

class UPrimitiveComponent;

// A world's nav mesh, reached with World->GetSubsystem<UNavigationSystem>(). The mesh covers the whole map and is built
// by the first query that follows a change, so a client, or a server without bots, never pays for it.
//
// It is made of whatever blocks pawns and belongs to the level: components of actors that do not replicate, and those
// given to UpdateComponent.
class UNavigationSystem : public UWorldSubsystem
{
public:
    // The component has new geometry. It counts as standing where it is now, wherever it moves later.
    void UpdateComponent(const UPrimitiveComponent* Component);
    // Nothing outside this box gets a mesh.
    void SetLimit(const FBox& Box);
    void AddLink(const FNavLink& Link);

    // Now rather than at the next query: for a server whose bots will soon ask, which should not wait then.
    void Build() { GetMesh(); }

    std::optional<FVector> ProjectPoint(const FVector& Point, const FVector& Extent);
    std::optional<FNavPath> FindPath(const FVector& Start, const FVector& Goal);
    std::optional<FVector> GetRandomReachablePoint(const FVector& Origin, double RadiusCm);

private:
    std::vector<FNavTriangle> GatherGeometry() const;
    FNavMesh& GetMesh();

    std::map<TWeakObjectPtr<const UPrimitiveComponent>, FTransform> RestPlacements;
    FBox Limit;
    std::vector<FNavLink> Links;
    std::unique_ptr<FNavMesh> Mesh;
    // A mesh without a polygon is said once, however often it is built anew.
    bool bToldNoFloor = false;
    FRandomStream Random{FMath::Rand()};
};

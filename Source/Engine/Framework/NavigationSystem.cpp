/*
 * Keeps a nav mesh that is built on demand from the level's collision geometry. Queries go through
 * GetMesh, which builds the mesh if there is none; changes to geometry or limit merely discard it,
 * so several in a row cost one rebuild. Links and rest placements are kept outside the mesh and
 * applied again at each build.
 */
#include "Engine/Framework/NavigationSystem.h"

#include "Engine/Core/Clock.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Process.h"
#include "Engine/World/PrimitiveComponent.h"

#include <utility>

void UNavigationSystem::UpdateComponent(const UPrimitiveComponent* Component)
{
    RestPlacements[Component] = Component->GetComponentTransform();
    Mesh.reset();
}

void UNavigationSystem::SetLimit(const FBox& Box)
{
    Limit = Box;
    Mesh.reset();
}

void UNavigationSystem::AddLink(const FNavLink& Link)
{
    Links.push_back(Link);
    // A link can join an existing mesh without a rebuild. The stored copy is for later builds.
    if (Mesh)
        Mesh->AddLink(Link);
}

std::optional<FVector> UNavigationSystem::ProjectPoint(const FVector& Point, const FVector& Extent)
{
    return GetMesh().ProjectPoint(Point, Extent);
}

std::optional<FNavPath> UNavigationSystem::FindPath(const FVector& Start, const FVector& Goal)
{
    return GetMesh().FindPath(Start, Goal);
}

std::optional<FVector> UNavigationSystem::GetRandomReachablePoint(const FVector& Origin, double RadiusCm)
{
    return GetMesh().GetRandomReachablePoint(Origin, RadiusCm, Random);
}

std::vector<FNavTriangle> UNavigationSystem::GatherGeometry() const
{
    std::vector<FNavTriangle> Triangles;
    const auto AddBody = [&](const FCollisionBody& Body) {
        const auto* Component = static_cast<const UPrimitiveComponent*>(Body.Owner);
        const FTransform* AtRest = FindValue(RestPlacements, TWeakObjectPtr(Component));
        // A replicated actor's component takes part only if it has a rest placement. Bodies
        // without a mesh add nothing.
        if (!Body.Mesh || (!AtRest && Component->GetOwner()->bReplicates))
            return;

        // The build may run long after UpdateComponent, when the body has already moved, so the
        // recorded placement wins over the current one.
        const FTransform& Placement = AtRest ? *AtRest : Body.Transform;
        // The box encloses the whole placed mesh, with a margin of 1, so that ForEachTriangle
        // visits all of its triangles.
        const FBox Everything = Placement.TransformBox(Body.Mesh->GetBounds()).ExpandBy(1);
        Body.Mesh->ForEachTriangle(Everything, Placement, [&](const FTriangle& Triangle) {
            Triangles.push_back({FVector3f(Triangle.A), FVector3f(Triangle.B), FVector3f(Triangle.C)});
        });
    };

    const FCollisionFilter Solid{ECC_Pawn, {ECC_WorldStatic, ECC_WorldDynamic, ECC_Destructible}};
    const FCollisionScene& Scene = GetWorld()->GetCollisionScene();
    Scene.ForEachBody(Scene.GetBounds(Solid), Solid, AddBody);
    return Triangles;
}

// The reference holds only until UpdateComponent or SetLimit discards the mesh, so callers use it
// at once and don't store it.
FNavMesh& UNavigationSystem::GetMesh()
{
    if (Mesh)
        return *Mesh;

    const double StartTime = FPlatformTime::RealSeconds();
    Mesh = std::make_unique<FNavMesh>(GatherGeometry(), FNavAgent(), Limit);
    Process::ReleaseFreedMemory();
    int32 NumJoined = 0;
    for (const FNavLink& Link : Links)
        NumJoined += Mesh->AddLink(Link);
    Log::Info("[nav] %d polygons and %d of %d links, built in %.2f s", Mesh->GetNumPolygons(), NumJoined, Num(Links),
              FPlatformTime::RealSeconds() - StartTime);
    // The exchange runs only when there are no polygons, so a mesh that has some does not use up
    // the single warning.
    if (Mesh->GetNumPolygons() == 0 && !std::exchange(bToldNoFloor, true))
        Log::Warning("[nav] nothing on this map is a floor to walk on: bots can't move on it");
    return *Mesh;
}

#pragma once

#include "Engine/Navigation/NavMesh.h"

// A new Detour mesh, to be freed with dtFreeNavMesh. Null when there is nowhere to stand.
dtNavMesh* BuildDetourMesh(std::span<const FNavTriangle> Geometry, const FNavAgent& Agent, const FBox& Limit);

#pragma once

#include "Engine/Assets/SkeletalMesh.h"

// A figure with fewer triangles, for where its detail could not be seen: the vertices of one bone that share a cell of
// a grid move to their mean, and the triangles that collapse are dropped.
//
// Welded, those vertices also become one. That spoils normals and colours, but is cheapest for a shadow.
USkeletalMesh MakeCoarseMesh(const USkeletalMesh& Mesh, double CellCm, bool bWeld);

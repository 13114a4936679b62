#pragma once

#include "Engine/Assets/SkeletalMesh.h"

// A figure with fewer triangles and vertices, for where its detail could not be seen: the vertices of one bone that
// share a cell of a grid move to their mean, and the triangles that collapse are dropped. Those whose colours differ
// by little more than a paint's facets do, and whose normals meet at less than the crease, become one vertex with their
// mean colour and normal. A crease of 180 degrees welds all of a cell, colours too: cheapest for a shadow.
USkeletalMesh MakeCoarseMesh(const USkeletalMesh& Mesh, double CellCm, double CreaseDegrees);

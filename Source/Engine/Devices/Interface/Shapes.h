#pragma once

#include "Engine/Widgets/DrawList.h"

class FTriangleBatch;

// Turns the plain shapes of a draw list into triangles, for a batch that has the glyph atlas selected.
void AddShape(FTriangleBatch& Batch, const FDrawBox& Box);
void AddShape(FTriangleBatch& Batch, const FDrawGradient& Gradient);
void AddShape(FTriangleBatch& Batch, const FDrawLine& Line);
void AddShape(FTriangleBatch& Batch, const FDrawTriangle& Triangle);

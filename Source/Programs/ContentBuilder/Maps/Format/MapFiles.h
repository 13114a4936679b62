#pragma once

#include "Kit/Output.h"
#include "Kit/Raster.h"
#include "Maps/Format/Site.h"

// Writes the folder Maps/<Name>.
void WriteMap(FOutput& Output, const std::string& Name, const FMapDraft& Map);

// The picture that the menus show of a map.
void WritePreview(FOutput& Output, const std::string& Name, const FMesh& Scene, FShot Shot);

// One mesh, with the surfaces' colours in its vertices.
FMesh ToPaintedMesh(const FShell& Shell);
// The world with its brushes at rest.
FMesh ToPaintedMesh(const FMapDraft& Map);

#pragma once

#include "Kit/Output.h"

void BuildVelden(FOutput& Output);
void BuildQuarwin(FOutput& Output);
// The materials of the surfaces that have a colour of their own.
void BuildMapSurfaces(FOutput& Output);

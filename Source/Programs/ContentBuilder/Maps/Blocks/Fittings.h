#pragma once

#include "Maps/Blocks/Ground.h"

// What stands about in streets and yards.

void AddStreetLamp(const FSite& Site);
void AddTelegraphLine(const FSite& Site, const FPath& Poles, const FField& Ground);
// On a wall at X = 0.
void AddAwning(const FSite& Site, double Width, ESurface Stripes);
void AddHangingSign(const FSite& Site, ESurface Board);
void AddMarketStall(const FSite& Site, ESurface Stripes);
// Open to the front.
void AddShed(const FSite& Site, double Depth, double Width, ESurface Covering);
// Along X.
void AddLogPile(const FSite& Site, double Length, int32 Rows);
void AddStores(const FSite& Site);
// Two trapdoors, each of which leads to the other.
void AddSecretWay(const FSite& One, const FSite& Other);

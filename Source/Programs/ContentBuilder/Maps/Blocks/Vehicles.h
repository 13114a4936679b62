#pragma once

#include "Maps/Format/Site.h"

// All point along +X.

void AddWreckedTank(const FSite& Site);
void AddLorry(const FSite& Site, ESurface Paint);
void AddCart(const FSite& Site, bool bLoadedWithHay);
void AddFieldGun(const FSite& Site);

// On an axle along Y through the origin.
void AddSpokedWheel(const FSite& Site, double Radius, ESurface Surface);

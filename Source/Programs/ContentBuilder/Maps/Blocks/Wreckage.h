#pragma once

#include "Maps/Format/Site.h"

// What the war has left behind.

// A heap that can be walked over.
void AddRubble(const FSite& Site, double Radius, double Height, ESurface Pieces = Brick);
// Loose bricks that are no obstacle.
void AddDebris(const FSite& Site, double Radius, int32 Count);
void AddCrater(const FSite& Site, double Radius, ESurface Earth = Mud);
// It crackles, flickers and burns.
void AddFire(const FSite& Site, double Radius);
void AddBrazier(const FSite& Site);

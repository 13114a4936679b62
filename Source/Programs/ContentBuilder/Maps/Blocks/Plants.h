#pragma once

#include "Maps/Blocks/Ground.h"

void AddOak(const FSite& Site);
void AddPoplar(const FSite& Site);
void AddFir(const FSite& Site, bool bSnowy = false);
void AddDeadTree(const FSite& Site);
void AddBush(const FSite& Site);
void AddTuft(const FSite& Site, double Height);
// Hides a player, but stops neither him nor a bullet.
void AddHedge(const FSite& Site, const FPath& Path, double Height, const FField& Ground);

// The site on the ground at that point, turned and sized at random as growing things are.
FSite Planted(const FSite& Site, const FField& Ground, const FVector2D& Point, double Size = 1);
// Calls Plant at Count random points of the rectangle at which Where is below zero.
void Scatter(const FSite& Site, const FVector2D& HalfSize, int32 Count, const FField& Where,
             const std::function<void(const FVector2D&)>& Plant);

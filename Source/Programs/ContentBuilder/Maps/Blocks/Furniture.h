#pragma once

#include "Maps/Format/Site.h"

enum class ERoom : uint8
{
    Bare,
    Kitchen,
    Bedroom,
    Parlour,
    Taproom,
    Store,
    Hayloft,
    Wrecked,
    Terrace
};

// Furnishes a room of a house, centred on the site.
void AddFurniture(const FSite& Site, ERoom Room, const FVector2D& HalfSize);

void AddTable(const FSite& Site, double SizeX = 80, double SizeY = 130);
void AddChair(const FSite& Site);
void AddBench(const FSite& Site, double Length);
void AddCrate(const FSite& Site, double Size = 80);
void AddBarrel(const FSite& Site);
void AddSacks(const FSite& Site);
void AddBale(const FSite& Site);

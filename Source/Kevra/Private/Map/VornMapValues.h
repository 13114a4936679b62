#pragma once

#include "Engine/Core/Json.h"
#include "Engine/Core/Math.h"

// The values in a map's JSON files. Those are in Brant's units, inches with the Y axis mirrored, and may give a number
// as text and a name as a number. What is missing, malformed or absurdly large reads as nothing.
namespace VornMapData
{
constexpr FVector ToWorld(const FVector& MapUnits)
{
    return FVector(MapUnits.X, -MapUnits.Y, MapUnits.Z) * CmPerInch;
}

std::optional<double> ReadNumber(const FJson& Value);
// Text counts as far as its digits go.
std::optional<int32> ReadInteger(const FJson& Value);
// Empty for nothing.
std::string ReadText(const FJson& Value);
// The elements that are not empty.
std::vector<std::string> ReadTextList(const FJson& Array);

// Three numbers of an array, as they are.
std::optional<FVector> ReadTriple(const FJson& Array, int32 First = 0);
// Three numbers, in the world's units.
std::optional<FVector> ReadPoint(const FJson& Array);
// As ReadPoint, but an array too short for a point is the origin, and an element that is no number is 0.
std::optional<FVector> ReadPosition(const FJson& Array);
// Pitch, yaw and roll in Brant's degrees, short arrays and elements that are no number read as ReadPosition does.
std::optional<FRotator> ReadAngles(const FJson& Array);
std::optional<FBox> ReadBox(const FJson& Mins, const FJson& Maxs);
// x0, y0, z0, x1, ... One bad number spoils the whole list.
std::vector<FVector> ReadPointList(const FJson& Array);
} // namespace VornMapData

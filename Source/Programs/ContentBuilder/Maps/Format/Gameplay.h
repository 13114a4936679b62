#pragma once

#include "Maps/Format/Site.h"

#include <functional>
#include <span>

// The unseen side of a map. All positions are in centimetres in the site's frame. The game keeps triggers and mantle
// volumes as boxes along the world's axes, so put those on sites that are turned by right angles.

struct FSpawn
{
    FVector2D At;
    FVector2D LookingAt;
};
void AddSpawns(const FSite& Site, std::span<const FSpawn> Spawns,
               const std::function<double(const FVector2D&)>& Ground);

// With a RespawnSeconds of 0 it can be taken only once.
void AddPickup(const FSite& Site, const char* Class, int32 Count, double RespawnSeconds);
void AddFireSound(const FSite& Site);
// A slow volume hurts once a second, any other twenty times.
void AddHurtVolume(const FSite& Site, const FBox& Box, int32 Damage, bool bSlow);
void AddKillzone(const FSite& Site, double Radius, double Height);

enum class EClip : uint8
{
    Players,
    PlayersAndShots,
    SoftLanding
};
void AddClipHull(const FSite& Site, const std::vector<FVector>& Points, EClip Clip = EClip::Players);
void AddClipBox(const FSite& Site, const FBox& Box, EClip Clip = EClip::Players);
void AddClipMesh(const FSite& Site, const FMesh& Mesh, bool bSoftLanding);
// Walls to the sky around the rectangle.
void AddMapBounds(const FSite& Site, const FVector2D& HalfSize);
void AddLadderVolume(const FSite& Site, const FBox& Box);
// The box's top is the ledge. A player vaults over a thin wall, and pulls himself up onto anything else.
void AddMantleVolume(const FSite& Site, const FBox& Box, bool bVaultOver);

// One step of a mover's script. Move and Turn are in the world's axes.
struct FMoverStep
{
    double Seconds = 0;
    FVector Move = {};
    FRotator Turn = {};
    bool bHidden = false;
    bool bPassable = false;
};

// What is built on the returned site belongs to the brush, which turns about the site's origin.
FSite AddBrush(const FSite& Site, const std::string& Name);
void LoopBrush(const FSite& Site, const std::string& Brush, const std::vector<FMoverStep>& Steps);
// Several triggers must be set off in their order.
void TriggerBrush(const FSite& Site, const std::string& Brush, const std::vector<std::string>& Triggers,
                  const std::vector<FMoverStep>& Steps);

enum class ETrigger : uint8
{
    Touch,
    Use,
    AnyHit,
    Blow // Bullets do not set it off.
};
void AddTrigger(const FSite& Site, const std::string& Name, const FBox& Box, ETrigger Kind);

// Whoever walks into the box comes out at Exit, facing its way.
void AddTunnel(const FSite& Site, const std::string& Name, const FBox& Box, const FSite& Exit);
// Whoever presses the use key near the site comes out at Exit.
void AddPassage(const FSite& Site, const FSite& Exit);

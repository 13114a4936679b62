#pragma once

#include "Map/VornBotLinks.h"
#include "Movement/VornClimbVolumes.h"

// Each probes the floors around one feature of a map, and gives a link when a bot can get on and off it.
namespace VornBotLinkFinders
{
// Steep triangles that hang together and slope the same way.
struct FSteepPiece
{
    FBox Box;
    FVector Downhill;
};

std::optional<FVornBotLink> FindLadder(const UWorld& World, int32 Index, const FVornLadder& Ladder);
std::optional<FVornBotLink> FindMantle(const UWorld& World, const FBox& Box);
std::optional<FVornBotLink> FindLift(const UWorld& World, const FVornLiftCandidate& Lift);
std::optional<FVornBotLink> FindTeleporter(const UWorld& World, const FVornTeleporterCandidate& Teleporter);

std::vector<FSteepPiece> FindSteepPieces(const UPrimitiveComponent& WorldMesh);
// The slide that begins with Top, which is one of the pieces, and may run on over others.
std::optional<FVornBotLink> FindSlide(const UWorld& World, const FSteepPiece& Top, std::span<const FSteepPiece> Pieces);
} // namespace VornBotLinkFinders

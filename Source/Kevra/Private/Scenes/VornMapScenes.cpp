/*
 * Helpers that the map scenes share for finding a player and for turning an option such as X,Y,Z
 * into numbers.
 */
#include "Scenes/VornMapScenes.h"

#include "Engine/Core/Text.h"
#include "Engine/Framework/PlayerController.h"
#include "Engine/World/World.h"

APlayerController* VornMapScenes::FindFirstPlayer(const UWorld& World)
{
    APlayerController* Local = World.GetLocalPlayerController<APlayerController>();
    return Local ? Local : World.FindActor<APlayerController>();
}

std::vector<std::string> VornMapScenes::GetParts(const std::optional<std::string>& Value)
{
    return Str::Split(Value.value_or(""), ",");
}

// Needs at least three parts; callers count them first, because nothing here does.
FVector VornMapScenes::ParseTriple(const std::vector<std::string>& Parts)
{
    return {Str::ToDouble(Parts[0]), Str::ToDouble(Parts[1]), Str::ToDouble(Parts[2])};
}

/*
 * Logs the map's bot links at once and, after a delay, tests them against the navmesh. For each
 * link it reports whether both ends lie near the mesh and whether a path is found in either
 * direction.
 */
#include "Scenes/VornBotNavScene.h"

#include "Engine/Core/Log.h"
#include "Engine/Core/MathText.h"
#include "Engine/Framework/NavigationSystem.h"
#include "Map/VornBotLinks.h"

namespace
{
constexpr double ReportDelaySeconds = 25;
constexpr FVector ProjectionExtentCm{100, 100, 200};

const char* Describe(const std::optional<FNavPath>& Path)
{
    if (!Path)
        return "geen";
    // A partial path stops short of its goal, so it is told apart from a whole one.
    return Path->bPartial ? "half" : "heel";
}

void ReportPaths(UNavigationSystem& Navigation, int32 Index, const FVornBotLink& Link)
{
    // These projections are for the log alone; the path searches below start from the link's own,
    // unprojected ends.
    const std::optional<FVector> Below = Navigation.ProjectPoint(Link.From, ProjectionExtentCm);
    const std::optional<FVector> Above = Navigation.ProjectPoint(Link.To, ProjectionExtentCm);
    Log::Info("[botnav] %d navmesh onder %d %s boven %d %s", Index, Below.has_value(),
              ToString(Below.value_or(FVector())), Above.has_value(), ToString(Above.value_or(FVector())));

    const std::optional<FNavPath> Up = Navigation.FindPath(Link.From, Link.To);
    Log::Info("[botnav] %d %s omhoog %s (%d punten), omlaag %s", Index, Link.GetKindWord(), Describe(Up),
              Up ? Num(Up->Points) : 0, Describe(Navigation.FindPath(Link.To, Link.From)));
}
} // namespace

void StartBotNavScene(UWorld& World)
{
    const std::vector<FVornBotLink>& Links = World.GetSubsystem<UVornBotLinks>().GetLinks();
    for (const FVornBotLink& Link : Links)
        Log::Info("[botnav] link %s van %s naar %s", Link.GetKindWord(), ToString(Link.From), ToString(Link.To));

    // The callback holds references, so the world and the list of links must still exist when it
    // runs.
    World.GetTimerManager().SetTimer(&World, ReportDelaySeconds, [&World, &Links] {
        for (int32 Index = 0; Index < Num(Links); ++Index)
            ReportPaths(World.GetSubsystem<UNavigationSystem>(), Index, Links[Index]);
    });
}

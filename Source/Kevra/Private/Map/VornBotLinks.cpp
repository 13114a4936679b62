/*
 * Turns the climbable, sliding, riding and teleporting features of a map into links between
 * floors. Build passes the candidates of each kind to their finder, and a link that comes back is
 * stored and added to the navigation system in the same step, so the two hold the same set. The
 * stored list keeps what a nav link has no room for, and it is also what the closing log line is
 * counted from.
 */
#include "Map/VornBotLinks.h"

#include "Engine/Core/CommandLine.h"
#include "Engine/Core/ConsoleVariable.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/MathText.h"
#include "Engine/Framework/NavigationSystem.h"
#include "Game/VornSceneHooks.h"
#include "Map/VornBotLinkFinders.h"

#include <algorithm>

namespace
{
FConsoleVariable CVarBotLadderDown("vorn.BotLadderDown", 1,
                                   "Bots nemen ladders ook naar beneden (pakken de ladder bovenaan aan de voorkant, "
                                   "_botnav2); geldt bij het laden van de map");
} // namespace

const char* FVornBotLink::GetKindWord() const
{
    switch (Kind)
    {
    case EVornBotLinkKind::Slide: return "glijbaan";
    case EVornBotLinkKind::Ladder: return "ladder";
    default: return "mantle";
    }
}

void UVornBotLinks::Build(const FVornBotLinkSources& Sources)
{
    using namespace VornBotLinkFinders;
    UWorld& Level = *GetWorld();
    const auto Add = [this](const std::optional<FVornBotLink>& Link) {
        if (Link)
            Register(Links.emplace_back(*Link));
    };

    const bool bNavTest = CommandLine::HasSwitch<"VornBotNavTest">();
    const auto& [Ladders, Mantles] = Sources.ClimbVolumes;
    for (int32 Index = 0; Index < Num(Ladders); ++Index)
        Add(FindLadder(Level, Index, Ladders[Index]));
    // A mantle without points stays in this list as an empty box, so it has to be passed over
    // here.
    for (const FVornMantle& Ledge : Mantles)
        if (!Ledge.bOver && Ledge.Box.IsValid())
            Add(FindMantle(Level, Ledge.Box));
    const auto Pieces = Sources.WorldMesh ? FindSteepPieces(*Sources.WorldMesh) : std::vector<FSteepPiece>();
    for (const FSteepPiece& Piece : Pieces)
        Add(FindSlide(Level, Piece, Pieces));
    for (const FVornLiftCandidate& Lift : Sources.Lifts)
    {
        if (bNavTest)
            Log::Info("[botnav] lift? trigger %d box %s mover %d stappen %d loop %d eerste %s bounds %s",
                      Lift.TriggerIndex, ToString(Lift.TriggerBox), Lift.MoverIndex, Lift.NumSteps, Lift.bLoop,
                      Lift.NumSteps > 0 ? ToString(Lift.FirstMove) : "-", ToString(Lift.MoverBounds));
        Add(FindLift(Level, Lift));
    }
    for (const FVornTeleporterCandidate& Teleporter : Sources.Teleporters)
        Add(FindTeleporter(Level, Teleporter));

    using enum EVornBotLinkKind;
    Log::Info("Map %s: bot-links: %d van %d ladders, %d mantle-randen, %d glijbanen (%d steile stukken), %d liften, "
              "%d teleporters",
              Sources.MapName, Count(Ladder), Num(Ladders), Count(Mantle), Count(Slide), Num(Pieces), Count(Lift),
              Count(Teleporter));
    if (const auto& StartBotNavScene = FVornSceneHooks::Get().StartBotNavScene; StartBotNavScene && bNavTest)
        StartBotNavScene(Level);
}

void UVornBotLinks::Register(const FVornBotLink& Link) const
{
    // The console variable is read at this moment, so changing it later leaves links that were
    // already added as they are.
    FNavLink Way{Link.From, Link.To, Link.Kind == EVornBotLinkKind::Ladder && CVarBotLadderDown.GetBool()};
    // A slide is stored with its foot in From, but bots go down it. With the foot at height 10 and
    // the top at 300, the nav link has to run from 300 to 10. Only this copy is turned round.
    if (Link.Kind == EVornBotLinkKind::Slide)
        std::swap(Way.From, Way.To);
    GetWorld()->GetSubsystem<UNavigationSystem>().AddLink(Way);
}

int32 UVornBotLinks::Count(EVornBotLinkKind Kind) const
{
    return static_cast<int32>(std::ranges::count(Links, Kind, &FVornBotLink::Kind));
}

/*
 * Judges from outside how the bots of a match get about. Observe is meant to be called after each
 * frame: it counts finished rounds, forgets characters that are gone and, while a round is on,
 * compares each bot with what its track remembers. A change of the active link becomes a count of
 * links begun or crossed, and a bot out of bounds or too long in one place becomes a mishap.
 * Describe sums up the totals in one line.
 */
#include "BotWatch.h"

#include "Bots/VornBotController.h"
#include "Engine/Core/MathText.h"
#include "Engine/Core/Printf.h"
#include "Game/VornCharacter.h"
#include "Game/VornGameMode.h"
#include "Map/VornMap.h"
#include "Map/VornMapMeshComponent.h"

namespace
{
constexpr double SamePlaceCm = 100;
// Half the size of the box around a link's exit: feet up to 5 m to the side and 1 m above or below
// still count as arrived.
constexpr FVector AtExitCm{500, 500, 100};
// The highest roof, and a jump.
constexpr double HeadroomCm = 400;

// A hunter holds his ground against an enemy; everybody else is always on his way somewhere.
bool WantsToMove(const AVornBotController& Mind, const AVornCharacter& Bot)
{
    return Bot.IsZombie() || !Mind.GetTarget();
}

std::string DescribeBot(const AVornBotController& Mind, const AVornCharacter& Bot)
{
    // Leaves out the bot itself, which would otherwise be counted as its own neighbour at distance
    // 0.
    const auto IsNear = [&](const AVornCharacter* Other) {
        return Other != &Bot && FVector::Dist(Other->GetActorLocation(), Bot.GetActorLocation()) < 2 * SamePlaceCm;
    };
    return Printf("a %s at %s among %d others, on link %d, bound for %s, after %s",
                  Bot.IsZombie() ? "zombie" : "hunter", ToString(Bot.GetActorLocation()),
                  std::ranges::count_if(Bot.GetWorld()->GetActors<AVornCharacter>(), IsNear), Mind.GetActiveLink(),
                  Mind.GetPath() ? ToString(Mind.GetPath()->Points[Mind.GetNextPathIndex()]) : "nowhere",
                  Mind.GetTarget() ? ToString(Mind.GetTarget()->GetActorLocation()) : "nobody");
}
} // namespace

void FBotWatch::Observe(const AVornGameMode& Game)
{
    // Comes before the check of the phase, so that a result is counted even in a frame in which no
    // round is on.
    CountRounds(Game);
    // The keys are weak pointers and do not vanish with their characters. A bot that gets a new
    // character begins with a fresh track.
    std::erase_if(Tracks, [](const auto& Entry) { return !Entry.first.IsValid(); });
    if (Game.Rules.Phase != EVornRoundPhase::Round)
        return;
    for (const AVornBotController* Mind : Game.GetWorld()->GetActors<AVornBotController>())
    {
        if (const AVornCharacter* Bot = Mind->GetPawn<AVornCharacter>())
        {
            FTrack& Track = Tracks[Bot];
            FollowLink(*Mind, *Bot, Track);
            FollowPlace(*Mind, *Bot, Track);
        }
    }
}

void FBotWatch::CountRounds(const AVornGameMode& Game)
{
    // The newest number is stored whether or not it has risen. If it falls from 5 to 0, nothing is
    // counted, but 0 is remembered and the next result, 1, counts again.
    if (Game.Rules.RoundResultSeq > std::exchange(LastResultSeq, Game.Rules.RoundResultSeq))
    {
        RoundsWonByInfection += Game.Rules.RoundWinner == EVornRoundWinner::Zombies;
        RoundsSurvived += Game.Rules.RoundWinner == EVornRoundWinner::Hunters;
    }
}

void FBotWatch::FollowLink(const AVornBotController& Mind, const AVornCharacter& Bot, FTrack& Track)
{
    if (Mind.GetActiveLink() == Track.Link)
        return;
    const std::vector<FVornBotLink>& Links = Bot.GetWorld()->GetSubsystem<UVornBotLinks>().GetLinks();
    const FVector Feet = Bot.GetFeetLocation();
    // The link just left counts as crossed only if the feet are near the exit noted when it began.
    // A bot that changes from link 3 straight to link 5 finishes 3 here and begins 5 below, in the
    // same frame.
    if (Track.Link != INDEX_NONE)
        LinksCrossed[Links[Track.Link].Kind] +=
            FBox(Track.LinkExit - AtExitCm, Track.LinkExit + AtExitCm).IsInsideOrOn(Feet);

    Track.Link = Mind.GetActiveLink();
    if (Track.Link == INDEX_NONE)
        return;
    const FVornBotLink& Link = Links[Track.Link];
    // A link can be taken from either end, so the farther end is the exit: with the feet 400 cm
    // from From and 50 cm from To, it is From.
    Track.LinkExit = FVector::Dist(Feet, Link.From) < FVector::Dist(Feet, Link.To) ? Link.To : Link.From;
    ++LinksBegun[Link.Kind];
}

void FBotWatch::FollowPlace(const AVornBotController& Mind, const AVornCharacter& Bot, FTrack& Track)
{
    const UWorld& World = *Bot.GetWorld();
    const FVector Location = Bot.GetActorLocation();
    const auto Report = [&](const char* What) {
        Mishaps.push_back(Printf("%.0f s: %s: %s", World.GetTimeSeconds(), What, DescribeBot(Mind, Bot)));
    };

    const FBox Map = AVornMap::FindInWorld(&World)->GetWorldMesh().GetBoundsWithoutSky();
    // The flag is set only once the bot is outside, because && skips the exchange before that. It
    // is never cleared, so each track reports this once.
    if (!Map.ExpandBy(HeadroomCm).IsInsideOrOn(Location) && !std::exchange(Track.bLeftWorld, true))
        Report("left the world");

    // Spot is where the timer last began, not where the bot was a frame ago. Small steps therefore
    // add up, and pacing within 1 m still counts as standing.
    if (FVector::Dist(Location, Track.Spot) > SamePlaceCm || !WantsToMove(Mind, Bot))
    {
        Track.Spot = Location;
        Track.StandingSeconds = 0;
    }
    const double Before = std::exchange(Track.StandingSeconds, Track.StandingSeconds + World.GetDeltaSeconds());
    // Only the frame that crosses the limit reports: going from 19.99 to 20.02 s does, going on to
    // 20.05 s does not. After a reset the same bot can be reported again.
    if (Before < MaxStandingSeconds && Track.StandingSeconds >= MaxStandingSeconds)
        Report("stood still");
}

std::string FBotWatch::Describe() const
{
    constexpr const char* KindNames[] = {"ladders", "ledges", "slides", "lifts", "teleporters"};
    std::string Text = Printf("%d rounds ended by infection, %d by the clock", RoundsWonByInfection, RoundsSurvived);
    // A kind that was begun but not yet left has no entry in LinksCrossed and is shown as 0.
    // KindNames is indexed by the kind's number, so it has to follow the order of the enum.
    for (const auto& [Kind, Begun] : LinksBegun)
        Text += Printf("; %d of %d %s", LinksCrossed.contains(Kind) ? LinksCrossed.at(Kind) : 0, Begun,
                       KindNames[static_cast<size_t>(Kind)]);
    return Text;
}

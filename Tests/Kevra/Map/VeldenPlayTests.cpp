/*
 * Plays on the real map of Velden: a player rides its movers, uses its doors, teleporters and
 * slides, falls, burns and is set down in its ground, and a bot climbs its first ladder.
 * VeldenPlay links the shipped map into the match's sandbox and starts on it. VeldenLadder adds
 * the switches of the ladder scene, which therefore runs from the start of the match, so its tests
 * wait for the scene's log lines instead of calling it.
 */
#include "Engine/Core/CommandLine.h"
#include "Engine/Core/Files.h"
#include "Engine/Core/MathText.h"
#include "Map/VornBotLinks.h"
#include "MapPlay.h"
#include "Movement/VornClimbVolumes.h"

#include <filesystem>

namespace
{
// Taken before the match moves the project into its sandbox.
struct FShippedMap
{
    const std::string Path = Paths::ContentDir() + "/Maps/velden";
};

// The order of the bases matters: the path has to be read before MapPlay builds the match.
struct VeldenPlay : FShippedMap, MapPlay
{
    explicit VeldenPlay(std::vector<std::string> Switches = {})
    {
        if (!Switches.empty())
            CommandLine::Set(std::move(Switches));
        // Has to be there before StartOn loads the map. It throws when the link cannot be made,
        // which fails the test at once.
        std::filesystem::create_directory_symlink(Path, Match.Sandbox.GetPath() + "/Content/Maps/velden");
        StartOn("velden");
    }

    const FVornMapMover& GetMover(const std::string& Target) const
    {
        const std::vector<FVornMapMover>& Movers = GetMap(*Match.Server).GetMovers();
        // For an unknown target the index equals the size, and at() throws instead of reading past
        // the end.
        return Movers.at(std::ranges::find(Movers, Target, &FVornMapMover::Target) - Movers.begin());
    }

    std::vector<FVornBotLink> GetLinks(EVornBotLinkKind Kind) const
    {
        std::vector<FVornBotLink> Links = Match.Server->GetWorld().GetSubsystem<UVornBotLinks>().GetLinks();
        std::erase_if(Links, [&](const FVornBotLink& Link) { return Link.Kind != Kind; });
        // Callers loop over the result, and a loop over nothing would pass without testing
        // anything.
        EXPECT_FALSE(Links.empty());
        return Links;
    }

    void PutOn(const FVornMapMover& Mover)
    {
        const FBox Bounds = Mover.GetBounds();
        // A flat platform is entered at its top; one with high sides at 60 cm above its bottom, so
        // inside. With the bottom at 0, a top at 20 gives 20 and a top at 200 gives 60.
        Put(Bounds.GetCenter().Horizontal() + FVector(0, 0, FMath::Min(Bounds.Max.Z, Bounds.Min.Z + 60)));
    }
};

struct VeldenLadder : VeldenPlay
{
    VeldenLadder() : VeldenPlay({"-VornTestLadder=0", "-VornShotBot", "-VornNoJoinOverlay"}) {}

    // As in a real match: the fixture's bots stand still.
    std::vector<AController*> WakeTheBots() const
    {
        std::vector<AController*> Minds;
        for (const AVornCharacter* Figure : Match.Server->GetWorld().GetActors<AVornCharacter>())
            if (!Figure->IsPlayerControlled())
                Minds.push_back(Figure->GetController());
        for (AController* Mind : Minds)
            Mind->SetTickEnabled(true);
        return Minds;
    }

    // The map's first ladder goes up the side of a house onto a balcony: the scene's climber ends up there, next to
    // the ladder's head, not somewhere along the wall.
    void ExpectTheClimbOntoTheBalcony()
    {
        const AVornMapRules* Rules = *Match.Server->GetWorld().GetActors<AVornMapRules>().begin();
        const FBox Box = Rules->GetClimbVolumes()->Ladders.at(0).Box;
        ASSERT_TRUE(Match.Session.RunUntil([&] { return Match.Logged("[test] ladder na 5 s: "); }, 20));
        // The box reaches a little above where the climber ends up, hence the 5 cm off, with 10 cm
        // of play.
        EXPECT_NEAR(GetLoggedNumber("[test] ladder na 5 s: "), Box.Max.Z - Box.Min.Z - 5, 10);
        EXPECT_LT(GetLoggedNumber(" cm omhoog, "), 150) << "sideways";
        EXPECT_TRUE(Match.Logged(" cm opzij, modus 1"));
    }
};
} // namespace

TEST_F(VeldenPlay, TheHoistAndTheFerryCarryAPlayerWithoutJitter)
{
    PutOn(GetMover("mill_hoist"));
    Anna->Character()->ServerUse();
    EXPECT_GT(Ride(10, 200).GetSize().Z, 600);

    const FVornMapMover& Ferry = GetMover("ferry");
    // The ferry sails by itself. Boarding when its first brush is back at its base makes the ride
    // one whole run of the script, from the beginning.
    ASSERT_TRUE(
        Match.Session.RunUntil([&] { return Ferry.Brushes[0]->GetActorLocation() == Ferry.Brushes[0]->BaseLocation; }));
    PutOn(Ferry);
    EXPECT_GT(Ride(Ferry.Script.GetDuration(), 150).GetSize().Size2D(), 800);
    EXPECT_EQ(GetHealth(), 100);
}

TEST_F(VeldenPlay, TheBarnDoorOpensForTheUseKey)
{
    // A copy of the closed door's bounds, which stays put when the door moves: the walk before the
    // use has to stop short of it, the same walk afterwards has to pass it.
    const FBox Door = GetMover("barn_door").GetBounds();
    Put(Door.GetCenter().Horizontal() + FVector(0, -150, Door.Min.Z + 10));
    Walk({0, 1, 0}, 1);
    EXPECT_LT(GetFeet().Y, Door.Min.Y);
    Anna->Character()->ServerUse();
    Match.Session.Run(1.5);
    Walk({0, 1, 0}, 1);
    EXPECT_GT(GetFeet().Y, Door.Max.Y + 50);
}

TEST_F(VeldenPlay, EveryTeleporterDeliversAndEverySlideIsHarmless)
{
    for (const FVornBotLink& Link : GetLinks(EVornBotLinkKind::Teleporter))
    {
        Put(Link.From);
        if (Link.bUse)
            Anna->Character()->ServerUse();
        Match.Session.Run(1);
        EXPECT_LT(FVector::Dist(GetFeet(), Link.To), 60) << ToString(Link.From);
    }
    for (const FVornBotLink& Link : GetLinks(EVornBotLinkKind::Slide))
    {
        // A slide is taken from To down to the height of From, the other way round than a
        // teleporter's link.
        Put(Link.To);
        Walk(Link.Normal, 0.6);
        EXPECT_TRUE(Match.Session.RunUntil([&] { return GetFeet().Z < Link.From.Z + 50; }, 10)) << ToString(Link.To);
        Match.Session.Run(1);
    }
    // Covers the teleporters as well as the slides: none of the arrivals may have counted as a
    // fall.
    EXPECT_FALSE(Match.Logged("[fall]"));
}

TEST_F(VeldenPlay, FireAndFallsHurtButHayBreaksAFall)
{
    constexpr FVector HayOutside(-4660, 1250, 0);
    EXPECT_EQ(Drop(HayOutside + FVector(0, 0, 1000)), 0);
    // This fall is 100 cm shorter than the one into the hay and still hurts, so it is the hay that
    // saves him. The 120 cm aside keep him from landing on the zombie.
    EXPECT_GT(Drop(Match.Character(Zombie).GetFeetLocation() + FVector(120, 0, 900)), 20);

    // Undoes the harm of the fall, so that the loss below can come from the fire alone.
    Match.Record(Anna->Id()).Health = 100;
    // Relies on the fire being the first trigger in the map.
    const FBox Fire = GetMap(*Match.Server).GetTriggers().front().Box;
    Put(Fire.GetCenter(), 0.5);
    EXPECT_LT(GetHealth(), 100);
    EXPECT_TRUE(Match.Logged("[hurt]"));
}

TEST_F(VeldenPlay, ACharacterSetDownSunkIntoTheSquareComesUpOntoIt)
{
    // A ring round the middle of the square, half a body under its cobbles: one spot is in the fountain's column, one
    // under a market table.
    for (int32 Index = 0; Index < 8; ++Index)
    {
        const FVector Spot = FVector(254, -508, 25.4) + FRotator(0, 45.0 * Index, 0).Vector() * 500;
        OnServer().SetActorLocation(Spot);
        OnServer().GetCharacterMovement()->OnTeleported();
        Match.Session.Run(1);
        const FVector Feet = OnServer().GetFeetLocation();
        EXPECT_GT(Feet.Z, -5) << ToString(Spot);
        // Coming up has to happen near the spot; being carried off to some far place does not
        // count.
        EXPECT_LT((Feet - Spot).Size2D(), 200) << ToString(Spot);
    }
}

TEST_F(VeldenPlay, ACharacterSetDownWithHalfItsBodyInTheGroundStandsOnIt)
{
    // Where the crowd scene puts its bots when given a spawn point of the map: the middle of the body at the floor.
    for (int32 Index = 0; Index < 6; ++Index)
    {
        // Six spots in a grid of three by two, 10 cm apart: index 5 is 20 cm along X and 10 along
        // Y.
        const FVector Spot = FVector(-1150, -60, 0) + FVector(Index % 3, Index / 3, 0) * 10;
        OnServer().SetActorLocation(Spot);
        OnServer().GetCharacterMovement()->OnTeleported();
        Match.Session.Run(1);
        const FVector Feet = OnServer().GetFeetLocation();
        EXPECT_NEAR(Feet.Z, 0, 5) << ToString(Spot);
        EXPECT_LT((Feet - Spot).Size2D(), 200) << ToString(Spot);
    }
}

TEST_F(VeldenLadder, TheLadderSceneClimbsTheFirstLadderOntoTheBalcony)
{
    ExpectTheClimbOntoTheBalcony();
}

// A bot that thinks for himself, as in a real match, would walk off after his own goals. He takes them up again
// after the climb.
TEST_F(VeldenLadder, TheLadderSceneHoldsABotsOwnMindWhileItClimbsWithHim)
{
    const std::vector<AController*> Minds = WakeTheBots();
    ExpectTheClimbOntoTheBalcony();
    EXPECT_TRUE(std::ranges::all_of(Minds, &AController::IsTickEnabled));
}

TEST_F(VeldenLadder, ABotWhoFallsOnTheLadderThinksForHimselfAgain)
{
    const std::vector<AController*> Minds = WakeTheBots();
    ASSERT_TRUE(Match.Session.RunUntil([&] { return Match.Logged("[test] ladder 0 "); }, 20));
    // The scene stops the mind of the bot that it steers, so the one that no longer ticks is its
    // climber.
    const auto Held = std::ranges::find_if(Minds, [](const AController* Mind) { return !Mind->IsTickEnabled(); });
    ASSERT_NE(Held, Minds.end());
    Match.Game().KillByWorld((*Held)->GetPawn<AVornCharacter>());
    // Longer than the 5 s after which the scene reports its climb.
    Match.Session.Run(5.5);
    EXPECT_TRUE((*Held)->IsTickEnabled());
}

/*
 * Lets a single bot face a motionless enemy in small built levels and checks what it sees, when it
 * attacks and which ways it takes. FDuel sets up world, level, bot links and both characters, then
 * advances the world in fixed steps until a condition holds or the simulated time is over.
 * Successive calls continue the same duel, so their times add up. Distances are in centimetres.
 */
#include "Bots/VornBotController.h"

#include "Combat/VornSmoke.h"
#include "Engine/Core/CommandLine.h"
#include "Engine/Core/Random.h"
#include "Engine/Core/Text.h"
#include "Game/VornCharacter.h"
#include "Game/VornGameState.h"
#include "Game/VornPlayerState.h"
#include "Map/VornBotLinks.h"
#include "Movement/VornClimbComponent.h"
#include "Support/Engine/Blockout.h"
#include "Support/Engine/Sandbox.h"

#include <gtest/gtest.h>

namespace
{
constexpr float FrameSeconds = 1.0f / 60;

// During the bot's own tick, only an attack counts as an action of its character.
struct AWatchedBot : AVornBotController
{
    void Tick(float DeltaSeconds) override
    {
        // Set to -1 before the controller's tick, so a time of 0 or more afterwards can only come
        // from that tick. The pawn is used without a test, so the bot must possess its character
        // before the world ticks.
        double& LastActionTime = GetPawn<AVornCharacter>()->LastActionTime;
        LastActionTime = -1;
        AVornBotController::Tick(DeltaSeconds);
        bHasAttacked |= LastActionTime >= 0;
    }

    bool bHasAttacked = false;
};

// One bot, facing +X, and one enemy who stands still. Without a game mode attacks do no damage.
class FDuel
{
public:
    FDuel(EVornTeam BotTeam, const FVector& BotFeet, const FVector& EnemyFeet,
          const FBlockout& Level = FBlockout::Ground(3000), const FVornClimbVolumes& Climbable = {})
        : Volumes(std::make_shared<FVornClimbVolumes>(Climbable))
    {
        // A fixed seed makes the bot's random choices the same in each run.
        FMath::RandInit(1);
        World.SpawnActor<AVornGameState>();
        // Spawns the level while building the links from it. This comes before BeginPlay and
        // before the bot exists, so the bot finds its ways ready.
        World.GetSubsystem<UVornBotLinks>().Build({"duel", *Volumes, Level.Spawn(World)});
        World.BeginPlay();
        Brain = World.SpawnActor<AWatchedBot>();
        Bot = Spawn(*Brain, BotTeam, BotFeet);
        const EVornTeam EnemyTeam = BotTeam == EVornTeam::Zombie ? EVornTeam::Hunter : EVornTeam::Zombie;
        Enemy = Spawn(*World.SpawnActor<AAIController>(), EnemyTeam, EnemyFeet);
    }

    bool RunUntil(const std::function<bool()>& IsDone, double Seconds)
    {
        // Tests before each step, so a condition that already holds costs no tick and the world
        // stands still at the moment it is met. Time is simulated: one second is about 60 ticks,
        // however long they take.
        for (double Elapsed = 0; Elapsed < Seconds && !IsDone(); Elapsed += FrameSeconds)
            World.Tick(FrameSeconds);
        return IsDone();
    }

    void Run(double Seconds)
    {
        RunUntil([] { return false; }, Seconds);
    }

    bool AttacksWithin(double Seconds)
    {
        return RunUntil([&] { return Brain->bHasAttacked; }, Seconds);
    }

    bool ReachesEnemyWithin(double Seconds)
    {
        // Measured between the centres in all three dimensions, so standing right below an enemy
        // on a 400 cm terrace does not count as reaching him.
        return RunUntil([&] { return GetDistance() < 130; }, Seconds);
    }

    double GetDistance() const { return FVector::Dist(Bot->GetActorLocation(), Enemy->GetActorLocation()); }

    // A zombie who holds on to the first ladder with its feet at this height.
    AVornCharacter& AddClimber(double FeetZ)
    {
        // Needs a level with at least one ladder, as front() on an empty list is undefined.
        const FVornBotLink& Link = World.GetSubsystem<UVornBotLinks>().GetLinks().front();
        AVornCharacter& Climber = *Spawn(*World.SpawnActor<AAIController>(), EVornTeam::Zombie,
                                         Link.FacePoint.Horizontal() + Link.Normal * 60 + FVector(0, 0, FeetZ));
        EXPECT_TRUE(Climber.GetClimb()->TryGrabLadderForBot(Link.LadderIndex, Link.Normal, Link.FacePoint));
        return Climber;
    }

    UWorld World{NM_DedicatedServer};
    AWatchedBot* Brain;
    AVornCharacter *Bot, *Enemy;

private:
    AVornCharacter* Spawn(AController& Controller, EVornTeam Team, const FVector& Feet)
    {
        auto* State = World.SpawnActor<AVornPlayerState>();
        State->Team = Team;
        State->bAlive = true;
        // Team and life are set before the controller takes the character, so it starts with a
        // complete player state.
        Controller.PlayerState = State;
        // An actor's location is its centre, hence the half height on top of the feet. The 3 cm
        // more keep it from starting inside the floor.
        auto* Character =
            World.SpawnActor<AVornCharacter>(Feet + FVector(0, 0, AVornCharacter::StandingHalfHeightCm + 3));
        Character->CreateComponent<UVornClimbComponent>()->Volumes = Volumes;
        Controller.Possess(Character);
        return Character;
    }

    // Shared with each climb component. It is declared after World and so released before it, but
    // the components' own shares keep the volumes alive.
    const std::shared_ptr<const FVornClimbVolumes> Volumes;
};

// Its wall stands at X = 0, facing -X.
FBlockout Terrace(double HeightCm)
{
    return FBlockout::Ground(1500).Box({0, -600, 0}, {600, 600, HeightCm});
}
} // namespace

TEST(Bots, AHunterHoldsHisGroundAimsAndFiresAfterHisReactionTime)
{
    FDuel Duel(EVornTeam::Hunter, {}, {700, 300, 200}, FBlockout::Ground(3000).Box({670, 270, 0}, {730, 330, 200}));
    // Both calls run on the same clock: no attack in the first 0.3 s, then one before 0.9 s.
    EXPECT_FALSE(Duel.AttacksWithin(0.3));
    EXPECT_TRUE(Duel.AttacksWithin(0.6));
    EXPECT_LT(Duel.Bot->GetActorLocation().Size2D(), 1);
    // The yaw is atan(300 / 700), about 23 degrees. Over the level distance of 762 a rise of 200
    // gives about 15 degrees between equal body heights, within the tolerance of 4 around 12.
    EXPECT_TRUE(Duel.Brain->GetControlRotation().Equals({12, 23, 0}, 4));
}

TEST(Bots, AHunterBacksAwayFromANearZombie)
{
    FDuel Duel(EVornTeam::Hunter, {}, {400, 0, 0});
    Duel.Run(2);
    EXPECT_GT(Duel.GetDistance(), 600);
    EXPECT_NEAR(Duel.Bot->GetActorLocation().Y, 0, 30);
}

TEST(Bots, AZombieClosesInAndBashesOnlyWithinReach)
{
    FDuel Duel(EVornTeam::Zombie, {}, {2000, 0, 0});
    EXPECT_TRUE(Duel.AttacksWithin(6));
    // RunUntil stopped at the first attack, so this is the distance at which the bash began.
    EXPECT_LT(Duel.GetDistance(), 185);
}

TEST(Bots, EnemiesAreSeenAheadOrVeryNearAndHeardWithinTenMetres)
{
    // The bot faces +X. Ahead it sees 2500 but not 3100; behind it sees 250. At -500, or behind
    // the wall at 900, the enemy is only heard: there is a target but no focal point. At -1100 he
    // is out of hearing too.
    const struct
    {
        double EnemyX;
        bool bWall, bTarget, bSeen;
    } Cases[] = {{2500, false, true, true},  {3100, false, false, false},  {-250, false, true, true},
                 {-500, false, true, false}, {-1100, false, false, false}, {900, true, true, false}};
    for (const auto& Case : Cases)
    {
        FBlockout Level = FBlockout::Ground(3300);
        if (Case.bWall)
            Level.Box({400, -300, 0}, {420, 300, 300});
        FDuel Duel(EVornTeam::Hunter, {}, {Case.EnemyX, 0, 0}, Level);
        // Short enough that the bot has hardly turned or moved, which would change what it sees.
        Duel.Run(0.1);
        EXPECT_EQ(Duel.Brain->GetTarget() != nullptr, Case.bTarget) << Case.EnemyX;
        EXPECT_EQ(Duel.Brain->GetFocalPoint().has_value(), Case.bSeen) << Case.EnemyX;
    }
}

TEST(Bots, SmokeHidesAnEnemy)
{
    FDuel Duel(EVornTeam::Hunter, {}, {1500, 0, 0});
    // The enemy stands 15 metres off, beyond hearing, so once the cloud has closed the line of
    // sight the target is lost. The attack comes before that.
    Duel.World.SpawnActor<AVornSmoke>(FVector(700, 0, 0));
    EXPECT_TRUE(Duel.AttacksWithin(1));
    EXPECT_TRUE(Duel.RunUntil([&] { return !Duel.Brain->GetTarget(); }, 4));
}

TEST(Bots, AZombieBelowAPerchWithNoWayUpLetsTheHunterBeAndRoams)
{
    const FBlockout Level = FBlockout::Ground(3000).Box({300, -100, 0}, {500, 100, 160});
    FDuel Duel(EVornTeam::Zombie, {}, {400, 0, 160}, Level);
    // Ignores height, as the zombie walks around the foot of the block.
    const auto FromPerch = [&] { return FVector::Dist2D(Duel.Bot->GetActorLocation(), {400, 0, 0}); };
    Duel.Run(4);
    EXPECT_LT(FromPerch(), 300);
    EXPECT_EQ(Duel.Brain->GetTarget(), Duel.Enemy);
    // He first waits close by with the hunter as target; giving up must clear the target and take
    // him away.
    EXPECT_TRUE(Duel.RunUntil([&] { return FromPerch() > 600; }, 12));
    EXPECT_EQ(Duel.Brain->GetTarget(), nullptr);
}

TEST(Bots, AWalkWithoutAPathEndsWithItsTarget)
{
    // A plank too narrow for the nav mesh.
    FDuel Duel(EVornTeam::Hunter, {}, {400, 0, 0}, FBlockout().Box({-5000, -20, -20}, {5000, 20, 0}));
    // The enemy at +400 is too near for a hunter, who backs off towards -X even without a path.
    // Once the enemy is gone, that movement must stop and not run on along the plank.
    Duel.Run(0.25);
    EXPECT_LT(Duel.Bot->GetVelocity().X, -100);
    Duel.Enemy->Destroy();
    Duel.Run(1.5);
    EXPECT_LT(Duel.Bot->GetVelocity().Size(), 1);
}

TEST(Bots, AZombieDropsOffALowLedgeButNotOffAHighOne)
{
    for (const double HeightCm : {180, 260})
    {
        FDuel Duel(EVornTeam::Zombie, {300, 0, HeightCm}, {-500, 0, 0}, Terrace(HeightCm));
        // 200 only tells the two cases apart; the bot's own limit lies somewhere from 180 up to
        // 260.
        EXPECT_EQ(Duel.ReachesEnemyWithin(6), HeightCm < 200);
    }
}

TEST(Bots, ABotWithNobodyToChaseStepsOffALowBlockButNotOffAHighOne)
{
    for (const double HeightCm : {125, 400})
    {
        const FBlockout Level = FBlockout::Ground(5000).Box({-150, -150, 0}, {150, 150, HeightCm});
        // At 4500 the enemy is out of sight and hearing, so the bot only roams. The 18 seconds
        // leave it time to choose a way over the edge.
        FDuel Duel(EVornTeam::Hunter, {0, 0, HeightCm}, {4500, 0, 0}, Level);
        EXPECT_EQ(Duel.RunUntil([&] { return Duel.Bot->GetFeetLocation().Z < 10; }, 18), HeightCm < 200);
    }
}

TEST(Bots, AZombieClimbsALadderUpAndDown)
{
    // The box, then its six planes as outward normal and distance: for the normal (-1, 0, 0) the
    // face at X = -10 gives 10.
    const FVornLadder Ladder{
        {{-10, -30, 0}, {0, 30, 400}},
        {{{1, 0, 0}, 0}, {{-1, 0, 0}, 10}, {{0, 1, 0}, 30}, {{0, -1, 0}, 30}, {{0, 0, 1}, 400}, {{0, 0, -1}, 0}}};
    const FBlockout Level = Terrace(400).Box(Ladder.Box.Min, Ladder.Box.Max);
    // Both points lie to the side of the ladder, at Y 250 and -200, so the bot has to walk to it
    // first.
    const FVector Below(-400, 250, 0), Above(300, -200, 400);
    EXPECT_TRUE(FDuel(EVornTeam::Zombie, Below, Above, Level, {{Ladder}}).ReachesEnemyWithin(8));

    FDuel Down(EVornTeam::Zombie, Above, Below, Level, {{Ladder}});
    // The climb is asked for by itself, since arriving below would not show which way was taken.
    EXPECT_TRUE(Down.RunUntil([&] { return Down.Bot->IsClimbing(); }, 3));
    EXPECT_TRUE(Down.ReachesEnemyWithin(8));
}

TEST(Bots, ALadderThatCouldNotBeTakenAtTheTopIsLeftAloneForHalfAMinuteEvenWhenSomebodyWasOnIt)
{
    const FVornLadder Ladder{
        {{-10, -30, 0}, {0, 30, 400}},
        {{{1, 0, 0}, 0}, {{-1, 0, 0}, 10}, {{0, 1, 0}, 30}, {{0, -1, 0}, 30}, {{0, 0, 1}, 400}, {{0, 0, -1}, 0}}};
    const FBlockout Level = Terrace(400).Box(Ladder.Box.Min, Ladder.Box.Max);
    const FSandbox Sandbox;
    // Has to be set before the duel starts, since the test counts lines of the bot's debug log.
    // Their Dutch texts below must match the bot's: the first says that taking hold at the top
    // fails, the second that it takes a ladder.
    CommandLine::Set({"-VornBotDebug"});
    FDuel Down(EVornTeam::Zombie, {300, -200, 400}, {-400, 250, 0}, Level, {{Ladder}});
    const auto CountLines = [&](std::string_view Text) {
        return std::ranges::count_if(Str::Split(Sandbox.GetLog(), "\n"),
                                     [&](std::string_view Line) { return Line.find(Text) != Line.npos; });
    };
    // Where the bot would take hold, there is no room.
    AVornCharacter& Climber = Down.AddClimber(300);
    Down.Run(3);
    ASSERT_EQ(CountLines("bovenaan pakken lukt niet"), 1);

    Climber.Destroy();
    // With the 3 seconds before, 28 have passed, still under half a minute. The ladder is free
    // again, yet the count stays at the one attempt from the start.
    Down.Run(25);
    EXPECT_EQ(CountLines("neemt ladder"), 1);
}

TEST(Bots, AZombieMantlesOntoALedge)
{
    // The volume covers the upper 20 cm of the 130 cm wall. The empty first list means that there
    // are no ladders.
    const FVornMantle Ledge{{{-5, -200, 110}, {15, 200, 130}}};
    EXPECT_TRUE(
        FDuel(EVornTeam::Zombie, {-500, 200, 0}, {350, 0, 130}, Terrace(130), {{}, {Ledge}}).ReachesEnemyWithin(6));
}

TEST(Bots, AZombieTakesASlideDown)
{
    // Rises 400 over 230, about 60 degrees. The terrace is higher than the 260 from which a zombie
    // refuses to drop, so the slope is his way down.
    const FBlockout Level = Terrace(400).Slope({-230, -200, 0}, {0, 200, 400});
    EXPECT_TRUE(FDuel(EVornTeam::Zombie, {250, 100, 400}, {-600, 0, 0}, Level).ReachesEnemyWithin(6));
}

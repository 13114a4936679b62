/*
 * Plays whole frames with the game's character and with the lighter stage player, and checks
 * running speeds, jump heights, ledges and the difference between people and bots. Most tests
 * build a new stage for each case, so that no landing penalty or stance leaks from one into the
 * next. The last test starts scenes through command-line switches and reads their outcome from the
 * log.
 */
#include "Engine/Core/CommandLine.h"
#include "Engine/Core/ConsoleVariable.h"
#include "Engine/Core/Log.h"
#include "Engine/Framework/PlayerState.h"
#include "Game/VornCharacter.h"
#include "PlayerStage.h"

#include <gmock/gmock.h>

using testing::Contains;
using testing::StartsWith;

namespace
{
// What a stage logs when the program has these arguments.
std::vector<std::string> RunScene(std::vector<std::string> Arguments, const std::function<void(FPlayerStage&)>& SetUp)
{
    std::vector<std::string> Lines;
    const Log::FListener Listener([&](ELogLevel, const std::string& Line) { Lines.push_back(Line); });
    const std::vector<std::string> Before = CommandLine::Get();
    // The switches are in place while the stage is built and are put back right after, so the
    // scenes must pick them up during construction. Neither SetUp nor a later test sees them.
    CommandLine::Set(std::move(Arguments));
    FPlayerStage Stage;
    CommandLine::Set(Before);
    SetUp(Stage);
    Stage.Play(6);
    return Lines;
}

// Gives the vertical speed that a jump leaves the ground with, from the first frame in the air, and lands again.
double TakeOff(FMovementStage& Stage, ACharacter& Character)
{
    // Also waits for the landing, so the caller gets the character back on the ground with a fresh
    // landing penalty.
    const UCharacterMovementComponent& Movement = *Character.GetCharacterMovement();
    Character.Jump();
    Stage.Step();
    // Gravity is negative, so subtracting it gives back what the first frame took: with -1690.4 at
    // 60 frames a second, 605.8 + 28.2 = 634.
    const double Speed = Movement.Velocity.Z - Movement.GetGravityZ() / Stage.FrameRate;
    EXPECT_TRUE(Stage.PlayUntil([&] { return Movement.IsMovingOnGround(); }));
    return Speed;
}
} // namespace

TEST(Movement, TheCharacterReachesTheKnownSpeedsAndHeightsAtEveryRate)
{
    const struct
    {
        FVector Input;
        void (AVornCharacter::*PressKey)();
        double Speed;
    } Cases[] = {{{1, 0, 0}, nullptr, 480},
                 {{0, 1, 0}, nullptr, 384},
                 {{-1, 0, 0}, nullptr, 336},
                 {{1, 0, 0}, &AVornCharacter::CrouchToggle, 312},
                 {{1, 0, 0}, &AVornCharacter::ToggleProne, 120}};
    for (const int32 Rate : TestFrameRates)
    {
        SCOPED_TRACE(Rate);
        FMovementStage Stage(Rate);
        AVornCharacter& Character = *Stage.World.SpawnActor<AVornCharacter>(StandingAt(0, 0));
        // The controller has to count as a player's, since bots move by other rules.
        Stage.World.SpawnActor<AHuman>()->Possess(&Character);
        EXPECT_NEAR(TakeOff(Stage, Character), 634, 6.3);
        Stage.Play(2);
        // The first jump is made rested, the second right after its landing. The penalty lowers
        // the take-off speed from 634 to 401, and height goes with the square of speed: 118.9 *
        // (401 / 634)² is about 47.6.
        EXPECT_NEAR(Stage.JumpAndLand(Character), 118.9, 1.1);
        EXPECT_NEAR(Stage.JumpAndLand(Character), 47.6, 0.47);
        Stage.Play(2);

        const double WeaponScale = Character.GetActiveWeaponStats().MoveSpeedScale;
        // The stance carries over from case to case: the first three run standing, then he
        // crouches, and he goes prone from the crouch.
        for (const auto& Case : Cases)
        {
            if (Case.PressKey)
                (Character.*Case.PressKey)();
            // Movement input lasts for one frame, so it is added again in each.
            Stage.Play(2, [&] { Character.AddMovementInput(Case.Input); });
            EXPECT_NEAR(Character.GetVelocity().Size() / WeaponScale, Case.Speed, Case.Speed / 100);
            EXPECT_NEAR(Character.GetFeetLocation().Z, 2.15, 0.25);
        }
    }
}

TEST(Movement, StrafeJumpingGainsSpeed)
{
    for (const int32 Rate : TestFrameRates)
    {
        FPlayerStage Stage(Rate);
        Stage.Player.Input = {1, 0, 0};
        Stage.Play(1);
        Stage.Player.Jump();
        Stage.Play(0.7, [&] {
            // Turns the wish away from the flight until the speed along it is 460, which leaves
            // room to gain. That is about 16.6 degrees at 480 and 45 at 650; below 460 the Min
            // makes it zero.
            const double Angle = FMath::RadiansToDegrees(std::acos(FMath::Min(460 / Stage.Speed(), 1)));
            Stage.Player.Input = Stage.Player.GetVelocity().GetSafeNormal2D().RotateAngleAxis(Angle, {0, 0, 1});
        });
        EXPECT_GT(Stage.Speed(), 650) << Rate;
    }
}

TEST(Movement, JumpsComeAtMostTwiceASecondAndNeverFromAMountedGun)
{
    FPlayerStage Stage;
    // A ceiling at 200 cuts the jumps short, so he is back on the ground before half a second has
    // passed and the second jump comes too early.
    Stage.Solid.AddBox({-200, -200, 200}, {200, 200, 220});
    EXPECT_GT(Stage.JumpAndLand(Stage.Player), 10);
    EXPECT_EQ(Stage.JumpAndLand(Stage.Player), 0);
    Stage.Play(0.4);
    EXPECT_GT(Stage.JumpAndLand(Stage.Player), 10);

    Stage.Play(1);
    // A jump speed of zero forbids jumping; it must not be replaced by the computed jump speed.
    Stage.Movement.JumpZVelocity = 0;
    EXPECT_EQ(Stage.JumpAndLand(Stage.Player), 0);
}

TEST(Movement, BotsKeepTheEnginesRules)
{
    FPlayerStage Stage;
    // He is let go and possessed again once the player state says bot, so that what is decided at
    // possession sees the flag.
    Stage.Controller.UnPossess();
    Stage.Controller.PlayerState = Stage.World.SpawnActor<APlayerState>();
    Stage.Controller.PlayerState->SetIsABot(true);
    Stage.Controller.Possess(&Stage.Player);

    // Backward is the direction in which a player is slowed to 336. A bot must keep 480, even
    // after a landing.
    Stage.Player.Input = {-1, 0, 0};
    Stage.Play(1);
    EXPECT_NEAR(Stage.JumpAndLand(Stage.Player), 101, 0.5);
    EXPECT_NEAR(Stage.Speed(), 480, 1);
}

TEST(Movement, APlayerWalksOffALedgeWhenTheEngineLetsHimCrouchedOrNot)
{
    for (const bool bAllowed : {true, false})
        for (const bool bCrouched : {false, true})
        {
            FPlayerStage Stage;
            Stage.Solid.AddBox({-300, -300, 0}, {100, 300, 100});
            Stage.Player.TeleportTo(StandingAt(0, 0, 100), {});
            Stage.Movement.bCanWalkOffLedges = bAllowed;
            if (bCrouched)
                Stage.Player.Crouch();
            // Gives him time to settle on the block and to finish crouching before he walks
            // towards its edge at X = 100.
            Stage.Play(0.5);
            Stage.Player.Input = {1, 0, 0};
            Stage.Play(1.5);
            EXPECT_EQ(Stage.FeetZ() < 50, bAllowed) << bAllowed << bCrouched;
        }
}

TEST(Movement, AJumpStepsOntoALedgeInMidAir)
{
    FConsoleVariable& AirStepUp = *FConsoleVariable::Find("vorn.AirStepUp");
    const struct
    {
        double Height;
        bool bEnabled, bSteps;
    } Cases[] = {{90, true, true}, {90, false, false}, {135, true, false}};
    for (const auto& Case : Cases)
    {
        AirStepUp.Set(Case.bEnabled);
        FPlayerStage Stage;
        Stage.Solid.AddBox({39, -200, 0}, {500, 200, Case.Height});
        Stage.Player.Input = {1, 0, 0};
        Stage.Player.Jump();
        // A full jump takes about 0.75 s to come down, so standing on the ground after 0.2 s means
        // he stepped up. The height limit shows that he was not lifted above the jump to get
        // there.
        Stage.Play(0.2, [&] { EXPECT_LE(Stage.FeetZ(), 99.06); });
        EXPECT_EQ(Stage.Movement.IsMovingOnGround(), Case.bSteps) << Case.Height;
        EXPECT_EQ(Stage.Movement.JumpState.LandTimerMs > 0, Case.bSteps) << Case.Height;
    }
    // The variable outlives the stages, so it is left on for the tests that follow.
    AirStepUp.Set(1);
}

TEST(Movement, TheDeveloperScenesLogWhatHappens)
{
    const auto Jumps = RunScene({"-VornTestJump", "-VornTestCrouchJump"}, [](FPlayerStage& Stage) {
        Stage.Player.Input = {1, 0, 0};
        Stage.Movement.Velocity = {480, 0, 0};
    });
    // The landing keeps 0.65 of the speed: 480 * 0.65 = 312.
    EXPECT_THAT(Jumps, Contains("[jump] landing met 480 cm/s, daarna 312"));
    EXPECT_THAT(Jumps, Contains(StartsWith("[crouchjump] sprong 1, staand: voeten tot 10")));
    EXPECT_THAT(Jumps, Contains(StartsWith("[crouchjump] sprong 2, gehurkt bij de top")));

    const auto Mantle = RunScene({"-VornTestMantle=0"}, [](FPlayerStage& Stage) {
        AddLedge(Stage.Solid, *Stage.Volumes, 0, 180);
        Stage.Player.SetActorLocation(StandingAt(120, 0));
    });
    // ElementsAre demands these three lines in this order and no others. The edge is at 178
    // because the feet float about 2.15 above the floor: 180 - 2.15 is 177.85.
    EXPECT_THAT(Mantle, testing::ElementsAre("[mantle] test: springen naar volume 0 (rand op 178 cm boven de voeten)",
                                             "[mantle] start: rand ja, gehurkt 0, eindpunt X=242.100 Y=0.000 Z=0.000",
                                             StartsWith("[mantle] test klaar: voeten 2 cm")));
}

/*
 * Connects clients to a server over links with lag and loss, and checks that the moves a client
 * simulates ahead of the server end up where the server puts them. Server.Find maps a client's
 * character to the server's copy for comparison. Session.Run and Session.Step advance the machines
 * together; a frozen machine is left out, so that a test can tick it at another rate or silence
 * it. Correction and move counts keep adding up, so tests compare them with a value read earlier.
 */
#include "Engine/Animation/SkeletalMeshComponent.h"
#include "Engine/Core/Random.h"
#include "Engine/Framework/Movement/SavedMove.h"
#include "Engine/Net/NetDriver.h"
#include "Support/Engine/TestCharacter.h"
#include "Support/Engine/TestGeometry.h"
#include "Support/Engine/TestSession.h"

#include <gtest/gtest.h>

namespace
{
class AWalkingGame : public AGameModeBase
{
public:
    void RestartPlayer(AController* Controller) override
    {
        // Players stand 3000 apart along Y, the first at 0, which leaves each a lane of their own
        // along X.
        Controller->Possess(GetWorld()->SpawnActor<ATestCharacter>(StandingAt(0, -3000.0 * Spawned++)));
    }

private:
    int32 Spawned = 0;
};

class Prediction : public testing::Test
{
protected:
    Prediction() { Build(Server); }

    // Client and server both need these solids: a client that lacked a step would walk on through
    // it while the server climbs, and be corrected.
    static void Build(FTestMachine& Machine)
    {
        ATestSolid& Solid = *Machine.GetWorld().SpawnActor<ATestSolid>();
        Solid.AddFloor();
        Solid.AddStairs({300, 600, 0}, 8, 20, 30);
        Solid.AddRamp({-900, 500, 0}, 35, 400);
        Solid.AddRamp({300, -600, 0}, 60, 200);
        Solid.AddBox({-700, -700, 0}, {-300, -300, 80});
    }

    FTestMachine& Join(FLinkConditions Link)
    {
        FTestMachine& Client = Session.Join("", Link);
        Build(Client);
        EXPECT_TRUE(Session.RunUntil([&] { return Client.GetPawn(); }));
        Session.Run(1);
        return Client;
    }

    static FNetworkPredictionData_Client_Character& DataOf(ATestCharacter& Character)
    {
        return Character.GetCharacterMovement()->GetPredictionData_Client();
    }

    double ErrorOf(const ATestCharacter& Character)
    {
        return FVector::Dist(Character.GetFeetLocation(), Server.Find(&Character)->GetFeetLocation());
    }

    // Four frames of the client to each of the server's.
    void RunFastClient(FTestMachine& Client, double Seconds, float ClientFrameSeconds)
    {
        // The session no longer ticks the client, so the four ticks below are all it gets per step
        // of a sixtieth. Ticks of 1/240 keep real time; ticks of 1/60 run it four times too fast.
        Client.bFrozen = true;
        for (int32 Frame = 0; Frame < Seconds * 60; ++Frame)
        {
            Session.Step();
            for (int32 Quarter = 0; Quarter < 4; ++Quarter)
                Client.GetEngine().Tick(ClientFrameSeconds);
        }
        Client.bFrozen = false;
    }

    TTestModule<AWalkingGame> Module;
    // The order of these members matters: the session is built on the module, and the server comes
    // from the session.
    FTestSession Session{Module};
    FTestMachine& Server = Session.StartServer();
};
} // namespace

TEST_F(Prediction, AMinuteOfRunningAndJumpingIsHardlyEverCorrected)
{
    FTestMachine& Client = Join({.LagMs = 150});
    ATestCharacter& Me = *Client.GetPawn<ATestCharacter>();
    FRandomStream Random(3);
    for (const double LossPercent : {0, 5})
    {
        Client.Link.LossPercent = LossPercent;
        const int32 CorrectionsBefore = DataOf(Me).CorrectionCount;
        const uint32 MovesBefore = DataOf(Me).LastMoveId;
        for (int32 Turn = 0; Turn < 120; ++Turn)
        {
            // Steering at points around the origin, not in random directions, keeps the character
            // among the obstacles.
            const FVector Goal = Random.VRand().Horizontal() * 1200;
            Me.Input = (Goal - Me.GetActorLocation()).GetSafeNormal2D();
            Client.GetController()->SetControlRotation(Me.Input.Rotation());
            Me.GetCharacterMovement()->bWantsToCrouch = Random.FRand() < 0.15;
            Me.bPressedJump = Random.FRand() < 0.5;
            Session.Run(0.5);
        }
        const int32 Corrections = DataOf(Me).CorrectionCount - CorrectionsBefore;
        const int32 Moves = static_cast<int32>(DataOf(Me).LastMoveId - MovesBefore);
        RecordProperty(Printf("CorrectionsAtLoss%.0f", LossPercent), Corrections);
        RecordProperty(Printf("MovesAtLoss%.0f", LossPercent), Moves);
        // A move for each frame, or nearly: combining may merge a few.
        EXPECT_GT(Moves, 3000);
        // Without loss not one correction is allowed. With it, 120 turns of half a second make
        // about 3600 moves, and 36 corrections would already be too many.
        EXPECT_LT(Corrections, LossPercent > 0 ? Moves / 100 : 1);
    }
    // While running, the client is ahead by the time its moves take to arrive, so the places are
    // compared at rest.
    Me.Input = {};
    Session.Run(2);
    EXPECT_LT(ErrorOf(Me), 2);
    // Moves stay saved until the server answers. A round trip of 150 ms is 9 frames, so 40 leaves
    // room for lost answers but not for a list that keeps growing.
    EXPECT_LT(DataOf(Me).SavedMoves.size(), 40u);
}

TEST_F(Prediction, AFastClientCombinesMovesAndStaysExact)
{
    FTestMachine& Client = Join({.LagMs = 100});
    ATestCharacter& Me = *Client.GetPawn<ATestCharacter>();
    const int32 CorrectionsBefore = DataOf(Me).CorrectionCount;
    const uint32 FirstMove = DataOf(Me).LastMoveId;
    Me.Input = {1, 0, 0};
    RunFastClient(Client, 4, 1.0f / 240);
    // The client's 960 frames must go out as fewer than 400 moves.
    EXPECT_LT(DataOf(Me).LastMoveId - FirstMove, 4u * 100);
    // Speeding up to 480 at 2048 costs 480 * 480 / (2 * 2048) = 56 of the full distance, which
    // leaves 1864.
    EXPECT_NEAR(Me.GetActorLocation().X, 480 * 4 - 56, 5);
    EXPECT_EQ(DataOf(Me).CorrectionCount, CorrectionsBefore);
}

TEST_F(Prediction, ASpedUpClientGainsNothing)
{
    FTestMachine& Client = Join({.LagMs = 50});
    ATestCharacter& Me = *Client.GetPawn<ATestCharacter>();
    Me.Input = {1, 0, 0};
    RunFastClient(Client, 2, 1.0f / 60);
    // The first two seconds are not measured, so getting up to speed does not count. After that
    // the client simulates 20 seconds in 5, yet the server may move it only about 2400, not 9600.
    const double Before = Server.Find(&Me)->GetActorLocation().X;
    RunFastClient(Client, 5, 1.0f / 60);
    EXPECT_NEAR(Server.Find(&Me)->GetActorLocation().X - Before, 480 * 5, 20);
}

TEST_F(Prediction, TheClientFollowsLaunchesAndTeleports)
{
    ATestCharacter& Me = *Join({.LagMs = 150, .LossPercent = 5}).GetPawn<ATestCharacter>();
    Server.Find(&Me)->LaunchCharacter({600, 0, 900}, false, false);
    Session.Run(0.4);
    EXPECT_GT(Me.GetFeetLocation().Z, 100);
    Session.Run(2);
    EXPECT_LT(ErrorOf(Me), 0.01);

    Server.Find(&Me)->TeleportTo(StandingAt(5000, 5000), {});
    Session.Run(0.6);
    EXPECT_TRUE(Me.GetActorLocation().Equals(StandingAt(5000, 5000), 0.3));
}

TEST_F(Prediction, ASilentPlayerDoesNotHangInTheAir)
{
    FTestMachine& Client = Join({});
    ATestCharacter& Me = *Client.GetPawn<ATestCharacter>();
    Me.Jump();
    Session.Run(0.3);
    // No moves arrive from here on, so the server has to finish the jump without the client.
    Client.bFrozen = true;
    Session.Run(1.2);
    EXPECT_TRUE(Server.Find(&Me)->GetCharacterMovement()->IsMovingOnGround());
}

TEST_F(Prediction, MovesThatMakeNoSenseMoveNobodyFar)
{
    ATestCharacter& Me = *Join({}).GetPawn<ATestCharacter>();
    ATestCharacter& Real = *Server.Find(&Me);
    const auto Send = [&](uint32 Ticks, const FVector& Acceleration) {
        // Fills a batch with equal moves and hands it straight to the server's character, so no
        // client code shapes the values first.
        FMoveBatch Batch{.FirstMoveId = 100000, .Moves = {FMoveBatch::MaxMoves, {Ticks, 0, Acceleration}}};
        std::vector<uint8> Bytes;
        FNetArchive::Writer(Bytes)(Batch);
        Real.GetCharacterMovement()->ServerReceiveMoves(Bytes);
    };
    Send(4000000000, {2048, 0, 0});
    Send(0, {2048, 0, 0});
    EXPECT_EQ(Real.GetActorLocation().X, 0);

    Send(FMoveInput::MaxTicks, {INFINITY, NAN, 1e9});
    // NaN fails both comparisons, so these also show that neither the acceleration nor the place
    // became NaN.
    EXPECT_LE(Real.GetCharacterMovement()->GetCurrentAcceleration().Size(), 2048.01);
    EXPECT_LT(Real.GetFeetLocation().Size(), 200);
}

TEST_F(Prediction, OthersSeeASmoothRunFiftyMillisecondsLate)
{
    FTestMachine& Runner = Join({.LagMs = 150, .LossPercent = 5});
    FTestMachine& Watcher = Join({.LagMs = 100, .LossPercent = 5});
    ATestCharacter& Me = *Runner.GetPawn<ATestCharacter>();
    const ATestCharacter& Seen = *Watcher.Find(&Me);
    Me.Input = {1, 0, 0};
    Runner.GetController()->SetControlRotation({-30, 120, 0});
    // Gets the runner to an even speed of 480 first, which is the 8 per frame expected below.
    Session.Run(2);

    double Behind = 0;
    for (int32 Frame = 0; Frame < 600; ++Frame)
    {
        const double Before = Seen.GetActorLocation().X;
        Session.Step();
        ASSERT_NEAR(Seen.GetActorLocation().X - Before, 8, 1.5) << Frame;
        // Distance divided by the speed gives seconds, and 600 is the number of frames: 48 behind
        // throughout comes to 0.1 s.
        Behind += (Server.Find(&Me)->GetActorLocation().X - Seen.GetActorLocation().X) / 480 / 600;
    }
    // Half of the watcher's round trip, the delay, and up to a frame that a packet waits.
    EXPECT_NEAR(Behind, 0.05 + 0.05, 0.02);
    EXPECT_TRUE(Seen.GetBaseAimRotation().Equals({-30, 120, 0}, 0.5));

    Me.Input = {};
    Me.Crouch();
    Session.Run(1.5);
    EXPECT_TRUE(Seen.bIsCrouched);
    EXPECT_LT(FVector::Dist(Seen.GetActorLocation(), Me.GetActorLocation()), 2.5);
}

TEST_F(Prediction, ALiftThatIsElsewhereOnEveryMachineCarriesItsRiderWithoutCorrections)
{
    FTestMachine& Rider = Join({.LagMs = 150});
    FTestMachine& Watcher = Join({.LagMs = 150});
    std::vector<ATestSolid*> Lifts;
    for (FTestMachine* Machine : {&Server, &Rider, &Watcher})
    {
        Lifts.push_back(Machine->GetWorld().SpawnActor<ATestSolid>(FVector(3000, 0, 50)));
        Lifts.back()->StableName = "Lift";
        Lifts.back()->AddBox({-900, -300, -20}, {900, 300, 0});
    }
    ATestCharacter& Me = *Rider.GetPawn<ATestCharacter>();
    Server.Find(&Me)->TeleportTo(StandingAt(2500, 0, 50), {});
    Session.Run(1);

    int32 CorrectionsBefore = 0;
    for (int32 Frame = 0; Frame < 180; ++Frame)
    {
        for (int32 Index = 0; Index < 3; ++Index)
            Lifts[Index]->SetActorLocation({3000, 0, 50 + 4.0 * FMath::Max(Frame - Index * 5, 0)});
        Me.Input = {Frame > 60 ? 1.0 : 0.0, 0, 0};
        Session.Step();
        // Corrections are let pass while the lifts get going at different frames; from then on
        // none may occur, even when the rider starts walking at frame 61.
        if (Frame <= 40)
            CorrectionsBefore = DataOf(Me).CorrectionCount;
        else
            ASSERT_NEAR(Watcher.Find(&Me)->GetFeetLocation().Z, Lifts[2]->GetActorLocation().Z + 2, 1) << Frame;
    }
    EXPECT_EQ(DataOf(Me).CorrectionCount, CorrectionsBefore);
}

TEST_F(Prediction, AFullServerOfRunnersFitsTheBandwidth)
{
    FTestMachine& Client = Join({});
    std::vector<ATestCharacter*> Runners;
    for (int32 Index = 0; Index < 23; ++Index)
        Runners.push_back(Server.GetWorld().SpawnActor<ATestCharacter>(StandingAt(5000 + Index * 300, 6000)));

    FRandomStream Random(5);
    for (int32 Turn = 0; Turn < 10; ++Turn)
    {
        for (ATestCharacter* Runner : Runners)
        {
            Runner->Input = Random.VRand().GetSafeNormal2D();
            Runner->bPressedJump = Random.FRand() < 0.3;
        }
        Session.Run(0.5);
    }
    const double BytesPerSecond = Client.GetEngine().GetNetDriver()->GetIncoming().BytesPerSecond;
    RecordProperty("BytesPerSecond", FMath::RoundToInt(BytesPerSecond));
    EXPECT_LT(BytesPerSecond, 14000);
}

TEST(ListenHost, SeesARemotePlayerMoveEvenlyBetweenPackets)
{
    TTestModule<AWalkingGame> Module;
    FTestSession Session(Module);
    FTestMachine& Host = Session.StartLocal("?listen");
    Host.GetWorld().SpawnActor<ATestSolid>()->AddFloor();
    FTestMachine& Guest = Session.Join();
    Guest.GetWorld().SpawnActor<ATestSolid>()->AddFloor();
    Session.Run(1);
    Guest.GetPawn<ATestCharacter>()->Input = {1, 0, 0};
    // The mesh is watched rather than the character, because it is what must glide on between
    // packets.
    const USceneComponent& Mesh = *Host.Find(Guest.GetPawn<ATestCharacter>())->GetMesh();

    Host.bFrozen = true;
    for (int32 Frame = 0; Frame < 800; ++Frame)
    {
        // The session steps once per four host frames, so the other three bring nothing new; the
        // mesh must still advance 480 / 240 = 2 in each.
        if (Frame % 4 == 0)
            Session.Step();
        const double Before = Mesh.GetComponentLocation().X;
        Host.GetEngine().Tick(1.0f / 240);
        if (Frame > 400)
        {
            ASSERT_NEAR(Mesh.GetComponentLocation().X - Before, 2, 0.2) << Frame;
        }
    }
}

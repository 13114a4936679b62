/*
 * Plays kills in a simulated match between a server and a joined client, and checks what the
 * client sees of the replay, when it ends and what it refuses. Most tests build an FStakeout, kill
 * Anna on the server, step the shared session and then read her controller's KillcamView, her view
 * target and the actors of her own world. Others hand a record straight to her controller, or
 * drive an FVornKillcamStage with one track or event. The replay's puppets stand in the same world
 * as the live figures, so the counts depend on which actors are hidden at that moment.
 */
#include "Combat/VornSentry.h"
#include "Engine/Animation/SkeletalMeshActor.h"
#include "Engine/Core/Clock.h"
#include "Engine/Framework/SpectatorPawn.h"
#include "Engine/Scene/CameraComponent.h"
#include "Engine/Scene/StaticMeshActor.h"
#include "Engine/Scene/StaticMeshComponent.h"
#include "Engine/Widgets/Viewport.h"
#include "Killcam/VornKillcamSessions.h"
#include "Replay/VornKillcamPlayer.h"
#include "Support/Game/TestMatch.h"

#include <functional>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <ranges>

namespace
{
// A zombie bot who has stood before Anna for long enough to fill a killcam.
struct FStakeout : FTestMatch
{
    // The base is built first and the members follow in the order of their declaration, so the
    // comma expression starts the match before Anna joins it, and the bot is added after her.
    explicit FStakeout(bool bLastHunter = false, std::vector<std::string> Switches = {})
        : FTestMatch(std::move(Switches)), Anna((Start(), Join("Anna", {.LagMs = 100, .LossPercent = 5}))),
          Zombie(AddStandingBot())
    {
        // With bLastHunter Anna is the only hunter, so her death ends the round and brings the
        // round's killcam; in a full round play goes on and she respawns.
        bLastHunter ? StartRound({Zombie}) : StartFullRound({Zombie});
        Place(Anna.Id(), 0, 0);
        Place(Zombie, 300, 0, 180);
        Session.Run(7);
    }

    void Kill() { Game().DamagePlayer(Anna.Id(), Zombie, 1000, true, "bash"); }
    const FVornKillcamView& View() const { return Anna.Controller().KillcamView; }

    template <typename T>
    int32 CountShown() const
    {
        return static_cast<int32>(std::ranges::count(Anna.Machine.GetWorld().GetActors<T>(), false, &AActor::IsHidden));
    }

    // Where the viewer's eyes are in each frame of the replay, as long as he looks through the killer's.
    std::vector<FVector> WatchKillersEyes()
    {
        // An EXPECT is used because gtest's ASSERT cannot stand in a function that returns a
        // value. If the replay does not start in time, the loop is not entered and the caller gets
        // an empty list.
        std::vector<FVector> Eyes;
        EXPECT_TRUE(Session.RunUntil([&] { return View().bPlaying; }, 3));
        for (int32 Frame = 0; Frame < 600 && View().bPlaying; ++Frame)
        {
            Session.Step();
            const auto* Killer = Cast<AVornCharacter>(Anna.Controller().GetViewTarget());
            if (Killer && Killer->bKillcamViewPuppet)
                Eyes.push_back(Killer->Camera->GetComponentLocation());
        }
        return Eyes;
    }

    // As a server that does not keep to the rules would.
    void SendRecord(const FVornKillcamRecord& Record, uint8 Parts = 1) const
    {
        // Both calls carry session 99, and the chunk is the last piece of part 0. With Parts at 1
        // the record is then complete at once; with 2 the other part stays out.
        Anna.Controller().ClientKillcamStart({.Session = 99, .Parts = Parts});
        Anna.Controller().ClientKillcamChunk(99, 0, Record.Encode(), true);
    }

    const FTestPlayer Anna;
    const int32 Zombie;
};
} // namespace

TEST(Killcam, TheVictimSeesHisDeathThroughTheKillersEyesAndGetsTheWorldBack)
{
    FStakeout Match;
    Match.Server->GetWorld().SpawnActor<AVornSentry>(FVector(0, 3000, 0))->OwnerId = Match.Zombie;
    Match.Session.Run(1);
    Match.Kill();
    ASSERT_TRUE(Match.Session.RunUntil([&] { return Match.View().bPlaying; }, 2));
    // After 6.5 seconds the kill has not yet been replayed: killer and victim are both still
    // figures. After 6.5 + 1.5 = 8 the victim's figure has made way for a corpse.
    Match.Session.Run(6.5);
    const auto* Eyes = Cast<AVornCharacter>(Match.Anna.Controller().GetViewTarget());
    ASSERT_TRUE(Eyes && Eyes->bKillcamViewPuppet && Eyes->IsZombie());
    EXPECT_NEAR(Eyes->GetActorLocation().X, 300, 1);
    EXPECT_NEAR(std::abs(Eyes->GetViewRotation().Yaw), 180, 0.1);
    EXPECT_EQ(Match.CountShown<AVornCharacter>(), 2);
    EXPECT_EQ(Match.CountShown<ASkeletalMeshActor>(), 0) << "the live corpse";
    EXPECT_EQ(Match.CountShown<AStaticMeshActor>(), 2) << "the sentry's base and head";

    Match.Session.Run(1.5);
    EXPECT_EQ(Match.CountShown<AVornCharacter>(), 1);
    EXPECT_EQ(Match.CountShown<ASkeletalMeshActor>(), 1) << "the replay's corpse";

    ASSERT_TRUE(Match.Session.RunUntil([&] { return Match.Anna.Character() && !Match.View().bActive; }, 2.5));
    EXPECT_EQ(Match.Anna.Controller().GetViewTarget(), Match.Anna.Character());
    EXPECT_EQ(Match.CountShown<AVornCharacter>(), 4);
    // GetActors counts hidden characters too, so four here means the puppets are gone from the
    // world and not just hidden.
    EXPECT_EQ(Num(Match.Anna.Machine.GetWorld().GetActors<AVornCharacter>()), 4);
}

TEST(Killcam, ADevicesMeshesAreRecordedUnderTheDevicesOwnIds)
{
    FTestMatch Match;
    Match.Start();
    const int32 Owner = Match.AddStandingBot();
    UWorld& World = Match.Server->GetWorld();
    AVornSentry* Sentries[] = {World.SpawnActor<AVornSentry>(FVector(0, 3000, 0)),
                               World.SpawnActor<AVornSentry>(FVector(0, -3000, 0))};
    for (AVornSentry* Sentry : Sentries)
        Sentry->OwnerId = Owner;
    Match.Session.Run(0.5);
    const FVornKillcamHistory& History = World.GetSubsystem<UVornKillcamSessions>().History;
    for (const AVornSentry* Sentry : Sentries)
    {
        int32 Place = 0, Recorded = 0;
        for (const UStaticMeshComponent* Mesh : Sentry->GetComponents<UStaticMeshComponent>() | std::views::take(4))
        {
            // Place counts components, not meshes: the increment stands in the lookup, before the
            // check for a mesh, so a component without one uses up a number too. With meshes at
            // places 0 and 2, say, their ids are made from 0 and 2.
            const FVornKillcamKeptTrack* Track =
                History.FindTrack(VornKillcam::MakePropId(Sentry->GetLife()->Serial, Place++));
            if (!Mesh->GetStaticMesh())
                continue;
            ASSERT_TRUE(Track) << Place;
            EXPECT_TRUE(Track->bProp);
            EXPECT_EQ(Track->Skin, Mesh->GetStaticMesh()->GetPathName());
            ++Recorded;
        }
        EXPECT_EQ(Recorded, 2) << "the base and the head";
    }
}

// The killer's eyes are where his own were, from the replay's first frame on: lying low, where they fitted under a
// cart, and not lowered from a crouching man's height while it plays; leaning, out by as much as the world let them,
// although his live body still stands where he leant from.
TEST(Killcam, TheKillersEyesAreWhereHisOwnWereFromTheFirstFrame)
{
    const std::function<void(AVornCharacter&)> Stances[] = {
        [](AVornCharacter& Killer) { Killer.ToggleProne(); },
        [](AVornCharacter& Killer) { Killer.LeanDir = 1; },
    };
    for (const auto& TakeStance : Stances)
    {
        FStakeout Match(true);
        AVornCharacter& Killer = Match.Character(Match.Zombie);
        TakeStance(Killer);
        // He keeps the stance for longer than the stretch before the kill that is replayed, so no
        // frame shows him on his way into it.
        Match.Session.Run(FVornKillcamRecord::SecondsBeforeKill + 1);
        const FVector LiveEye = Killer.Camera->GetComponentLocation();
        ASSERT_GT(FVector::Dist(LiveEye, Killer.GetFeetLocation() + FVector(0, 0, 160)), 30);
        Match.Kill();
        const std::vector<FVector> Eyes = Match.WatchKillersEyes();
        // std::ranges::max may not be given an empty range, and front needs an element as well, so
        // the test stops here when nothing was seen.
        ASSERT_FALSE(Eyes.empty());
        EXPECT_LT(FVector::Dist(Eyes.front(), LiveEye), 1);
        EXPECT_LT(std::ranges::max(
                      Eyes | std::views::transform([&](const FVector& Eye) { return FVector::Dist(Eye, LiveEye); })),
                  1);
    }
}

// Sent through a teleporter or back to a spawn, the killer is seen before and after, but his eyes do not fly through
// the wall in between.
TEST(Killcam, AKillerWhoIsPutElsewhereIsNotSeenOnTheWayThroughTheWall)
{
    FStakeout Match;
    constexpr double Behind = FTestMatch::WallX - 300, Before = 300;
    Match.Place(Match.Zombie, Behind, 0);
    Match.Session.Run(1);
    Match.Kill();
    const std::vector<FVector> Eyes = Match.WatchKillersEyes();
    const auto IsNear = [](double X) { return [X](const FVector& Eye) { return std::abs(Eye.X - X) < 1; }; };
    EXPECT_GT(std::ranges::count_if(Eyes, IsNear(Before)), 0);
    EXPECT_GT(std::ranges::count_if(Eyes, IsNear(Behind)), 0);
    // Between the two places, less the 1 unit that IsNear allows, is where a blend of the last
    // frame here and the first one there would put the eyes. Not a single frame may fall in it.
    EXPECT_EQ(std::ranges::count_if(Eyes, [&](const FVector& Eye) { return Eye.X > Behind + 1 && Eye.X < Before - 1; }),
              0);
}

TEST(Killcam, TheKillersRifleIsNeverSeenInsideHisScope)
{
    FStakeout Match;
    Match.Character(Match.Zombie).GiveWeaponFull("springfield_scoped");
    Match.Session.Run(1);
    Match.Character(Match.Zombie).SetAiming(true);
    Match.Session.Run(1);
    Match.Kill();
    const AVornCharacter* Eyes = nullptr;
    // Eyes is set again at each check, so when the wait ends it holds the view target for which
    // the condition was met.
    ASSERT_TRUE(Match.Session.RunUntil([&] {
        Eyes = Cast<AVornCharacter>(Match.Anna.Controller().GetViewTarget());
        return Eyes && Eyes->bKillcamViewPuppet && Eyes->IsScoped();
    }));
    EXPECT_FALSE(Eyes->WeaponFP->IsVisible());
}

TEST(Killcam, OnlyItsOwnViewerSkipsIt)
{
    FStakeout Match;
    Match.Kill();
    Match.Session.Run(2);
    Match.Anna.Controller().ServerSkipKillcam(77);
    Match.Session.Run(1);
    ASSERT_TRUE(Match.View().bPlaying);
    Match.Anna.Controller().Killcam->RequestSkip();
    EXPECT_TRUE(Match.Session.RunUntil([&] { return Match.Anna.Character() && !Match.View().bActive; }, 1));
}

TEST(Killcam, TheRoundsLastKillHoldsTheNextRoundAndCannotBeSkipped)
{
    FStakeout Match(true);
    Match.Kill();
    Match.Session.Run(2);
    EXPECT_TRUE(Match.View().bRound && Match.View().bPlaying && !Match.View().bSkippable);
    // Calls the server's function without going through RequestSkip, so the server itself has to
    // refuse. The replay still plays 2 + 8.5 = 10.5 seconds after the kill and is gone a second
    // later.
    Match.Anna.Controller().ServerSkipKillcam(1);
    Match.Session.Run(8.5);
    EXPECT_EQ(Match.Game().Rules.Phase, EVornRoundPhase::RoundOver);
    EXPECT_TRUE(Match.View().bPlaying);
    Match.Session.Run(1);
    EXPECT_FALSE(Match.View().bActive);
}

// The world's frame time leaves out most of a hitch; the server's round goes on by its own clock all the same.
TEST(Killcam, TheRoundsLastKillIsReplayedToItsEndThroughAHitch)
{
    FStakeout Match(true);
    Match.Kill();
    ASSERT_TRUE(Match.Session.RunUntil([&] { return Match.View().bPlaying; }, 2));
    const float Before = Match.View().Seconds;
    FPlatformTime::Advance(2.5);
    // This one step has to take in the whole 2.5 seconds. Seconds counts down to the end of the
    // replay, so if it dropped by less, the replay would fall behind the server's round.
    Match.Session.Step();
    EXPECT_NEAR(Match.View().Seconds, Before - 2.5, 0.1);

    // The wait also ends when the killcam goes inactive, so the next line tells a replay that ran
    // out from one that was cut off.
    ASSERT_TRUE(Match.Session.RunUntil([&] { return Match.View().Seconds <= 0 || !Match.View().bActive; }, 12));
    EXPECT_TRUE(Match.View().bActive) << "cut off by the next round";
    EXPECT_EQ(Match.Game().Rules.Phase, EVornRoundPhase::RoundOver);
}

TEST(Killcam, AViewerWhoBecomesASpectatorLeavesItAndKeepsHisOwnView)
{
    FStakeout Match;
    AVornPlayerController& Viewer = Match.Anna.Controller();
    Match.Kill();
    ASSERT_TRUE(Match.Session.RunUntil([&] { return Match.View().bPlaying; }, 2));
    Match.Game().MoveToSpectator(Match.Anna.Id());
    ASSERT_TRUE(Match.Session.RunUntil([&] { return Viewer.IsSpectating() && !Match.View().bActive; }, 2));
    EXPECT_FALSE(Viewer.IsLookInputIgnored());

    // A round's killcam is shown to spectators too, and must not leave him on his old death camera.
    Match.SendRecord({.KillTime = 7, .EndTime = 9, .KillerId = 1, .Tracks = {{{.Id = 1}, {{.Time = 0}}}}});
    ASSERT_TRUE(Match.View().bPlaying);
    Viewer.ClientKillcamStop(99);
    EXPECT_EQ(Viewer.GetViewTarget(), Viewer.GetSpectatorPawn());
}

TEST(Killcam, SwitchedOffItKeepsNothingAndTheWaitIsShort)
{
    FStakeout Match(false, {"-VornNoKillcam"});
    // An event is offered first, so the empty list below shows that it was not kept, and not that
    // nothing had happened.
    VornKillcam::RecordEvent(Match.Server->GetWorld(), {.Kind = EVornKillcamEventKind::Explosion});
    FVornKillcamRecord Kept;
    Match.Server->GetWorld().GetSubsystem<UVornKillcamSessions>().History.BuildRecord({0, 1e9, true}, {}, Kept);
    EXPECT_TRUE(Kept.Events.empty());
    Match.Kill();
    Match.Session.Run(4.1);
    EXPECT_TRUE(Match.Record(Match.Anna.Id()).bAlive);
    EXPECT_FALSE(Match.Logged("[killcam]"));
}

TEST(Killcam, AViewerWithstandsWhatNoSoundServerSends)
{
    FStakeout Match;
    AVornPlayerController& Viewer = Match.Anna.Controller();
    // Comparing NAN by < or > is always false, so a check that only rejects too small or too large
    // a delay would let it pass.
    Viewer.ClientKillcamStart({.Session = 99, .Delay = NAN});
    EXPECT_FALSE(Match.View().bActive);

    Viewer.ClientKillcamStart({.Session = 99});
    // 1101 pieces of 1000 bytes make 1,101,000 bytes for one part, and only the last is marked as
    // such. The log line reports part 0 as broken with 0 bytes, so what had been gathered was
    // dropped.
    for (int32 Piece = 0; Piece <= 1100; ++Piece)
        Viewer.ClientKillcamChunk(99, 0, std::vector<uint8>(1000), Piece == 1100);
    EXPECT_TRUE(Match.Logged("deel 0: 0 bytes, KAPOT"));

    FVornKillcamRecord Record{.KillTime = 7, .EndTime = 9, .KillerId = 1, .Tracks = {{{.Id = 1}, {}}}};
    Match.SendRecord(Record);
    Match.Session.Run(0.5);
    EXPECT_FALSE(Match.View().bPlaying) << "a killer without frames";

    const std::deque<FVornKillcamFrame> Frames{{.Time = 0, .Slot = 200}, {.Time = 0.4}};
    Record.Tracks = {{{.Id = 1, .Skin = "../../Hunter"}, Frames}};
    // Num is 1 when the first prop is added, so the ids come out as -2, -3 and -4, apart from each
    // other and from the killer's 1.
    for (const char* Path : {"/Engine/BasicShapes/Cube.Cube", "/Engine/EngineSky/SM_SkySphere.SM_SkySphere",
                             "/Game/Art/Weapons/../Weapons/SM_Thompson.SM_Thompson"})
        Record.Tracks.push_back({{.Id = -1 - Num(Record.Tracks), .bProp = true, .Skin = Path}, Frames});
    Match.SendRecord(Record, 2);
    Match.Session.Run(0.2);
    EXPECT_EQ(Match.CountShown<AStaticMeshActor>(), 1);

    Match.Session.Run(8);
    // At the kill EndTime - KillTime = 9 - 7 = 2 seconds are left. Only part 0 of 2 was sent, so
    // 8.2 seconds after the start the clock still stands there.
    EXPECT_FLOAT_EQ(Match.View().Seconds, 2) << "held at the kill for the missing part";
}

TEST(Killcam, AFigureRecordedWithoutASkinWearsTheDefaultOne)
{
    FStakeout Match;
    FVornKillcamRecord Record{.KillTime = 7, .EndTime = 9, .KillerId = 1};
    for (const char* Skin : {"", "None", "medic"})
        Record.Tracks.push_back({{.Id = 1 + Num(Record.Tracks), .Skin = Skin}, {{.Time = 0}, {.Time = 0.4}}});
    Match.SendRecord(Record);
    Match.Session.Run(0.2);
    std::vector<std::string> Skins;
    for (const AVornCharacter* Figure : Match.Anna.Machine.GetWorld().GetActors<AVornCharacter>())
        if (Figure->bKillcamPuppet)
            Skins.push_back(Figure->SkinId.ToString());
    EXPECT_THAT(Skins, testing::UnorderedElementsAre("default", "default", "medic"));
}

TEST(Killcam, ARoundKillcamOfAShortRecordingEndsTheRoundSooner)
{
    FTestMatch Match;
    Match.Start();
    const FTestPlayer Anna = Match.Join("Anna");
    const int32 Zombie = Match.AddStandingBot();
    Match.StartRound({Zombie});
    Match.Place(Anna.Id(), 0, 0);
    Match.Place(Zombie, 300, 0, 180);
    const FVornKillcamHistory& History = Match.Server->GetWorld().GetSubsystem<UVornKillcamSessions>().History;
    const double Recorded = Match.Server->GetWorld().GetTimeSeconds() - History.FindTrack(Zombie)->Frames.front().Time;
    ASSERT_LT(Recorded, 6.5);

    Match.Game().DamagePlayer(Anna.Id(), Zombie, 1000, true, "bash");
    // The 0.05 seconds run here have already gone from the phase and are taken off below: with 1
    // second recorded, 0.75 + 1 + 3 - 0.05 = 4.7 are left.
    Match.Session.Run(0.05);
    const FVornMatchRules& Rules = Match.Game().Rules;
    ASSERT_EQ(Rules.Phase, EVornRoundPhase::RoundOver);
    // The pause, what was recorded of the killer, and the three seconds of the round's result.
    EXPECT_NEAR(Rules.PhaseEndTime - Rules.Now, 0.75 + Recorded + 3 - 0.05, 0.1);
}

TEST(Killcam, ASentryBulletWithoutTheSpotItHitIsABrokenRuleAndNotACrash)
{
    FStakeout Match;
    FVornKillcamStage Stage(Match.Anna.Machine.GetWorld(), Match.Zombie);
    const FVornKillcamEvent Bullet{.Kind = EVornKillcamEventKind::SentryBullet, .Origin = {0, 0, 100}};
#if KEVRA_STRICT_INVARIANTS
    // EXPECT_DEATH runs the call in a child process and matches the text against its stderr, so
    // this process goes on. Without strict invariants the call returns and the broken rule is
    // found in the log.
    EXPECT_DEATH(Stage.ReplayEvent(Bullet), "invariant\\] broken .*Points.empty");
#else
    Stage.ReplayEvent(Bullet);
    EXPECT_TRUE(Match.Logged("[invariant] broken"));
#endif
}

TEST(Killcam, AFigureIsHiddenWhileTheClockIsBeforeItsTrack)
{
    FStakeout Match;
    FVornKillcamStage Stage(Match.Anna.Machine.GetWorld(), Match.Zombie);
    FVornKillcamTrack Track;
    Track.Id = Match.Zombie;
    for (const double Time : {10.0, 10.25, 10.5})
        Track.Frames.push_back({.Time = Time, .Location = {100 * (Time - 10), 0, 0}});
    Stage.UpdateFigure(Track, 10.1, 12);
    ASSERT_TRUE(Stage.GetKillerPuppet());
    EXPECT_FALSE(Stage.GetKillerPuppet()->IsHidden());

    // 9 lies before the first frame at 10. The puppet is hidden but kept, so it can be shown again
    // when the clock is back inside the track at 10.3.
    Stage.UpdateFigure(Track, 9, 12);
    EXPECT_TRUE(Stage.GetKillerPuppet()->IsHidden());
    Stage.UpdateFigure(Track, 10.3, 12);
    EXPECT_FALSE(Stage.GetKillerPuppet()->IsHidden());
}

TEST(Killcam, LooseMeshesAreHiddenByAScanEveryQuarterSecondAndOnlyWhenVisible)
{
    FStakeout Match;
    Match.Kill();
    ASSERT_TRUE(Match.Session.RunUntil([&] { return Match.View().bPlaying; }, 2.5));
    Match.Session.Run(0.5);

    UWorld& World = Match.Anna.Machine.GetWorld();
    std::vector<AStaticMeshActor*> Dropped;
    int32 HiddenAtOnce = 0;
    for (int32 Frame = 0; Frame < 6; ++Frame)
    {
        Dropped.push_back(World.SpawnActor<AStaticMeshActor>(FVector(0, 100 + 50 * Frame, 0)));
        Match.Session.Step();
        // Only the newest mesh is looked at, straight after its first step. A scan in the fourth
        // step hides the four dropped so far but adds just 1 here, while a scan every frame would
        // bring the sum to 6.
        HiddenAtOnce += Dropped.back()->IsHidden();
    }
    AStaticMeshActor* Unseen = World.SpawnActor<AStaticMeshActor>(FVector(0, 500, 0));
    // Only the component is made invisible; the actor's own hidden flag stays off, so the check at
    // the end shows whether a scan touched it.
    Unseen->GetStaticMeshComponent()->SetVisibility(false);
    Match.Session.Run(0.3);

    EXPECT_LE(HiddenAtOnce, 1) << "six frames in a row, as by a scan every frame";
    EXPECT_EQ(std::ranges::count_if(Dropped, &AActor::IsHidden), 6) << "the next scan";
    EXPECT_FALSE(Unseen->IsHidden()) << "a mesh that shows nothing is left alone";
}

// Esc during the round's killcam opens the Esc menu; the class menu that the new round asks for waits behind it.
TEST(Killcam, TheNewRoundsClassMenuOutlastsAnEscMenuOpenedDuringTheRoundsKillcam)
{
    FTestMatch Match;
    Match.Start();
    const FTestPlayer Anna = Match.Join("Anna", {.LagMs = 100, .LossPercent = 5});
    const int32 LastHunter = Match.AddStandingBot();
    // Anna is the zombie this time and the bot the one hunter, so his death ends the round, and
    // she sees the round's killcam as the killer.
    Match.StartRound({Anna.Id()});
    Match.Place(Anna.Id(), 0, 0);
    Match.Place(LastHunter, 300, 0, 180);
    Match.Session.Run(7);
    Match.Game().DamagePlayer(LastHunter, Anna.Id(), 1000, true, "bash");
    AVornPlayerController& Own = Anna.Controller();
    const auto PressEsc = [&] {
        Anna.Viewport().HandleKeyDown({EKeys::Escape});
        Match.Session.Step();
        Anna.Viewport().HandleKeyUp(EKeys::Escape);
        Match.Session.Run(0.5);
    };
    ASSERT_TRUE(Match.Session.RunUntil([&] { return Own.KillcamView.bRound && Own.KillcamView.bPlaying; }));
    PressEsc();
    ASSERT_TRUE(Own.Menu);
    // The log line says that the class menu was put off, since the Esc menu is still open. The
    // second Esc closes that one and lets the class menu through.
    ASSERT_TRUE(Match.Session.RunUntil([&] { return Match.Logged("klassemenu uitgesteld"); }, 20));
    PressEsc();
    ASSERT_TRUE(Own.IsClassMenuOpen() && !Own.Menu);

    Match.Session.Run(10);
    EXPECT_TRUE(Own.IsClassMenuOpen()) << "only he closes it, or his spawn";
    PressEsc();
    EXPECT_FALSE(Own.IsClassMenuOpen());
}

// A new round that holds him back until he picks a class stops his respawn; his finished killcam must not hold his
// view on its last frame while he waits.
TEST(Killcam, AViewerWhoWaitsForAClassInTheNextRoundGetsHisViewBack)
{
    FStakeout Match;
    AVornPlayerController& Viewer = Match.Anna.Controller();
    Match.Kill();
    ASSERT_TRUE(Match.Session.RunUntil([&] { return Match.View().bPlaying; }, 2));
    Match.Game().Rules.StartNewRound(Match.Zombie);
    ASSERT_TRUE(Match.Session.RunUntil([&] { return Match.Logged("wacht op een klasse"); }, 10));
    // Longer than the replay, which the first test sees end within 6.5 + 1.5 + 2.5 = 10.5 seconds
    // of its start.
    Match.Session.Run(12);
    // Without a character no respawn can have ended the killcam, so it must have let go of the
    // view by itself.
    ASSERT_FALSE(Match.Anna.Character());
    EXPECT_FALSE(Match.View().bActive);
    EXPECT_FALSE(Viewer.Killcam);
    const auto* Eyes = Cast<AVornCharacter>(Viewer.GetViewTarget());
    EXPECT_FALSE(Eyes && Eyes->bKillcamPuppet);
}

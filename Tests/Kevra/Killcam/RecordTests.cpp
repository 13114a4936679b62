/*
 * Checks a killcam from recorded samples to bytes and back. Samples and events go into a history,
 * which prunes old ones, selects the figures worth showing and cuts a record for a time window;
 * the record is then encoded, split into pieces, decoded or merged with a later part. Two helpers
 * feed most tests: one makes a moving runner whose fields change at different frames, the other a
 * figure that stands still. The last tests cover the negative ids of props, which have to stay
 * unique while a mesh lives or its track is kept.
 */
#include "Engine/Core/Log.h"
#include "Engine/Core/Random.h"
#include "Engine/Scene/StaticMeshComponent.h"
#include "Killcam/VornKillcamHistory.h"

#include <gmock/gmock.h>

using testing::ElementsAre;
using enum EVornKillcamEventKind;

namespace
{
constexpr int32 FramesPerSecond = 30;

// The fields change at different frames, so a mix-up between them shows. Yaw passes 180 after
// frame 60 and goes on from -179.5, State reaches 0x104 at frame 200 and so needs more than one
// byte, and Slot flips at 101 while PrimaryId changes at 151. With 211 frames from 993 the last
// one falls on 1000.
FVornKillcamTrack MakeRunner(int32 Id, double StartTime, int32 Frames)
{
    FVornKillcamTrack Track{{.Id = Id, .Name = "Zoë", .Skin = "medic"}, {}};
    for (int32 Index = 0; Index < Frames; ++Index)
        Track.Frames.push_back({.Time = StartTime + static_cast<double>(Index) / FramesPerSecond,
                                .Location = {Index * 16.3, -200.5 - Index * 7, 90.2},
                                .Yaw = static_cast<float>(FMath::UnwindDegrees(150 + Index * 0.5)),
                                .Pitch = -10 + Index * 0.123f,
                                .State = static_cast<uint16>(Index / 50 * 0x41),
                                .Lean = static_cast<int8>(Index / 40 % 3 - 1),
                                .Slot = Index > 100,
                                .PrimaryId = Index > 150 ? "mp40" : "kar98k",
                                .SecondaryId = Index > 20 ? "colt" : ""});
    return Track;
}

// Holds a long track, a very short one and a prop with a negative id, plus one event of each of
// four kinds. Event times and positions are whole numbers on purpose: the round trip compares
// events exactly, while frames are allowed a rounding error.
FVornKillcamRecord MakeRecord()
{
    const FVornKillcamSubject Rocket{-6, true, "", "/Engine/BasicShapes/Cube.Cube", {1.5, 1.5, 2}, true, {1, 2, 3, 4}};
    return {1000,
            993,
            1002,
            7,
            1000003,
            true,
            {MakeRunner(7, 993, 211), MakeRunner(1000003, 999, 2), {Rocket, {{.Time = 994}}}},
            {{.Time = 994, .Kind = Action, .Id = 7, .Action = EVornAnimAction::Fire},
             {.Time = 995,
              .Kind = Hits,
              .Origin = {1, 2, 3},
              .Points = {{10, 20, 30}, {-500, 0, 9}},
              .PointKinds = {EVornImpactKind{2}, EVornImpactKind{13}}},
             {.Time = 996, .Kind = Explosion, .Radius = 650, .Colour = {255, 128, 0, 255}},
             {.Time = 997, .Kind = SentryBullet, .Origin = {5, 5, 5}, .Points = {{500, 0, 100}}}}};
}

bool Decodes(const std::vector<uint8>& Bytes)
{
    FVornKillcamRecord Record;
    return FVornKillcamRecord::Decode(Bytes, Record);
}

// One that stands still from one time to another.
void AddStill(FVornKillcamHistory& History, int32 Id, const FVector& Place, double From = 0, double To = 22)
{
    // The offset of 0.01 keeps samples off whole seconds. From 19 to 20 they run from 19.01 to
    // about 19.977, so a frame at exactly 13 or 20 in a record can't be a recorded one. A negative
    // id marks a prop.
    for (double Time = From + 0.01; Time <= To; Time += 1.0 / FramesPerSecond)
        History.AddSample({.Id = Id, .bProp = Id < 0}, {.Time = Time, .Location = Place});
}
} // namespace

TEST(Killcam, ARecordSurvivesItsBytes)
{
    const FVornKillcamRecord Sent = MakeRecord();
    FVornKillcamRecord Got;
    ASSERT_TRUE(FVornKillcamRecord::Decode(Sent.Encode(), Got));
    EXPECT_EQ(std::tie(Got.KillTime, Got.StartTime, Got.EndTime, Got.KillerId, Got.VictimId, Got.bRound),
              std::tuple(1000, 993, 1002, 7, 1000003, true));
    ASSERT_EQ(Num(Got.Tracks), 3);
    EXPECT_EQ(std::tie(Got.Tracks[0].Name, Got.Tracks[0].Skin), std::tuple("Zoë", "medic"));
    ASSERT_EQ(Num(Got.Tracks[0].Frames), 211);
    for (int32 Index = 0; Index < 211; ++Index)
    {
        const FVornKillcamFrame &A = Sent.Tracks[0].Frames[Index], &B = Got.Tracks[0].Frames[Index];
        // The limits follow from rounding: half a millisecond for time, and half a unit on each of
        // three axes for place, which is at most 0.866 apart. Yaw is compared as an angle because
        // 180 and -180 are the same direction.
        EXPECT_NEAR(A.Time, B.Time, 0.0006);
        EXPECT_LT(FVector::Dist(A.Location, B.Location), 0.87);
        EXPECT_NEAR(FMath::FindDeltaAngleDegrees(A.Yaw, B.Yaw), 0, 0.01);
        EXPECT_NEAR(A.Pitch, B.Pitch, 0.006);
        EXPECT_EQ(std::tie(A.State, A.Lean, A.Slot, A.PrimaryId, A.SecondaryId),
                  std::tie(B.State, B.Lean, B.Slot, B.PrimaryId, B.SecondaryId));
    }
    const FVornKillcamTrack& Rocket = Got.Tracks[2];
    EXPECT_TRUE(Rocket.bProp && Rocket.Scale == FVector(1.5, 1.5, 2) && Rocket.Colour == Sent.Tracks[2].Colour);

    ASSERT_EQ(Num(Got.Events), 4);
    for (int32 Index = 0; Index < 4; ++Index)
    {
        const FVornKillcamEvent &A = Sent.Events[Index], &B = Got.Events[Index];
        EXPECT_TRUE(
            std::tie(A.Time, A.Kind, A.Id, A.Action, A.Value, A.Origin, A.Points, A.PointKinds, A.Radius, A.Colour) ==
            std::tie(B.Time, B.Kind, B.Id, B.Action, B.Value, B.Origin, B.Points, B.PointKinds, B.Radius, B.Colour))
            << Index;
    }
}

TEST(Killcam, TheBytesAreThoseOfFormatThree)
{
    // A round trip can't notice a layout change made to both Encode and Decode, but this
    // comparison with fixed bytes does. The second frame differs from the first only by a
    // millisecond, which shows what an otherwise unchanged frame costs.
    const FVornKillcamFrame First{.Time = 0.1, .Location = {1, -1, 64}, .Yaw = -90, .Pitch = 120, .PrimaryId = "a"};
    FVornKillcamFrame Second = First;
    Second.Time = 0.101;
    const FVornKillcamRecord Record{
        .KillTime = 2, .KillerId = 1, .Tracks = {{{.Id = 1, .Name = "N"}, {First, Second}}}};
    std::vector<uint8> Expected{0x4B, 3, 0, 0, 0, 0, 0, 0, 0, 0x40};
    // Growing the vector fills it with zeros, so sixteen zero bytes follow the ten above.
    Expected.resize(26);
    Expected.insert(Expected.end(),
                    {2,    1,    0,    1,    2,    0,    1,    'N',  0, 2, 0xC8, 1,   0x0F, 2, 1, 0x80, 1,
                     0xFF, 0xFF, 0x01, 0xD0, 0x8C, 0x01, 0x80, 0x80, 1, 0, 1,    'a', 0,    2, 0, 0});
    EXPECT_EQ(Record.Encode(), Expected);
}

TEST(Killcam, DamagedBytesAreRefusedOrAtLeastHarmless)
{
    std::vector<uint8> Bytes = MakeRecord().Encode();
    // Size stays below the full length, so each of these is a cut-off record and has to be
    // refused, the empty one included.
    for (size_t Size = 0; Size < Bytes.size(); Size += 7)
        EXPECT_FALSE(Decodes({Bytes.begin(), Bytes.begin() + Size})) << Size;
    EXPECT_FALSE(Decodes({0x4B, 0x01, 0xFF, 0xFF, 0xFF}));
    // Encode writes the kind as it is given; refusing one outside the known range is up to Decode.
    FVornKillcamRecord UnknownKind{.Events = {{.Kind = EVornKillcamEventKind{4}}}};
    EXPECT_FALSE(Decodes(UnknownKind.Encode()));

    // The first two bytes are left alone, as damage there could get the data refused before the
    // rest is read. Damage that still decodes is allowed, but the resulting record must encode to
    // bytes that decode again, so Decode may not let through values that Encode can't carry.
    for (int32 Round = 0; Round < 2000; ++Round)
    {
        std::vector<uint8> Damaged = Bytes;
        for (int32 Flip = 0; Flip < 3; ++Flip)
            Damaged[FMath::RandRange(2, Num(Damaged) - 1)] = static_cast<uint8>(FMath::Rand());
        FVornKillcamRecord Record;
        EXPECT_TRUE(!FVornKillcamRecord::Decode(Damaged, Record) || Decodes(Record.Encode()));
    }
    // Bytes left over after a complete record are an error too.
    Bytes.push_back(0);
    EXPECT_FALSE(Decodes(Bytes));
}

TEST(Killcam, EightFiguresFitInFortyPieces)
{
    FVornKillcamRecord Record;
    for (int32 Id = 0; Id < 8; ++Id)
        Record.Tracks.push_back(MakeRunner(Id, 0, 9 * FramesPerSecond));
    const std::vector<uint8> Bytes = Record.Encode();
    Log::Info("8 figuren x 9 s: %d bytes", Num(Bytes));
    // Eight tracks of 270 frames are 2160 frames, which leaves about 18 bytes for each, names and
    // ids included.
    EXPECT_LT(Num(Bytes), 40000);

    std::vector<uint8> Joined;
    for (const std::vector<uint8>& Piece : VornKillcam::SplitIntoPieces(Bytes, 1000))
    {
        EXPECT_LE(Num(Piece), 1000);
        Joined.insert(Joined.end(), Piece.begin(), Piece.end());
    }
    EXPECT_EQ(Joined, Bytes);
    // Empty input still gives one piece, an empty one, rather than none.
    EXPECT_THAT(VornKillcam::SplitIntoPieces({}, 1000), ElementsAre(testing::IsEmpty()));
}

TEST(Killcam, PartsMergeAtTheirBoundaryAndTurnTheShortWay)
{
    // Both parts have a frame at 1, which may appear only once after the merge: two and two frames
    // make three. The event at 1 arrives after the one at 1.5 and must be sorted before it.
    FVornKillcamRecord Record{.Tracks = {{{.Id = 1}, {{.Time = 0, .Yaw = 170}, {.Time = 1, .Yaw = -170}}}},
                              .Events = {{.Time = 1.5}}};
    Record.Merge(
        {.Tracks = {{{.Id = 1}, {{.Time = 1}, {.Time = 2, .Yaw = 5}}}, {{.Id = 2}, {}}}, .Events = {{.Time = 1}}});
    ASSERT_EQ(Num(Record.Tracks), 2);
    const FVornKillcamTrack& Track = Record.Tracks[0];
    EXPECT_EQ(Num(Track.Frames), 3);
    EXPECT_EQ(Record.Events[0].Time, 1);
    // Halfway from 170 to -170 is 180 by the short way and 0 by the long one. The sign of 180
    // doesn't matter, hence the absolute value.
    EXPECT_EQ(std::abs(Track.SampleAt(0.5)->Yaw), 180);
    // Times outside the track give its first or last frame, and a track without frames gives
    // nothing.
    EXPECT_EQ(Track.SampleAt(-1)->Yaw, 170);
    EXPECT_EQ(Track.SampleAt(9)->Yaw, 5);
    EXPECT_FALSE(Record.Tracks[1].SampleAt(0));
}

TEST(Killcam, TheHistoryChoosesWhatIsNearOrInViewAndCutsItsWindows)
{
    // The killer stands at the origin. Near is some 2236 units away and is chosen although it
    // isn't ahead. InView and Behind are both about 8000 away, Behind even a little nearer, so
    // only direction separates them. They are added in another order than the one expected back.
    constexpr int32 Killer = 1, Victim = 2, Near = 3, InView = 4, Behind = 5, Rocket = -6;
    FVornKillcamHistory History;
    AddStill(History, Behind, {-8000, 0, 0});
    AddStill(History, InView, {8000, 500, 0});
    AddStill(History, Near, {-2000, 1000, 0});
    AddStill(History, Victim, {1000, 0, 0}, 0, 20);
    AddStill(History, Killer, {});
    AddStill(History, Rocket, {500, 0, 0}, 19, 20);
    History.AddEvent({.Time = 19, .Id = Killer});
    History.AddEvent({.Time = 18, .Id = Behind});
    History.AddEvent({.Time = 17, .Kind = Explosion, .Id = Behind});
    // Pruning at 22 keeps ten seconds, so the window from 13 below still lies wholly within the
    // history.
    History.Prune(22);
    EXPECT_GE(History.FindTrack(Killer)->Frames.front().Time, 12);

    const std::vector<int32> Ids = History.SelectFigures(Killer, Victim, 20);
    EXPECT_THAT(Ids, ElementsAre(Killer, Victim, Near, InView, Rocket));
    FVornKillcamRecord Record;
    ASSERT_TRUE(History.BuildRecord({13, 20, true}, Ids, Record));
    // No sample was taken at 13, so the record has to make its opening frame there itself.
    EXPECT_EQ(Record.Tracks[0].Frames.front().Time, 13);
    EXPECT_LE(Record.Tracks[0].Frames.back().Time, 20);
    // The event at 18 goes because its figure wasn't chosen. The explosion at 17 has the same id
    // and stays. They come back in order of time, though they were added the other way round.
    EXPECT_THAT(Record.Events, ElementsAre(testing::Field(&FVornKillcamEvent::Time, 17),
                                           testing::Field(&FVornKillcamEvent::Time, 19)));
    // With false no frame is made at the start, so the first one comes after 20. The victim has no
    // samples past 20 and therefore no track, which also shows that BuildRecord replaces what
    // Record held before.
    ASSERT_TRUE(History.BuildRecord({20, 22, false}, Ids, Record));
    EXPECT_FALSE(Record.FindTrack(Victim));
    EXPECT_GT(Record.Tracks[0].Frames.front().Time, 20);

    // Twenty more figures stand 100 to 290 units from the killer. Eight figures fit, killer and
    // victim among them, so the six nearest fill the rest; the rocket comes on top of the eight.
    for (int32 Id = 10; Id < 30; ++Id)
        AddStill(History, Id, {0, Id * 10.0, 0}, 19);
    EXPECT_THAT(History.SelectFigures(Killer, Victim, 20), ElementsAre(Killer, Victim, 10, 11, 12, 13, 14, 15, Rocket));
    // A killer without a track gives no figures, and a record of unknown ids alone is a failure.
    EXPECT_THAT(History.SelectFigures(99, Victim, 20), testing::IsEmpty());
    EXPECT_FALSE(History.BuildRecord({13, 20, true}, {99}, Record));
}

TEST(Killcam, TheHistoryGivesBackEveryFrameAsItWasRecorded)
{
    FVornKillcamTrack Runner = MakeRunner(7, 993, 211);
    // A weapon id keeps its spelling, even where another frame spelt it otherwise.
    for (int32 Index = 160; Index < 170; ++Index)
        Runner.Frames[Index].PrimaryId = Index % 2 ? "MP40" : "mp40";
    FVornKillcamHistory History;
    for (const FVornKillcamFrame& Frame : Runner.Frames)
        History.AddSample(Runner, Frame);

    // The window opens three seconds before the first sample, yet no frame may be added there: the
    // count must stay 211. The last frame, at exactly 1000, is still inside.
    FVornKillcamRecord Record;
    ASSERT_TRUE(History.BuildRecord({990, 1000, true}, {7}, Record));
    const std::deque<FVornKillcamFrame>& Got = Record.Tracks[0].Frames;
    ASSERT_EQ(Got.size(), Runner.Frames.size());
    for (size_t Index = 0; Index < Got.size(); ++Index)
    {
        // Unlike the byte format, the history may not round anything. Weapon ids are compared as
        // text, so "MP40" coming back as "mp40" would fail.
        const FVornKillcamFrame &Was = Runner.Frames[Index], &Is = Got[Index];
        EXPECT_TRUE(Is.Time == Was.Time && Is.Location == Was.Location && Is.Yaw == Was.Yaw && Is.Pitch == Was.Pitch &&
                    Is.State == Was.State && Is.Lean == Was.Lean && Is.Slot == Was.Slot &&
                    Is.PrimaryId.ToString() == Was.PrimaryId.ToString() &&
                    Is.SecondaryId.ToString() == Was.SecondaryId.ToString())
            << Index;
    }
    EXPECT_EQ(Record.Tracks[0].Name, "Zoë");
    EXPECT_EQ(Record.Tracks[0].Skin, "medic");
}

TEST(Killcam, TheHistoryForgetsWhatIsOlderThanTenSecondsAndKeepsTheNewestNames)
{
    FVornKillcamHistory History;
    // Out of order, so that tracks come and go in the middle.
    for (const int32 Id : {5, -3, 9, 1, -7})
        AddStill(History, Id, {Id * 100.0, 0, 0}, 0, Id == 9 ? 5 : 30);
    History.AddSample({.Id = 1, .Name = "Anne", .Skin = "medic"}, {.Time = 31});
    History.AddSample({.Id = 1, .Name = "Annemarie de Vries", .Skin = "sniper"}, {.Time = 32});
    History.Prune(32);

    // The samples of 9 stop at 5, so at 32 its whole track is gone. The others must begin within
    // one frame of 22, which shows that pruning takes neither too little nor too much.
    EXPECT_FALSE(History.FindTrack(9));
    for (const int32 Id : {5, -3, 1, -7})
    {
        const FVornKillcamKeptTrack* Track = History.FindTrack(Id);
        ASSERT_TRUE(Track) << Id;
        EXPECT_EQ(Track->Id, Id);
        EXPECT_GE(Track->Frames.front().Time, 22) << Id;
        EXPECT_LT(Track->Frames.front().Time, 22 + 1.0 / FramesPerSecond) << Id;
    }
    EXPECT_EQ(History.FindTrack(1)->Name, "Annemarie de Vries");
    EXPECT_EQ(History.FindTrack(1)->Skin, "sniper");
    // Each sample replaces both name and skin, so a sample without a skin clears the old one.
    History.AddSample({.Id = 1, .Name = "Anne"}, {.Time = 33});
    EXPECT_EQ(History.FindTrack(1)->Name, "Anne");
    EXPECT_EQ(History.FindTrack(1)->Skin, "");
}

TEST(Killcam, APropsIdComesOfItsDeviceAndPlaceAndIsNeverMinusOne)
{
    // The ids follow -2 - 4 * (Serial % 100000000) - Place. Serial 7 and place 1 give -2 - 28 - 1
    // = -31, and serial 100000007 wraps round to the same. Places 0 to 3 keep devices four apart,
    // and the ids run from -2 to -400000001.
    const struct
    {
        uint64 Serial;
        int32 Place;
        int32 Id;
    } Cases[] = {{0, 0, -2}, {7, 0, -30}, {7, 1, -31}, {7, 3, -33}, {99999999, 3, -400000001}, {100000007, 1, -31}};
    for (const auto& Case : Cases)
        EXPECT_EQ(VornKillcam::MakePropId(Case.Serial, Case.Place), Case.Id) << Case.Serial << " " << Case.Place;
}

// Two devices whose ids come out the same must not move one puppet between them, nor may a new device continue the
// track that a gone one left.
TEST(Killcam, TwoMeshesNeverShareATrack)
{
    FVornKillcamHistory History;
    auto Rocket = std::make_unique<UStaticMeshComponent>(), Sentry = std::make_unique<UStaticMeshComponent>(),
         Later = std::make_unique<UStaticMeshComponent>(), Last = std::make_unique<UStaticMeshComponent>();
    EXPECT_EQ(History.TakePropId(*Rocket, -31), -31);
    // The wanted id belongs to a living mesh, so the search goes on downwards to the next free
    // one.
    EXPECT_EQ(History.TakePropId(*Sentry, -31), -32);
    EXPECT_EQ(History.TakePropId(*Rocket, -31), -31) << "a mesh keeps its id";
    EXPECT_EQ(History.TakePropId(*Last, -400000001), -400000001);

    AddStill(History, -31, {}, 0, 1);
    Rocket.reset();
    // -31 has no mesh any more but still has a track, and -32 belongs to Sentry, which leaves -33.
    EXPECT_EQ(History.TakePropId(*Later, -31), -33) << "the gone rocket's track is still there";
    // Last holds the lowest id, so the search carries on from the top at -2.
    EXPECT_EQ(History.TakePropId(*std::make_unique<UStaticMeshComponent>(), -400000001), -2) << "round the range";
    // The track on -31 ended before 1, more than ten seconds ago. Once it is pruned, neither mesh
    // nor track holds the id and it can be given out again.
    History.Prune(12);
    EXPECT_EQ(History.TakePropId(*std::make_unique<UStaticMeshComponent>(), -31), -31) << "forgotten with its track";
}

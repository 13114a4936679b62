// An input is a killcam record, which Anna's client replays.

#include "Fuzz/FuzzTarget.h"
#include "Replay/VornKillcamPlayer.h"

namespace
{
// Six ticks of 0.4 seconds make 2.4, which is more than the 2 seconds between a seed's start and
// end.
constexpr int32 ReplayTicks = 6;
constexpr float TickSeconds = 0.4f;

class FKillcamTarget final : public FMatchTarget
{
    std::vector<FBytes> MakeSeeds() override
    {
        FVornKillcamRecord Record{.KillTime = 11, .StartTime = 10, .EndTime = 12, .KillerId = 1, .VictimId = 2};
        // A track for each sort of thing shown: an armed player, a zombie and a prop, which has a
        // negative id.
        Record.Tracks = {{{.Id = 1, .Name = "Anna", .Skin = "default"}},
                         {{.Id = 2, .Name = "Zed"}},
                         {{.Id = -2, .bProp = true, .Skin = "/Engine/BasicShapes/Cube", .bHasColour = true}}};
        // Four frames a track, at 10, 10.25, 10.5 and 10.75, as the kill at 11 is left out. The id
        // keeps the tracks apart, at Y 200, 400 and -400.
        for (FVornKillcamTrack& Track : Record.Tracks)
            for (double Time = Record.StartTime; Time < Record.KillTime; Time += 0.25)
                Track.Frames.push_back(
                    {.Time = Time,
                     .Location = {Time * 100, Track.Id * 200.0, 0},
                     .State = uint16(Track.Id == 1 ? EVornKillcamStateFlag::Armed : EVornKillcamStateFlag::Zombie),
                     .PrimaryId = "kar98k"});

        std::vector<FBytes> Seeds;
        using enum EVornKillcamEventKind;
        for (const EVornKillcamEventKind Kind : {Action, Hits, Explosion, SentryBullet})
        {
            // Replaces the events, so each seed holds a single kind. Its time of 10.5 lies between
            // the start and the kill, and its one point has one entry in PointKinds.
            Record.Events = {
                {.Time = 10.5, .Kind = Kind, .Id = 1, .Points = {{500, 0, 0}}, .PointKinds = {{}}, .Radius = 300}};
            Seeds.push_back(Record.Encode());
        }
        return Seeds;
    }

    void Run(std::span<const uint8> Input) override
    {
        // The decoded record only serves to turn away what does not decode; the client gets the
        // raw bytes below.
        if (FVornKillcamRecord Record; !FVornKillcamRecord::Decode(Input, Record))
            return;

        // Takes the path of a record that arrives over the network in one part: the start
        // announces it, and chunk 0 brings it whole and is marked as the last.
        AnnaOnClient->ClientKillcamStart_Implementation({.Session = ++Session, .Parts = 1});
        AnnaOnClient->ClientKillcamChunk_Implementation(Session, 0, {Input.begin(), Input.end()}, true);
        AVornKillcamPlayer& Player = *Anna.Machine.GetWorld().FindActor<AVornKillcamPlayer>();
        // The player is ticked by hand in coarse steps, which takes it through a replay without
        // running the whole match for as long.
        for (int32 Tick = 0; Tick < ReplayTicks; ++Tick)
            Player.Tick(TickSeconds);
        Step();
        // Ends this replay before the next input starts its own in the same match.
        AnnaOnClient->ClientKillcamStop_Implementation(Session);
    }

    // Raised for each input, so that start, chunk and stop name the same replay and no two inputs
    // share one.
    int32 Session = 0;
};
} // namespace

std::unique_ptr<IFuzzTarget> MakeKillcamTarget()
{
    return std::make_unique<FKillcamTarget>();
}

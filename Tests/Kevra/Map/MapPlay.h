/*
 * Gives gameplay tests a running match on a map they put together themselves. A test adds its
 * brushes, volumes and script entries to Folder, then calls Start, which writes the arena and
 * begins a round; what is added later does not reach that map. After that the helpers place, walk,
 * ride or drop Anna by commanding the server's character or her own, and step the shared session
 * so that both sides catch up.
 */
#pragma once

#include "Engine/Core/Text.h"
#include "Engine/Framework/CharacterMovementComponent.h"
#include "Engine/Framework/Movement/SavedMove.h"
#include "Map/VornBrush.h"
#include "Map/VornMap.h"
#include "Map/VornMapRules.h"
#include "Support/Game/MapFolder.h"
#include "Support/Game/TestMatch.h"

#include <gtest/gtest.h>

// Its top is at 20, so feet that stand on it are at the brush's height plus 20.
constexpr FBox Platform({-100, -100, 0}, {100, 100, 20});
// As high as a player.
constexpr FBox Booth({-100, -100, 0}, {100, 100, 200});

inline FJson Move(const FVector& Offset, double Seconds)
{
    return FJson::Object({{"move", FMapFolder::Point(Offset)}, {"time", Seconds}});
}

// Ends where it began, so a loop does not drift. One run takes twice Seconds plus the wait of 2: 8
// seconds for a move of 3.
inline FJson ThereAndBack(const std::string& Target, const FVector& Offset, double Seconds, FJson Trigger = {})
{
    const FJson Steps = FJson::Array({Move(Offset, Seconds), FJson::Object({{"wait", 2}}), Move(-Offset, Seconds)});
    return FJson::Object({{"target", Target}, {"trigger", Trigger}, {"steps", Steps}});
}

// A hunter at 100 ms on a floor, with whatever the test has added to the map.
struct MapPlay : testing::Test
{
    void Start()
    {
        WriteArena();
        StartOn("arena");
    }

    void WriteArena()
    {
        Folder.AddBox("ground", {{-4000, -4000, -20}, {4000, 4000, 0}});
        // Spawn points lie in a row at Y 3500, away from what tests build around the origin.
        for (int32 Index = 0; Index < 8; ++Index)
            Folder.AddPoint("mp_tdm_spawn", {Index * 300.0, 3500, 0});
        Folder.AddTo("collision.json", "noFallSections", "Hay");
        Folder.Write(Match.Sandbox, "arena");
    }

    void StartOn(const std::string& MapName)
    {
        Match.Start("?VornMap=" + MapName);
        Anna.emplace(Match.Join("Anna", {.LagMs = 100}));
        Zombie = Match.AddStandingBot();
        // So that the round outlives Anna.
        Match.AddStandingBot();
        Match.StartRound({Zombie});
    }

    // The server's copy of her. GetFeet and CountCorrections read the copy on her own machine,
    // which lags behind it.
    AVornCharacter& OnServer() const { return Match.Character(Anna->Id()); }
    FVector GetFeet() const { return Anna->Character()->GetFeetLocation(); }
    int32 GetHealth() const { return Match.Record(Anna->Id()).Health; }
    int32 CountCorrections() const
    {
        return Anna->Character()->GetCharacterMovement()->GetPredictionData_Client().CorrectionCount;
    }
    static AVornMap& GetMap(const FTestMachine& Machine) { return *AVornMap::FindInWorld(&Machine.GetWorld()); }
    // The number that follows a text in the log.
    double GetLoggedNumber(std::string_view Before) const
    {
        const std::string& Log = Match.Sandbox.GetLog();
        return Match.Logged(Before) ? Str::ToDouble(Log.substr(Log.find(Before) + Before.size())) : NAN;
    }

    // TeleportTo takes the middle of the body, so half her height is added, and 2 more to keep her
    // clear of the floor. A failed ASSERT leaves only this helper; the test goes on.
    void Put(const FVector& Feet, double WaitSeconds = 1)
    {
        ASSERT_TRUE(OnServer().TeleportTo(Feet + FVector(0, 0, AVornCharacter::StandingHalfHeightCm + 2), {}));
        Match.Session.Run(WaitSeconds);
    }

    void Walk(const FVector& Direction, double Seconds)
    {
        for (double Time = 0; Time < Seconds; Time += FTestSession::FrameSeconds)
        {
            // Input is given anew for each frame.
            Anna->Character()->AddMovementInput(Direction);
            Match.Session.Step();
        }
    }

    // Stands on a brush: on her own screen she must neither slip nor jerk. Answers the space that her feet
    // covered.
    FBox Ride(double Seconds, double TopSpeed)
    {
        // She must already stand on a brush, for the base is dereferenced unchecked. Her offset
        // from it is compared unturned, so this suits brushes that slide, not ones that rotate.
        const AActor& Brush = *Anna->Character()->GetMovementBase()->GetOwner();
        const FVector Spot = GetFeet() - Brush.GetActorLocation();
        const int32 Corrections = CountCorrections();
        FBox Covered;
        double Slip = 0, Step = 0;
        for (double Time = 0; Time < Seconds; Time += FTestSession::FrameSeconds)
        {
            const FVector Before = GetFeet();
            Match.Session.Step();
            Slip = FMath::Max(Slip, FVector::Dist(GetFeet() - Brush.GetActorLocation(), Spot));
            Step = FMath::Max(Step, FVector::Dist(GetFeet(), Before));
            Covered += GetFeet();
        }
        EXPECT_LT(Slip, 1);
        // A quarter above the brush's speed is allowed: with a TopSpeed of 200 no frame may move
        // her faster than 250 a second.
        EXPECT_LT(Step, TopSpeed * FTestSession::FrameSeconds * 1.25);
        EXPECT_EQ(CountCorrections(), Corrections);
        return Covered;
    }

    // The health that it costs her.
    int32 Drop(const FVector& Feet)
    {
        Match.Record(Anna->Id()).Health = 100;
        Put(Feet, 0);
        // A fall that begins with a teleport costs nothing. This call makes the rules count it as
        // an ordinary fall.
        Match.Server->GetWorld().FindActor<AVornMapRules>()->NoteMoved(OnServer());
        // Gives her time to leave the ground, or the wait below could end before she has fallen.
        Match.Session.Run(0.5);
        EXPECT_TRUE(Match.Session.RunUntil([&] { return OnServer().GetCharacterMovement()->IsMovingOnGround(); }, 10));
        Match.Session.Run(0.5);
        return 100 - GetHealth();
    }

    bool IsHuntedDown(const FVector& Feet, const FVector& ZombieFeet)
    {
        Put(Feet);
        Match.Character(Zombie).TeleportTo(ZombieFeet + FVector(0, 0, 100), {});
        // The bot stood still because its controller did not tick. From here it hunts, and has 20
        // seconds to kill her.
        Match.Game().FindControllerById(Zombie)->SetTickEnabled(true);
        return Match.Session.RunUntil([&] { return Match.Record(Anna->Id()).Deaths > 0; }, 20);
    }

    FTestMatch Match;
    FMapFolder Folder;
    // Empty until the match runs and she can join. Declared after Match, so she is destroyed
    // before it.
    std::optional<FTestPlayer> Anna;
    int32 Zombie = INDEX_NONE;
};

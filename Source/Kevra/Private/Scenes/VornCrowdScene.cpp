/*
 * Packs the bots together at a point on the map and logs what becomes of them. StartCrowdScene
 * reads the point and formation from the command line, then sets timers that place the bots and
 * one that keeps watching. Placing and pushing are left to the machine that is not a client, while
 * watching runs on both sides so their logs can be compared. Times count from the start of the
 * scene, and the watcher keeps the measured floor height between calls.
 */
#include "Engine/Animation/SkeletalMeshComponent.h"
#include "Engine/Core/CommandLine.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/MathText.h"
#include "Engine/Core/Random.h"
#include "Engine/Framework/CharacterMovementComponent.h"
#include "Engine/World/World.h"
#include "Game/VornCharacter.h"
#include "Map/VornMapRules.h"
#include "Map/VornMapValues.h"
#include "Scenes/VornMapScenes.h"

namespace
{
constexpr double FirstPlacementSeconds = 45;
constexpr double PlacementPeriodSeconds = 10;
constexpr double WatchFromSeconds = 20;
constexpr double WatchUntilSeconds = 95;
constexpr double WatchPeriodSeconds = 0.05;
// Half a second after the first placement, so the bots are in formation before they are pushed.
constexpr double PushFromSeconds = 45.5;
constexpr double RushTurnSeconds = 3;
constexpr double RushJumpChance = 0.01;
constexpr double CountPeriodSeconds = 2;

constexpr double WatchRadiusCm = 700;
constexpr double SunkCm = 20;

enum class EFormation : uint8
{
    Grid,
    Stack,
    Rush,
    Circle
};

// An unknown or missing word gives Grid.
EFormation ParseFormation(std::string_view Word)
{
    using enum EFormation;
    return Str::Equals(Word, "stack")    ? Stack
           : Str::Equals(Word, "rush")   ? Rush
           : Str::Equals(Word, "circle") ? Circle
                                         : Grid;
}

FVector GetOffset(EFormation Formation, int32 Index)
{
    switch (Formation)
    {
    // 0.785 radians is about 45 degrees, so eight bots fill a circle of 5 m radius and a ninth
    // lands almost on the first.
    case EFormation::Circle: return FVector(std::cos(0.785 * Index), std::sin(0.785 * Index), 0) * 500;
    // Even bots start at -300 and odd ones at 300, in lanes 60 cm apart. Index 5 gives x = 300 and
    // y = 60 * 2 - 90 = 30.
    case EFormation::Rush: return FVector(Index % 2 ? 300 : -300, 60 * (Index / 2) - 90, 0);
    // The 185 cm step lies within the height range that StandsOnHead accepts, and so does the
    // sideways shift of 15 cm.
    case EFormation::Stack: return FVector(15 * (Index % 2), 0, 185 * Index);
    case EFormation::Grid: break;
    }
    // Whole-number division makes rows of three. Index 4 gives (10, 10), so neighbours are only 10
    // cm apart and overlap.
    return FVector(Index % 3, Index / 3, 0) * 10;
}

bool StandsOnHead(const AVornCharacter& Upper, const AVornCharacter& Lower)
{
    const FVector Between = Upper.GetActorLocation() - Lower.GetActorLocation();
    return Between.Size2D() < 70 && Between.Z > 120 && Between.Z < 200;
}

struct FCrowdScene
{
    void PlaceCrowd() const
    {
        const std::vector<AVornCharacter*> Bots = GetBots();
        for (int32 Index = 0; Index < Num(Bots); ++Index)
        {
            // Into each other, if need be: that is what the scene is about.
            Bots[Index]->SetActorLocation(Point + GetOffset(Formation, Index));
            Bots[Index]->GetCharacterMovement()->OnTeleported();
        }
        Log::Info("[crowd] %d bots op %s gezet", Num(Bots), ToString(Point));
    }

    void WatchCrowd()
    {
        const double Seconds = World.GetTimeSeconds() - StartTime;
        // Before and after this window the timer still fires, but the call does nothing.
        if (Seconds < WatchFromSeconds || Seconds > WatchUntilSeconds)
            return;
        // Tried again on each call until a trace hits. Sinking is not reported before that.
        if (!FloorZ)
            MeasureFloor();
        if (World.GetNetMode() != NM_Client && Seconds >= PushFromSeconds)
            PushBots(Seconds - PushFromSeconds);

        int32 Count = 0;
        for (const AVornCharacter* Character : World.GetActors<AVornCharacter>())
        {
            const bool bOwn = Character->IsLocallyControlled() && Character->IsPlayerControlled();
            if (bOwn || FVector::Dist2D(Character->GetActorLocation(), Point) > WatchRadiusCm)
                continue;
            ++Count;
            // Hovering is looked at only for figures that this machine does not control itself.
            if (!Character->IsLocallyControlled())
                ReportHovering(*Character);
            if (FloorZ)
                ReportSinking(*Character);
        }
        // The remainder stays under one watch period for about one call in each 2 seconds: 24.03 s
        // logs the count, 24.08 s does not.
        if (std::fmod(Seconds, CountPeriodSeconds) < WatchPeriodSeconds)
            Log::Info("[crowd] t=%.0f s: %d bots bij het punt", Seconds, Count);
    }

    std::vector<AVornCharacter*> GetBots() const
    {
        std::vector<AVornCharacter*> Bots = World.GetActors<AVornCharacter>();
        std::erase_if(Bots, [](const AVornCharacter* Character) { return Character->IsPlayerControlled(); });
        return Bots;
    }

    void MeasureFloor()
    {
        constexpr double NotMeasured = -1e9;
        FHitResult Hit;
        // Traces from 50 cm above the point to 400 cm below it. Pawns are ignored, as a bot
        // standing on the point would otherwise pass for the floor.
        if (World.LineTraceSingleByChannel(Hit, Point + FVector(0, 0, 50), Point - FVector(0, 0, 400), ECC_WorldStatic,
                                           FCollisionQueryParams::IgnoringPawns()))
            FloorZ = Hit.ImpactPoint.Z;
        // The large negative number goes to the log only, and FloorZ itself stays empty after a
        // miss.
        Log::Info("[crowd] vloer op %.0f", FloorZ.value_or(NotMeasured));
    }

    void PushBots(double Seconds) const
    {
        const std::vector<AVornCharacter*> Bots = GetBots();
        const int32 Turn = FMath::FloorToInt(Seconds / RushTurnSeconds);
        for (int32 Index = 0; Index < Num(Bots); ++Index)
        {
            if (Formation == EFormation::Circle)
                Bots[Index]->AddMovementInput((Point - Bots[Index]->GetActorLocation()).GetSafeNormal2D(), 1, true);
            if (Formation != EFormation::Rush)
                continue;
            // In turn 0 the even bots run forward from -300 and the odd ones back from 300, so
            // they meet in the middle. Each 3 seconds the directions swap.
            Bots[Index]->AddMovementInput(FVector::ForwardVector, Index % 2 == Turn % 2 ? 1 : -1, true);
            // At about 20 calls a second, a chance of 0.01 comes to roughly one jump per bot in 5
            // seconds.
            if (FMath::FRand() < RushJumpChance)
                Bots[Index]->Jump();
        }
    }

    void ReportHovering(const AVornCharacter& Character) const
    {
        if (Character.GetCharacterMovement()->IsFalling())
            Log::Info("[crowd] LUCHT %s z=%.0f vz=%.0f", Character.GetName(), Character.GetActorLocation().Z,
                      Character.GetVelocity().Z);
        // The loop also meets the character itself, but its height difference of 0 never passes
        // StandsOnHead.
        for (const AVornCharacter* Other : World.GetActors<AVornCharacter>())
            if (StandsOnHead(Character, *Other))
                Log::Info("[crowd] OP HOOFD %s op %s", Character.GetName(), Other->GetName());
    }

    void ReportSinking(const AVornCharacter& Character) const
    {
        const char* Machine = World.GetNetMode() == NM_Client ? "client" : "server";
        // Needs a measured FloorZ. Depth is positive below the floor: with the floor at 100 and
        // the feet at 75 it is 25, which is over the limit of 20. The mesh is judged only when the
        // feet are fine, which tells a misplaced model from a sunken capsule.
        const double FeetDepth = *FloorZ - Character.GetFeetLocation().Z;
        const double MeshDepth = *FloorZ - Character.GetMesh()->GetComponentLocation().Z;
        if (FeetDepth > SunkCm)
            Log::Info("[crowd] ONDER DE VLOER (%s) %s: voeten %.0f cm onder de vloer, mode %d", Machine,
                      Character.GetName(), FeetDepth,
                      static_cast<int32>(Character.GetCharacterMovement()->GetMovementMode()));
        else if (MeshDepth > SunkCm)
            Log::Info("[crowd] MESH ONDER DE VLOER (%s) %s: model %.0f cm onder de vloer, capsule goed", Machine,
                      Character.GetName(), MeshDepth);
    }

    UWorld& World;
    FVector Point;
    EFormation Formation;
    // Its initializer reads World, so World has to be declared before it.
    double StartTime = World.GetTimeSeconds();
    std::optional<double> FloorZ;
};
} // namespace

void StartCrowdScene(AVornMapRules& Rules)
{
    const std::vector<std::string> Parts = VornMapScenes::GetParts(CommandLine::GetValue<"VornTestCrowd">());
    // Three parts make up the point and a fourth may name the formation. With fewer, there is no
    // scene.
    if (Num(Parts) < 3)
        return;

    FCrowdScene Scene{*Rules.GetWorld(), VornMapData::ToWorld(VornMapScenes::ParseTriple(Parts)),
                      ParseFormation(Num(Parts) > 3 ? Parts[3] : "")};
    FTimerManager& Timers = Rules.GetWorldTimerManager();
    // The bots are put back at 45 and 55 s, and for the circle also at 65 and 75 s, so that they
    // walk inward again.
    const int32 NumPlacements = Scene.Formation == EFormation::Circle ? 4 : 2;
    for (int32 Index = 0; Index < NumPlacements && Rules.GetNetMode() != NM_Client; ++Index)
        Timers.SetTimer(&Rules, FirstPlacementSeconds + Index * PlacementPeriodSeconds,
                        [Scene] { Scene.PlaceCrowd(); });

    FTimerHandle Timer;
    // The watcher is shared through a pointer because WatchCrowd changes FloorZ, which a value
    // captured by this lambda would not allow. The placement timers only read, so a copy each will
    // do.
    Timers.SetTimer(
        Timer, &Rules, WatchPeriodSeconds, [Watcher = std::make_shared<FCrowdScene>(Scene)] { Watcher->WatchCrowd(); },
        WatchPeriodSeconds);
}

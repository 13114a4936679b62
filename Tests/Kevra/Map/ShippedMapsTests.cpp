/*
 * Starts a server on each shipped map and checks with the navigation system that bots can get
 * everywhere players may stand. A map passes when its spawn points have room for a body, when each
 * listed place can be reached from the first spawn and left again, and when the expected numbers
 * of special bot links were made from it.
 */
#include "Engine/Core/MathText.h"
#include "Engine/Framework/NavigationSystem.h"
#include "Map/VornBotLinks.h"
#include "Map/VornMapData.h"
#include "Support/Engine/Sandbox.h"
#include "Support/Engine/TestSession.h"
#include "Support/Game/FreshProfile.h"

#include <gtest/gtest.h>

namespace
{
struct FPlace
{
    const char* Name;
    FVector Floor;
};

// A server on one of the maps that the content builder makes.
class FShippedMap
{
public:
    explicit FShippedMap(const std::string& Name)
        : World(Session.StartServer("?VornMap=" + Name).GetWorld()), Spawns(VornMapData::GetMapData(Name).Spawns)
    {
        Session.Run(0.5);
    }

    void ExpectRoomForEverybody()
    {
        // Stops this check early when spawns are missing, as the loop would pass on an empty list.
        ASSERT_GE(Spawns.size(), 24u);
        for (const FTransform& Spawn : Spawns)
        {
            EXPECT_FALSE(
                World.OverlapBlockingTestByChannel(Spawn.Location, ECC_Pawn, FCollisionShape::MakeCapsule(42, 88)))
                << ToString(Spawn.Location);
            // A spawn's location is the middle of a body, 88 cm above its feet; 100 cm lower is
            // about the floor, where paths begin and end.
            ExpectWayThereAndBack({"a spawn", Spawn.Location - FVector(0, 0, 100)});
        }
    }

    void ExpectWayThereAndBack(const FPlace& Place)
    {
        // With a way to and from this one spawn, any two places that pass are connected through
        // it. Both directions are asked, since a slide or a teleporter may lead one way.
        const FVector Start = Spawns[0].Location;
        for (const auto& [From, To] : {std::pair(Start, Place.Floor), {Place.Floor, Start}})
        {
            const std::optional<FNavPath> Path = World.GetSubsystem<UNavigationSystem>().FindPath(From, To);
            // A partial path ends as near as it could get, so finding a path is not enough: it has
            // to be whole and end within 150 cm of the goal.
            EXPECT_TRUE(Path && !Path->bPartial && FVector::Dist(Path->Points.back(), To) < 150)
                << Place.Name << ": from " << ToString(From) << " to " << ToString(To);
        }
    }

    int32 CountLinks(EVornBotLinkKind Kind) const
    {
        return int32(std::ranges::count(World.GetSubsystem<UVornBotLinks>().GetLinks(), Kind, &FVornBotLink::Kind));
    }

private:
    // Members are built in this order: the sandbox and the profile have to be there before the
    // session, and World is taken from the session.
    FSandbox Sandbox;
    FFreshProfile Profile;
    FTestSession Session{CreateGameModule()};
    UWorld& World;
    const std::vector<FTransform>& Spawns;
};
} // namespace

TEST(ShippedMaps, ZombiesReachEverySpawnAndHoldoutOfVelden)
{
    FShippedMap Map("velden");
    Map.ExpectRoomForEverybody();
    // Points on the floor, not the middle of a body. Storeys are 320 cm apart: the tower's third
    // floor is at 3 x 320 = 960, the belfry at 1280.
    const FPlace Holdouts[] = {
        {"belfry", {1900, 100, 1280}},
        {"tower, first floor", {1900, 100, 320}},
        {"tower, third floor", {1900, 100, 960}},
        {"altar", {3750, 230, 22}},
        {"town hall roof", {750, 1500, 640}},
        {"town hall porch", {950, 1140, 320}},
        {"inn, upstairs", {-1700, -700, 320}},
        {"smithy, upstairs", {-1700, 900, 320}},
        {"bakery, upstairs", {850, -1500, 320}},
        {"shelled house", {-850, -1500, 320}},
        {"ruin, upstairs", {-850, 1550, 320}},
        {"mill, first floor", {2150, -2100, 320}},
        {"mill loft", {2150, -2100, 640}},
        {"hayloft", {-3500, 1150, 320}},
        {"farmhouse, upstairs", {-3750, -1150, 320}},
        {"cottage", {2800, 1800, 4}},
        {"bunker roof", {3250, 3100, 305}},
        {"trench", {1500, 3300, -130}},
        {"bridge", {0, -3000, 128}},
    };
    for (const FPlace& Place : Holdouts)
        Map.ExpectWayThereAndBack(Place);

    // The ways above may go round a lost link, so the links are counted too.
    EXPECT_EQ(Map.CountLinks(EVornBotLinkKind::Slide), 1);
    EXPECT_EQ(Map.CountLinks(EVornBotLinkKind::Lift), 1);
    EXPECT_EQ(Map.CountLinks(EVornBotLinkKind::Teleporter), 6);
}

TEST(ShippedMaps, ZombiesReachEverySpawnAndHoldoutOfQuarwin)
{
    FShippedMap Map("quarwin");
    Map.ExpectRoomForEverybody();
    const FPlace Holdouts[] = {
        {"crusher, first floor", {650, 850, 320}}, {"crusher, top floor", {650, 850, 640}},
        {"top of the kilns", {-350, 2150, 363}},   {"inside the kilns", {-600, 2250, 0}},
        {"office, upstairs", {-2250, 1600, 320}},  {"workshop roof", {-2050, -1500, 320}},
        {"powder hut", {2800, 1000, 644}},
    };
    for (const FPlace& Place : Holdouts)
        Map.ExpectWayThereAndBack(Place);

    EXPECT_EQ(Map.CountLinks(EVornBotLinkKind::Slide), 1);
    EXPECT_EQ(Map.CountLinks(EVornBotLinkKind::Lift), 1);
}

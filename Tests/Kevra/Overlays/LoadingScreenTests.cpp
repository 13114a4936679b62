/*
 * Plays the loading screen in simulated sessions and reads its texts from a machine's viewport at
 * chosen moments. A host opens a map itself, a client gets one from a server that can be frozen,
 * and the bare widget is put over an empty client world. Time passes through Step, Run and
 * RunUntil, so an expectation holds for the moment that the calls before it have reached.
 */
#include "Map/VornMap.h"
#include "OverlayFixture.h"
#include "Overlays/VornLoadingScreen.h"

#include "Engine/Framework/LocalPlayer.h"

using testing::ElementsAre;
using testing::IsSupersetOf;

namespace
{
FScreen ScreenOf(const FTestMachine& Machine)
{
    return FScreen(Machine.GetEngine().GetLocalPlayer()->Viewport);
}

// False without a map actor and also with one that has no data yet.
bool IsMapBuilt(const FTestMachine& Machine)
{
    const AVornMap* Map = AVornMap::FindInWorld(&Machine.GetWorld());
    return Map && Map->GetData();
}
} // namespace

TEST(LoadingScreen, AHostSeesItBeforeTheMapIsBuiltButTheMenuLevelHasNone)
{
    FTestMatch Match;
    const FTestMachine& Host = Match.Session.StartLocal();
    EXPECT_FALSE(ScreenOf(Host).Shows("MAP"));

    Host.GetEngine().Browse("/Game/Maps/VornBase?listen?VornMap=Arena");
    Match.Session.Step();
    EXPECT_FALSE(IsMapBuilt(Host));
    EXPECT_THAT(ScreenOf(Host).GetTexts(), IsSupersetOf({"LOADING", "PREPARING MAP", "ARENA", "A"}));

    // The two runs bracket the moment the screen goes: it is still up after 1.9 s, although the
    // map is built, and gone at 2.1 s.
    Match.Session.Run(1.9);
    EXPECT_TRUE(IsMapBuilt(Host));
    EXPECT_TRUE(ScreenOf(Host).Shows("ARENA"));
    Match.Session.Run(0.2);
    EXPECT_FALSE(ScreenOf(Host).Shows("ARENA"));
}

TEST(LoadingScreen, AClientLearnsTheMapFromTheServerOrFromTheVote)
{
    FTestMatch Match;
    FTestMachine& Server = Match.Start();
    const FTestMachine& Client = Match.Session.Connect();
    const auto RunUntilShown = [&](const char* Text) {
        return Match.Session.RunUntil([&] { return ScreenOf(Client).Shows(Text); });
    };

    ASSERT_TRUE(Match.Session.RunUntil([&] { return AVornMap::FindInWorld(&Client.GetWorld()); }));
    // Freezing the server once the client has the map actor holds the client at the stage where
    // the name is unknown and the title is the plain MAP.
    Server.bFrozen = true;
    Match.Session.Run(5);
    EXPECT_THAT(ScreenOf(Client).GetTexts(), ElementsAre("JOINING SERVER", "MAP", "WAITING FOR SERVER"));
    Server.bFrozen = false;
    ASSERT_TRUE(RunUntilShown("ARENA"));
    Match.Session.Run(1);
    EXPECT_TRUE(ScreenOf(Client).Shows("ARENA"));
    Match.Session.Run(0.2);
    EXPECT_FALSE(ScreenOf(Client).Shows("ARENA"));

    // The pending name is shown, in capitals, until the server's own name replaces it.
    VornLoadingScreen::SetPendingMapName("guess");
    Server.GetEngine().ServerTravel("/Game/Maps/VornBase?VornMap=yard");
    ASSERT_TRUE(RunUntilShown("GUESS"));
    EXPECT_FALSE(IsMapBuilt(Client));
    ASSERT_TRUE(RunUntilShown("YARD"));

    Server.GetEngine().ServerTravel("/Game/Maps/VornBase?VornMap=arena");
    EXPECT_TRUE(RunUntilShown("JOINING SERVER"));
}

TEST(LoadingScreen, ItGivesUpOnAMapThatNeverComes)
{
    FTestMatch Match;
    const FTestMachine& Player = Match.Session.StartLocal();
    const UWorld Empty(NM_Client, nullptr);
    const auto Screen = SNew<SVornLoadingScreen>({&Empty});
    Player.GetEngine().GetLocalPlayer()->Viewport.AddViewportWidgetContent(Screen);

    // At 25.225 s the screen is partly faded, and 0.3 s later it has left the viewport by itself.
    Match.Session.Run(25.225);
    EXPECT_NEAR(Screen->RenderOpacity.Get(), 0.875, 0.04);
    Match.Session.Run(0.3);
    EXPECT_EQ(Screen->GetViewport(), nullptr);
}

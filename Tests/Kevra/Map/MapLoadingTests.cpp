/*
 * Builds small maps on disk in a sandbox, loads them into a bare UWorld and checks the result:
 * surfaces, visibility, collision, navigation, pickups and log lines. The fixture's Folder
 * collects boxes, brushes, points and script entries; Load writes them under Name and hands over
 * to LoadAsItIs, which spawns the actors and ticks the world. A test that edits the written files
 * itself calls Folder.Write first and LoadAsItIs afterwards, so that its edits stay. Log lines are
 * matched word for word, many of them in Dutch, and the log runs on through the loads of one test.
 */
#include "Combat/VornPickup.h"
#include "Engine/Audio/SoundCue.h"
#include "Engine/Audio/SoundScene.h"
#include "Engine/Core/CommandLine.h"
#include "Engine/Core/Files.h"
#include "Engine/Core/Random.h"
#include "Engine/Framework/NavigationSystem.h"
#include "Game/VornGameState.h"
#include "Map/VornBrush.h"
#include "Map/VornMap.h"
#include "Map/VornMapRules.h"
#include "Support/Engine/Sandbox.h"
#include "Support/Game/MapFolder.h"

#include <filesystem>
#include <gmock/gmock.h>

using testing::HasSubstr;

namespace
{
// A floor 200 square and 20 thick, centred on X, with its upper face at TopZ. Slab(1000) spans X
// 900 to 1100 and Z -20 to 0, so slabs 1000 apart leave a gap of 800 and a probe at one cannot hit
// its neighbour.
FBox Slab(double X, double TopZ = 0)
{
    return {{X - 100, -100, TopZ - 20}, {X + 100, 100, TopZ}};
}

// The map and its rules in a world without players. Assets are cached by path, so each test's map has its own name.
struct MapLoading : testing::Test
{
    MapLoading()
    {
        // Added before anything a test adds, so this box is mesh section 0 where a test asks for a
        // section by its index.
        Folder.AddBox("Grass_01__walk", Slab(0));
        // The link needs its parent folder to exist. It lets sandboxed maps find the real sounds.
        Files::MakeDirectories(Sandbox.GetPath() + "/Content");
        std::filesystem::create_directory_symlink(RealContent + "/Audio", Sandbox.GetPath() + "/Content/Audio");
        Sandbox.UseAsProject();
    }

    void Write(const std::string& File, std::string_view Text) const
    {
        Sandbox.WriteFile("Content/Maps/" + Name + "/" + File, Text);
    }

    // Writes Folder's files anew before loading, so it suits tests that change Folder or add files
    // of their own beside it.
    AVornMap& Load(ENetMode NetMode = NM_Standalone)
    {
        Folder.Write(Sandbox, Name);
        return LoadAsItIs(NetMode);
    }

    // Loads what is on disk under Name. The returned map belongs to World and dies with it at the
    // next load, so take no reference across two loads.
    AVornMap& LoadAsItIs(ENetMode NetMode)
    {
        World = std::make_unique<UWorld>(NetMode);
        AVornMap* Map = World->SpawnActor<AVornMap>();
        World->SpawnActor<AVornMapRules>();
        World->BeginPlay();
        World->Tick(0.01f);
        // The map learns its name only here, after BeginPlay and a first tick, so it has to cope
        // with a game state that arrives late. The two ticks that follow give it time to load.
        World->SpawnActor<AVornGameState>()->MapName = Name;
        World->Tick(0.01f);
        World->Tick(0.01f);
        return *Map;
    }

    // Traces straight down at Y 0 from Z 100 to -100, so it sees nothing higher or lower than
    // that.
    bool Blocks(double X, ECollisionChannel Channel) const
    {
        return World->LineTraceTestByChannel({X, 0, 100}, {X, 0, -100}, Channel);
    }

    // Must be read before the constructor's body calls UseAsProject, because Paths::ContentDir()
    // leads into the sandbox from then on. Tests copy real meshes from here.
    const std::string RealContent = Paths::ContentDir();
    std::string Name = Str::ToLower(testing::UnitTest::GetInstance()->current_test_info()->name());
    FSandbox Sandbox;
    FMapFolder Folder;
    std::unique_ptr<UWorld> World;
};
} // namespace

TEST_F(MapLoading, SurfacesComeFromTheSectionOrElseFromTheMaterial)
{
    Folder.AddBox("stone", Slab(1000));
    Folder.AddBrush("", {2000, 0, 0}, Slab(0));
    // The key differs in case from the section "Grass_01__walk" and must still match it. "stone"
    // is not listed and falls back to the default.
    Write("surfaces.json", R"({"default": "Gravel", "surfaces": {"grass_01__WALK": "Grass"}})");
    const AVornMap& Map = Load(NM_DedicatedServer);
    EXPECT_EQ(Map.TraceSurface({0, 0, 100}, nullptr), "Grass");
    // From 160 above the ground the trace no longer reaches it and the default is the answer,
    // whereas from 100 it still finds the grass.
    EXPECT_EQ(Map.TraceSurface({0, 0, 160}, nullptr), "Gravel");
    EXPECT_EQ(Map.TraceSurface({1000, 0, 100}, nullptr), "Gravel");
    EXPECT_EQ(Map.TraceSurface({2000, 0, 100}, nullptr), "Concrete");

    // A brush takes its surface from its material instead: Concrete at first, then Wood once the
    // material's path speaks of planks.
    UMaterial Planks;
    Planks.SetPathName("/Game/MI_Old_Planks.MI_Old_Planks");
    World->FindActor<AVornBrush>()->Mesh->SetMaterial(0, &Planks);
    EXPECT_EQ(Map.TraceSurface({2000, 0, 100}, nullptr), "Wood");
}

TEST_F(MapLoading, FiresBurnWhereSomeoneCanHearThem)
{
    // Two of the three entries are malformed, a location with two numbers and a bare 5. They must
    // be skipped without costing the good one, hence one fire on the client.
    Write("ambience.json", R"({"fires": [{"loc": [1, 2]}, 5, {"loc": [100, 200, 300]}]})");
    Load(NM_DedicatedServer);
    EXPECT_TRUE(World->GetSubsystem<USoundScene>().GetSounds().empty());

    Load(NM_Client);
    int32 Fires = 0;
    for (const auto& Sound : World->GetSubsystem<USoundScene>().GetSounds())
        Fires += Str::Contains(Sound->Cue.GetName(), "Amb_Fire");
    EXPECT_EQ(Fires, 1);
}

TEST_F(MapLoading, TheArtLevelReplacesWhatItHidesAndTheDressingIsSolid)
{
    Folder.AddBrush("", {1000, 0, 0}, Slab(0));
    Folder.AddBrush("door", {2000, 0, 0}, Slab(0));
    // The star hides the brush without a name but not the one called "door", which is why the last
    // value below stays true.
    Write("visual.json", R"({"artLevel": true, "hideSections": ["grass_01__walk"], "hideBrushes": ["*"]})");
    const auto GetShown = [&](const AVornMap& Map) {
        const std::vector<AVornBrush*> Brushes = World->GetActors<AVornBrush>();
        return std::vector{Map.GetWorldMesh().IsMeshSectionVisible(0), Brushes[0]->Mesh->IsVisible(),
                           Brushes[1]->Mesh->IsVisible()};
    };
    // With no art file on disk nothing may be hidden, or the map would be left with holes. The log
    // has to say so.
    EXPECT_EQ(GetShown(Load()), (std::vector{true, true, true}));
    EXPECT_THAT(Sandbox.GetLog(), HasSubstr("_Art ontbreekt: BSP blijft zichtbaar"));

    const std::string AnyMesh = RealContent + "/Armory/Throwables/Sentry/SM_Sentry_Base.glb";
    for (const char* Level : {"_Art.glb", "_Dressing.glb"})
        std::filesystem::copy_file(AnyMesh, Printf("%s/Maps/%s/%s%s", Paths::ContentDir(), Name, Name, Level));
    EXPECT_EQ(GetShown(Load()), (std::vector{false, false, true}));
    // Hiding a thing must not open the way through it: both the ground and the nameless brush are
    // out of sight here, yet players are stopped at both places.
    EXPECT_TRUE(Blocks(50, ECC_Pawn) && Blocks(1000, ECC_Pawn));
    CommandLine::Set({"-VornShowBSP"});
    EXPECT_EQ(GetShown(Load()), (std::vector{true, true, true}));

    // Drops the old world first; LoadAsItIs alone would build the new one before it destroys the
    // old.
    World.reset();
    Load(NM_DedicatedServer).GetWorldMesh().SetCollisionEnabled(false);
    // The world mesh no longer collides and the nearest brush begins at X 900, outside the sphere
    // of 200, so whatever blocks comes from the copied meshes.
    EXPECT_TRUE(World->OverlapBlockingTestByChannel({}, ECC_Pawn, FCollisionShape::MakeSphere(200)));
}

TEST_F(MapLoading, TheDressingLoadsAfterTheMapsWeather)
{
    Folder.AddBrush("", {1000, 0, 0}, Slab(0));
    Folder.Write(Sandbox, Name);
    std::filesystem::copy_file(RealContent + "/Armory/Throwables/Sentry/SM_Sentry_Base.glb",
                               Printf("%s/Maps/%s/%s_Dressing.glb", Paths::ContentDir(), Name, Name));
    LoadAsItIs(NM_DedicatedServer);
    const std::string Log = Sandbox.GetLog();
    const size_t Weather = Log.find("[atmosfeer] weertypes"), Dressing = Log.find("Aankleding "),
                 Loaded = Log.find("Map " + Name + " geladen");
    // find answers npos, the largest size_t, for a missing text. Without this check a missing
    // dressing line would pass the first comparison; a missing weather line fails it.
    ASSERT_NE(Dressing, std::string::npos) << Log;
    EXPECT_LT(Weather, Dressing) << Log;
    EXPECT_LT(Dressing, Loaded) << Log;
}

TEST_F(MapLoading, ClipStopsPlayersAndOnlySomeOfItShots)
{
    // A plain hull stops players but lets shots through. Either "shots" or "noFall" makes it stop
    // both, as the table below expects.
    Folder.AddTo("collision.json", "hulls", FJson::Object({{"p", FMapFolder::Corners(Slab(1000))}}));
    Folder.AddTo("collision.json", "hulls", FJson::Object({{"p", FMapFolder::Corners(Slab(2000))}, {"shots", true}}));
    Folder.AddTo("collision.json", "hulls", FJson::Object({{"p", FMapFolder::Corners(Slab(3000))}, {"noFall", true}}));
    Folder.AddTo("collision.json", "tris", FJson::Parse(R"({"v": [1500,-90,0, 1500,90,0, 1700,0,0]})"));
    // Matches part of a section's name whatever its case, so "hedge and more" loses its collision.
    // It stays visible, which the last check confirms.
    Folder.AddTo("collision.json", "nonSolidSections", "Hedge");
    Folder.AddBox("hedge and more", Slab(5000));
    const AVornMap& Map = Load(NM_Client);

    const struct
    {
        double X;
        bool bPlayers, bShots;
    } Cases[] = {{0, true, true},    {1000, true, false}, {2000, true, true},
                 {3000, true, true}, {4000, true, true},  {5000, false, false}};
    for (const auto& Case : Cases)
    {
        EXPECT_EQ(Blocks(Case.X, ECC_Pawn), Case.bPlayers) << Case.X;
        EXPECT_EQ(Blocks(Case.X, ECC_Visibility), Case.bShots) << Case.X;
    }
    EXPECT_TRUE(Map.GetWorldMesh().IsMeshSectionVisible(1));
}

TEST_F(MapLoading, TheKillHeightLiesBelowAllButTheSky)
{
    Folder.AddBox("sky_dome", Slab(0, -9000));
    // The cellar's underside lies at -4480 - 20 = -4500. Once a collision.json exists, even an
    // empty one, the kill height is 1000 below that, at -5500. Counting the sky's underside at
    // -9020 would put it far lower.
    Folder.AddBox("cellar", Slab(0, -4480));
    Load();
    EXPECT_EQ(AVornMapRules::GetKillZ(World.get()), -5000);
    EXPECT_THAT(Sandbox.GetLog(), HasSubstr("geen collision.json"));

    Write("collision.json", "{}");
    Load();
    EXPECT_NEAR(AVornMapRules::GetKillZ(World.get()), -5500, 0.1);
}

TEST_F(MapLoading, BotsGetNoNavMeshOnTheFarReachesOfTheSkyBox)
{
    Folder.AddBox("sky", {{-150000, -150000, -50}, {150000, 150000, 20000}});
    Load(NM_DedicatedServer);
    UNavigationSystem& Navigation = World->GetSubsystem<UNavigationSystem>();
    EXPECT_TRUE(Navigation.ProjectPoint({}, FVector(30)));
    // The underside of the sky lies at Z -50, well within the 200 searched here, so a mesh built
    // on it would be found.
    EXPECT_FALSE(Navigation.ProjectPoint({10000, 0, 0}, FVector(200)));
}

TEST_F(MapLoading, AMapWithNothingToWalkOnSaysOnceThatBotsCannotMoveOnIt)
{
    // A folder of its own, because the fixture's already holds a floor. The single upright quad
    // offers no ground.
    FMapFolder Wall;
    Wall.AddQuad("brick", {0, -200, 0}, {0, 200, 0}, {0, 200, 300}, {0, -200, 300});
    Wall.Write(Sandbox, Name);
    LoadAsItIs(NM_DedicatedServer);
    UNavigationSystem& Navigation = World->GetSubsystem<UNavigationSystem>();
    EXPECT_FALSE(Navigation.ProjectPoint({}, FVector(300)));
    // Changing the limit and asking again must not repeat the complaint.
    Navigation.SetLimit({{-1000, -1000, -1000}, {1000, 1000, 1000}});
    EXPECT_FALSE(Navigation.ProjectPoint({}, FVector(300)));
    const std::vector<std::string> Lines = Str::SplitLines(Sandbox.GetLog());
    EXPECT_EQ(std::ranges::count_if(Lines,
                                    [](const std::string& Line) {
                                        return Str::Contains(Line, "[nav] ") &&
                                               Str::Contains(Line, "bots can't move on it");
                                    }),
              1)
        << Sandbox.GetLog();

    // A new name, since the mesh cached under the old path has no floor.
    Name += "_floor";
    Load(NM_DedicatedServer);
    EXPECT_TRUE(World->GetSubsystem<UNavigationSystem>().ProjectPoint({}, FVector(30)));
    // Splitting at one occurrence gives two parts: the complaint of the first load is still the
    // only one.
    EXPECT_EQ(Str::Split(Sandbox.GetLog(), "bots can't move on it", false).size(), 2);
}

TEST_F(MapLoading, TheServerPlacesEachPickupOnce)
{
    // The count is text in the map file and must arrive as the number 3. "Nades" and the script's
    // "nades" are to match in spite of their case.
    Folder.AddPoint("weapon_frag_grenade_german_mp", {0, 0, 0}, "Nades").Set("count", "3");
    Folder.AddPoint("weapon_potato", {100, 0, 0});
    Folder.AddPoint("weapon_potato", {200, 0, 0}, "unlisted");
    Folder.AddPoint("weapon_teapot", {300, 0, 0});
    Folder.AddTo("script.json", "pickups", FJson::Parse(R"({"targetname": "nades", "respawn": 30})"));
    const auto GetRespawnTimes = [&] {
        std::vector<float> Times;
        for (const AVornPickup* Pickup : World->GetActors<AVornPickup>())
            Times.push_back(Pickup->RespawnSeconds);
        return Times;
    };
    Load(NM_DedicatedServer);
    // Four points give two pickups: the grenades with the listed 30 seconds and one that keeps -1.
    // This has to be an ASSERT because the next line dereferences the first pickup.
    ASSERT_EQ(GetRespawnTimes(), (std::vector<float>{30, -1}));
    EXPECT_EQ(World->FindActor<AVornPickup>()->Count, 3);
    Load(NM_Client);
    EXPECT_TRUE(GetRespawnTimes().empty());

    Name += "2";
    // An entry without a targetname adds no pickup, but changes the second one's time from -1 to
    // 1.
    Folder.AddTo("script.json", "pickups", FJson::Object());
    Load(NM_DedicatedServer);
    EXPECT_EQ(GetRespawnTimes(), (std::vector<float>{30, 1}));
}

TEST_F(MapLoading, ABrushCannotNameAMeshOutsideItsMap)
{
    // Puts a readable world.obj at the forbidden place. If the brush did load it, its floor would
    // block at X 1000, so the test cannot pass merely because the file is absent.
    Folder.Write(Sandbox, "other");
    Folder.AddBrush("", {1000, 0, 0}, Slab(0)).Set("meshFile", "../other/world");
    Load();
    EXPECT_FALSE(Blocks(1000, ECC_Pawn));
    EXPECT_THAT(Sandbox.GetLog(), HasSubstr("other/world.obj niet lezen"));
}

TEST_F(MapLoading, ABrokenCollisionFileIsNotTakenForAMissingOne)
{
    Folder.Write(Sandbox, Name);
    Write("collision.json", R"({"hulls": [})");
    LoadAsItIs(NM_Standalone);
    EXPECT_THAT(Sandbox.GetLog(),
                HasSubstr(": collision.json kan niet gelezen worden (line 1, column 12: unexpected '}')"));

    Name += "_folder";
    Folder.Write(Sandbox, Name);
    // A folder where a file is expected, and with a capital: it must be found, and reported as
    // unreadable rather than as missing.
    std::filesystem::create_directories(Paths::ContentDir() + "/Maps/" + Name + "/Collision.json");
    LoadAsItIs(NM_Standalone);
    EXPECT_THAT(Sandbox.GetLog(), HasSubstr(": collision.json kan niet gelezen worden (Is a directory)"));
    EXPECT_THAT(Sandbox.GetLog(), testing::Not(HasSubstr("geen collision.json")));
}

TEST_F(MapLoading, FacesWithACornerOutsideTheWorldAreLeftOutWithALine)
{
    Folder.Write(Sandbox, Name);
    // This text hides the fixture's World for the rest of the test; Blocks and LoadAsItIs still
    // use the member.
    const std::string World = *Files::LoadText(Paths::ContentDir() + "/Maps/" + Name + "/world.obj");
    // OBJ counts vertices from 1, so the count is also the index of the last one. If it were 8,
    // the added corners would be 9 (nan), 10 (infinite) and 11 (too far out), and 12 would not
    // exist: one bad face for each.
    const int32 Last = Num(Str::Split(World, "\nv ")) - 1;
    Write("world.obj", World + "v nan 0 0\nv 0 -inf 0\nv 2e5 0 0\n" +
                           Printf("f %d 1 2\nf 1 %d 2\nf 1 2 %d\nf 1 2 %d\n", Last + 1, Last + 2, Last + 3, Last + 4));
    LoadAsItIs(NM_Standalone);
    EXPECT_TRUE(Blocks(0, ECC_Pawn));
    EXPECT_THAT(Sandbox.GetLog(),
                HasSubstr(Printf("Map %s: world.obj: 4 vlakken overgeslagen, want een hoek bestaat niet", Name)));
}

TEST_F(MapLoading, NoDamageToItsFilesKeepsAMapFromLoading)
{
    // Movers, triggers, a teleporter, a ladder, a triangle and a mantle, so that the damage below
    // has numbers to hit in many kinds of entry.
    Folder.AddBrush("lift", {300, 0, 0}, Slab(0));
    Folder.AddVolume("trigger_use", Slab(300, 100), "call");
    Folder.AddPoint("mp_dm_spawn", {});
    Folder.AddTo(
        "script.json", "activated",
        FJson::Parse(
            R"({"target": "lift", "trigger": "call", "steps": [{"move": [0, 0, 200], "time": 2}, {"move": [0, 0, -200], "time": 2}]})"));
    Folder.AddTo("script.json", "loops",
                 FJson::Parse(R"({"target": "lift", "steps": [{"rotate": [0, 90, 0], "time": 2}]})"));
    Folder.AddTo("script.json", "radiusTeleporters",
                 FJson::Parse(R"({"start": [0, 0, 0], "end": [100, 0, 0], "radius": 20, "height": 40})"));
    Folder.AddTo(
        "collision.json", "hulls",
        FJson::Parse(
            R"({"p": [0,0,0, 9,0,0, 0,9,0, 0,0,200], "ladder": true, "planes": [[1,0,0,9], [-1,0,0,0], [0,1,0,9], [0,0,1,200]]})"));
    Folder.AddTo("collision.json", "tris", FJson::Parse(R"({"v": [0,0,0, 90,0,200, 0,90,0]})"));
    Folder.AddTo("collision.json", "mantle", FJson::Parse(R"({"p": [0,0,0, 9,9,50]})"));

    constexpr const char* Nonsense[] = {"0", "-1", "2999999", "-2999999", "1e-300", "1e300", "null", "[]", "\"nan\""};
    // The fixed seed makes each run do the same damage, so a failing round can be repeated.
    FRandomStream Random(1);
    for (int32 Round = 0; Round < 40; ++Round)
    {
        Name = Printf("damaged%d", Round);
        Folder.Write(Sandbox, Name);
        const std::string Path = Paths::ContentDir() + "/Maps/" + Name;
        for (const std::string& File : Files::ListFiles(Path))
        {
            std::string Text = *Files::LoadText(Path + "/" + File);
            for (int32 Change = 0; Change < 3; ++Change)
            {
                // Takes the first digit at or after a random spot, then widens to the whole number
                // around it: from the 5 in "-12.5," it replaces "-12.5". If the number starts the
                // text, npos + 1 wraps to 0, and if it ends it, replace stops at the end.
                const size_t Digit = Text.find_first_of("0123456789", Random.RandRange(0, Num(Text) - 1));
                if (Digit == Text.npos)
                    continue;
                const size_t Start = Text.find_last_not_of("-.0123456789", Digit) + 1;
                Text.replace(Start, Text.find_first_not_of("-.0123456789", Digit) - Start,
                             Nonsense[Random.RandRange(0, Num(Nonsense) - 1)]);
            }
            // Rounds 7, 15, 23, 31 and 39 also cut each file off at a random length.
            Write(File, Round % 8 == 7 ? Text.substr(0, Random.RandRange(0, Num(Text))) : Text);
        }
        EXPECT_TRUE(LoadAsItIs(NM_ListenServer).GetData());
        EXPECT_LE(AVornMapRules::GetKillZ(World.get()), -5000);
    }
}

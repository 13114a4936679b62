/*
 * Feeds small hand-written map files to the readers of meshes, colours, entities, scripts and
 * collision, and checks what they convert, keep or leave out. The plain tests pass strings or
 * parsed JSON straight to a reader. Those on the MapData fixture write map folders into a sandbox
 * that serves as the project and go through GetMapData or ListInstalledMaps, so finding the files
 * and logging the reasons are tested along with the reading.
 */
#include "Map/VornMapCollision.h"
#include "Map/VornMapData.h"
#include "Map/VornMapMechanisms.h"
#include "Map/VornMapValues.h"
#include "Map/VornObjFile.h"
#include "Support/Engine/Sandbox.h"

#include <filesystem>
#include <functional>
#include <gmock/gmock.h>
#include <sys/stat.h>

using testing::HasSubstr;

using namespace VornMapData;

namespace
{
struct MapData : testing::Test
{
    MapData() { Sandbox.UseAsProject(); }

    // Entities is the inside of the JSON list, without its brackets. Each call writes its files
    // under a new name, map1, map2 and so on, before asking for them, so no call gets the data of
    // an earlier one.
    const FVornMapData& Load(const std::string& Entities, const std::string& Script = "")
    {
        const std::string Name = Printf("map%d", ++Count);
        Sandbox.WriteFile("Content/Maps/" + Name + "/entities.json", R"({"entities": [)" + Entities + "]}");
        Sandbox.WriteFile("Content/Maps/" + Name + "/script.json", Script);
        return GetMapData(Name);
    }

    FSandbox Sandbox;
    int32 Count = 0;
};
} // namespace

TEST(ObjFile, EachUsemtlOpensASectionOfFirstTrianglesInWorldUnits)
{
    // The first face comes before any named usemtl and is dropped, and a bare usemtl opens
    // nothing. "v 0 0" is too short and takes no number, so vertex 3 is the 7 8 9 that comes after
    // the faces. The four-cornered face names 3, 2, 1 and a missing 4, which leaves one triangle.
    const std::vector<FVornObjSection> Sections =
        VornObj::ParseSections("# v 9 9 9\nv 1 2 3 1\r\n\tV  +4 x 6e0\rv 0 0\nvn 0 1 0\n"
                               "f 1 2 3\nusemtl\nUSEMTL brick old\nf 3/1/1 2//2 1 4\nf 1 2\n"
                               "usemtl brick\nv 7 8 9");
    ASSERT_EQ(Num(Sections), 2);
    EXPECT_EQ(Sections[0].Name, "brick");
    // Coordinates are scaled by 100 and the second and third swapped: 7 8 9 becomes 700, 900, 800.
    // The x in vertex 2 reads as 0.
    EXPECT_EQ(Sections[0].Corners, (std::vector<FVector3f>{{700, 900, 800}, {400, 600, 0}, {100, 300, 200}}));
    EXPECT_TRUE(Sections[1].Corners.empty());
}

TEST(ObjFile, AFaceWithACornerThatIsNoPointIsLeftOut)
{
    const std::string Vertices =
        "v 0 0 0\nv 1 0 0\nv nan 0 0\nv 0 -inf 0\nv 1e999 0 0\nv 0 0 1e30\nv 0 0 1\nusemtl a\n";
    // Vertices 3 to 6 hold no usable point but keep their numbers, so 7 is still the last one and
    // 8 does not exist. Each round adds one face with a bad corner and one good face, and only the
    // good one's 3 corners may remain.
    for (const char* Corner : {"0", "-1", "8", "x", "99999999999999", "-99999999999999", "3", "4", "5", "6"})
        EXPECT_EQ(Num(VornObj::ParseSections(Vertices + "f 1 2 " + Corner + "\nf 1 2 7")[0].Corners), 3) << Corner;
}

TEST(ObjFile, AFaceOfMoreCornersIsAFanOfTrianglesRoundItsFirst)
{
    const std::string Vertices = "v 0 0 0\nv 1 0 0\nv 1 1 0\nv 0 1 0\nv -1 1 0\nusemtl a\n";
    const std::vector<FVector3f> Quad = VornObj::ParseSections(Vertices + "f 1 2 3 4\n")[0].Corners;
    EXPECT_EQ(Quad,
              (std::vector<FVector3f>{{0, 0, 0}, {100, 0, 0}, {100, 0, 100}, {0, 0, 0}, {100, 0, 100}, {0, 0, 100}}));

    // A fan over n corners gives n - 2 triangles, and each is judged on its own. In 1 2 3 9 4
    // there is no vertex 9, so 1 2 3 stays while 1 3 9 and 1 9 4 go. Blanks at the end of a line
    // are no corner.
    const struct
    {
        const char* Face;
        int32 Triangles;
    } Cases[] = {{"f 1/1/1 2/2/2 3/3/3 4/4/4 5/5/5", 3}, {"f 1 2 3 9 4", 1}, {"f 1 2 3 4 \t", 2}, {"f 1 2 3 x", 1}};
    for (const auto& Case : Cases)
        EXPECT_EQ(Num(VornObj::ParseSections(Vertices + Case.Face)[0].Corners), 3 * Case.Triangles) << Case.Face;
}

TEST(ObjFile, TheLastColourOfAMaterialCounts)
{
    const FVornObjColors Colors =
        VornObj::ParseColors("newmtl Brick\nKd 1 0 0\nnewmtl moss\nKd 0 1\nKd nan 0 0\nnewmtl BRICK\nkd 0 0 1");
    // Names are kept in lower case, so BRICK overwrites Brick. Neither of moss's colours has three
    // usable numbers, so it gets no entry at all.
    EXPECT_EQ(Num(Colors), 1);
    EXPECT_EQ(Colors.at("brick"), FLinearColor(0, 0, 1));
}

TEST(MapValues, MapUnitsAreInchesWithYMirrored)
{
    EXPECT_TRUE(ReadPosition(FJson::Parse(R"([100, "200", 10, 4])"))->Equals({254, -508, 25.4}));
    EXPECT_EQ(ReadAngles(FJson::Parse("[10, 90, 5]")), FRotator(-10, -90, 5));
    // Mirroring turns the Y range 0 to 20 into -50.8 to 0, so the corners have to be sorted again
    // or Min would lie above Max.
    const FBox Box = *ReadBox(FJson::Parse("[0, 0, 0]"), FJson::Parse("[10, 20, 30]"));
    EXPECT_TRUE(Box.Min.Equals({0, -50.8, 0}) && Box.Max.Equals({25.4, 0, 76.2}));
    for (const char* Bad : {"[1, 2, 1e300]", "7", "{}"})
        EXPECT_FALSE(ReadPosition(FJson::Parse(Bad))) << Bad;
    for (const char* Bad : {"[1, 2, 1e300]", "7"})
        EXPECT_FALSE(ReadAngles(FJson::Parse(Bad))) << Bad;
    // What is no number reads as 0, in a position and in angles alike; a point, such as a box's corner, is then
    // missing.
    for (const char* NotANumber : {"[10, 20, null]", R"([10, 20, "high"])", "[10, 20, [3]]"})
    {
        EXPECT_TRUE(ReadPosition(FJson::Parse(NotANumber))->Equals({25.4, -50.8, 0})) << NotANumber;
        EXPECT_EQ(ReadAngles(FJson::Parse(NotANumber)), FRotator(-10, -20, 0)) << NotANumber;
        EXPECT_FALSE(ReadPoint(FJson::Parse(NotANumber))) << NotANumber;
    }
    EXPECT_EQ(ReadAngles(FJson::Parse(R"([null, "90", 5])")), FRotator(0, -90, 5));
    // A position too short is the origin and angles too short no rotation; a point, such as a killzone's or a box's
    // corner, is then missing.
    for (const char* Short : {"[1, 2]", "[]"})
    {
        EXPECT_EQ(ReadPosition(FJson::Parse(Short)), FVector::ZeroVector) << Short;
        EXPECT_EQ(ReadAngles(FJson::Parse(Short)), FRotator()) << Short;
        EXPECT_FALSE(ReadPoint(FJson::Parse(Short))) << Short;
    }
    EXPECT_FALSE(ReadBox(FJson::Parse("[0, 0]"), FJson::Parse("[10, 20, 30]")));
    for (const char* Sixteen : {"16", "16.7", R"("16")", R"("16 slow")"})
        EXPECT_EQ(ReadInteger(FJson::Parse(Sixteen)), 16) << Sixteen;
}

TEST_F(MapData, SpawnsAreTheTeamSpawnsOrElseTheOthers)
{
    const std::string Unusable = R"(7, {"classname": "mp_tdm_spawn"}, {"classname": "mp_tdm_spawn", "origin": "1 2"},)";
    const std::string Free = R"({"classname": "mp_dm_spawn", "origin": [10, 0, 0]})";
    const std::vector<FTransform>& Spawns =
        Load(Unusable + Free +
             R"(, {"ClassName": "MP_TDM_SPAWN", "origin": [0, 0, 64], "angles": [30, 90, 10]},
                  {"classname": "mp_tdm_spawn", "origin": [1, 2]})")
            .Spawns;
    // There are usable team spawns, so the free one is left out. The heights are 64 * 2.54 + 100 =
    // 262.56 and 0 + 100, and of the angles just the yaw is kept. A list of two numbers reads as
    // the map's origin, whereas the text "1 2" makes a spawn unusable.
    ASSERT_EQ(Num(Spawns), 2);
    EXPECT_TRUE(Spawns[0].Location.Equals({0, 0, 262.56}));
    EXPECT_TRUE(Spawns[0].Rotator().Equals({0, -90, 0}));
    EXPECT_TRUE(Spawns[1].Location.Equals({0, 0, 100}));
    EXPECT_TRUE(Load(Unusable + Free).Spawns.at(0).Location.Equals({25.4, 0, 100}));
}

TEST_F(MapData, AFolderIsFoundInAnyCaseAndNoNameLeadsOutOfIt)
{
    const char* Entities = R"({"entities": [{"classname": "mp_dm_spawn", "origin": [0, 0, 0]}]})";
    // Asked for before its files exist: this empty answer may not be remembered, or the same map
    // would not be found below.
    EXPECT_TRUE(GetMapData("beta").Spawns.empty());
    for (const char* File :
         {"Content/Maps/Beta/Entities.JSON", "Content/Secret/entities.json", "Content/entities.json"})
        Sandbox.WriteFile(File, Entities);

    EXPECT_EQ(Num(GetMapData("BETA").Spawns), 1);
    EXPECT_EQ(&GetMapData("Beta"), &GetMapData("beta"));
    // All three names lead to an entities.json written above, so an empty result means the name
    // was refused and not that there was nothing to find.
    for (const std::string& Name : {std::string("../Secret"), std::string(".."), Sandbox.GetPath() + "/Content"})
    {
        EXPECT_TRUE(GetMapData(Name).Spawns.empty()) << Name;
        EXPECT_FALSE(GetMapData("beta").FindFile("../" + Name + "/entities.json")) << Name;
    }
}

TEST_F(MapData, AFileThatIsThereButBrokenIsNamedWithTheReason)
{
    Sandbox.WriteFile("Content/Maps/broken/entities.json", R"({"entities": [)");
    Sandbox.WriteFile("Content/Maps/broken/script.json", "[1]");
    EXPECT_TRUE(GetMapData("broken").Entities.empty());
    EXPECT_THAT(
        Sandbox.GetLog(),
        HasSubstr("Map broken: entities.json kan niet gelezen worden: line 1, column 15: unexpected end of input"));
    EXPECT_THAT(Sandbox.GetLog(), HasSubstr("Map broken: script.json kan niet gelezen worden: geen JSON-object"));

    // The first 1e400 stands in quotes and is only text to the JSON parser; the bare one
    // overflows, and column 44 is its last character.
    Sandbox.WriteFile("Content/Maps/huge/entities.json", R"({"entities": [{"origin": "0 0 1e400"}, 1e400]})");
    EXPECT_TRUE(GetMapData("huge").Entities.empty());
    EXPECT_THAT(Sandbox.GetLog(),
                HasSubstr("Map huge: entities.json kan niet gelezen worden: line 1, column 44: number "
                          "overflow parsing '1e400'"));
}

TEST_F(MapData, AMapWithNothingToStandOnIsNotInstalledAndTheLogSaysWhyOnce)
{
    const std::string Corners = "v 0 0 0\nv 1 0 0\nv 0 0 1\n";
    const struct
    {
        const char* Name;
        std::string World;
        const char* Collision;
        const char* Why;
        // Maps come from machines whose file names ignore case.
        const char* WorldFile = "world.obj";
    } Maps[] = {
        {"ground", Corners + "usemtl hedge\nf 1 2 3\nusemtl grass\nf 1 2 3\n", R"({"nonSolidSections": ["Hedge"]})",
         nullptr},
        {"outside", Corners + "g level\nf 1 2 3\nf 3 2 1\nusemtl stone\n", "",
         "2 vlakken staan voor de eerste \"usemtl\", en die worden overgeslagen"},
        {"hedges", Corners + "usemtl hedge\nf 1 2 3\n", R"({"nonSolidSections": ["Hedge"]})", "geen vast vlak"},
        {"flat", Corners + "usemtl stone\nf 1 1 2\nf 3 2 3\n", "", "geen vast vlak om op te staan"},
        {"nowhere", "v nan 0 0\nv 0 inf 0\nv 0 0 1e99\n" + Corners + "usemtl stone\nf 1 5 6\nf 4 2 6\nf 4 5 3\n", "",
         "3 vlakken hebben een hoek die niet bestaat of niet binnen 100 km ligt"},
        {"Upper", Corners + "usemtl grass\nf 1 2 3\n", "", nullptr, "World.OBJ"},
        {"shouting", Corners + "f 1 2 3\nusemtl stone\n", "", "1 vlakken staan voor de eerste \"usemtl\"", "WORLD.OBJ"},
    };
    // In nowhere the bad vertices take numbers 1 to 3 and Corners become 4 to 6, so each of its
    // three faces has one bad corner. The faces of flat repeat a corner and so have no area.
    for (const auto& Map : Maps)
    {
        Sandbox.WriteFile(Printf("Content/Maps/%s/%s", Map.Name, Map.WorldFile), Map.World);
        Sandbox.WriteFile(Printf("Content/Maps/%s/collision.json", Map.Name), Map.Collision);
    }
    // The second call has to give the same list without logging the reasons again. ElementsAre
    // also checks the order: by byte value Upper would come before ground.
    for (int32 Call = 0; Call < 2; ++Call)
        EXPECT_THAT(ListInstalledMaps(), testing::ElementsAre("ground", "Upper"));
    EXPECT_THAT(GetMapData("upper").FindFile("world.obj").value_or(""), testing::EndsWith("/Upper/World.OBJ"));
    for (const auto& Map : Maps)
    {
        if (!Map.Why)
            continue;
        EXPECT_FALSE(FindInstalledMap(Map.Name));
        const std::string Line = Printf("Map %s overgeslagen: world.obj heeft ", Map.Name);
        const std::string& Log = Sandbox.GetLog();
        // Cuts out the map's own line, so the reason cannot be matched in the line of another map.
        const size_t Start = Log.find(Line);
        ASSERT_NE(Start, Log.npos) << Map.Name;
        EXPECT_THAT(Log.substr(Start, Log.find('\n', Start) - Start), HasSubstr(Map.Why));
        EXPECT_EQ(Log.find(Line, Start + 1), Log.npos) << Map.Name;
    }
}

TEST_F(MapData, AWorldThatIsNoFileLeavesItsMapOutWithTheReason)
{
    const std::string Root = Sandbox.GetPath() + "/Content/Maps/";
    const struct
    {
        const char* Name;
        std::function<void(const std::string& Path)> Make;
        const char* Why;
    } Maps[] = {
        {"folder", [](const std::string& Path) { std::filesystem::create_directories(Path); }, "Is a directory"},
        {"dangling", [](const std::string& Path) { std::filesystem::create_symlink("gone.obj", Path); },
         "No such file or directory"},
        // Opening a pipe to read it would wait for a writer.
        {"pipe", [](const std::string& Path) { ASSERT_EQ(mkfifo(Path.c_str(), 0600), 0); }, "not a regular file"},
    };
    for (const auto& Map : Maps)
    {
        std::filesystem::create_directories(Root + Map.Name);
        Map.Make(Root + Map.Name + "/world.obj");
    }
    EXPECT_THAT(ListInstalledMaps(), testing::IsEmpty());
    for (const auto& Map : Maps)
        EXPECT_THAT(Sandbox.GetLog(),
                    HasSubstr(Printf("Map %s overgeslagen: world.obj kan niet gelezen worden: %s", Map.Name, Map.Why)));
}

TEST_F(MapData, TriggersComeFromTheEntitiesThatTheScriptNames)
{
    const std::string Box = R"("modelIndex": 1, "mins": [0, 0, 0], "maxs": [10, 10, 10])";
    const FVornMapMechanisms Read = FVornMapMechanisms::Read(Load(
        Printf(R"({"classname": "trigger_hurt", "origin": [100, 0, 0], "spawnflags": "17", %s},
                  {"classname": "trigger_use", "targetname": "A", %s}, {"classname": "trigger_damage", "targetname": "b", "spawnflags": 32, %s},
                  {"classname": "trigger_use", "targetname": "a", "modelIndex": 1, "mins": [0, 0]},
                  {"targetname": "port", "target": "exit", %s}, {"targetname": "port", "target": "nowhere", %s},
                  {"targetname": "exit", "origin": [9, 9, 9], %s}, {"targetname": "exit", "origin": [0, 100, 0], "angles": [5, 90, 5]})",
               Box, Box, Box, Box, Box, Box),
        R"({"activated": [4, {"trigger": ["b", "a"]}, {}], "loops": [{}], "teleportTriggers": [{"targetname": "PORT", "setAngles": true}],
            "radiusTeleporters": [{"start": [0, 0]}, {"start": [0, 0, 0], "radius": 100, "height": 100, "end": [1, 0, 0], "use": true}]})"));

    // The loop comes first, then the entries of activated. The 4 in that list takes no index, so
    // the empty object behind the one with two triggers has ActivatedIndex 1.
    ASSERT_EQ(Num(Read.Movers), 3);
    EXPECT_TRUE(Read.Movers[0].IsLoop());
    EXPECT_EQ(Read.Movers[1].Sequence.Count, 2);
    EXPECT_EQ(Read.Movers[2].ActivatedIndex, 1);
    // The script's order decides the sequence: b is listed first and gets SequenceIndex 0, a gets
    // 1. The second a has a broken box, the port to nowhere has no goal and the first radius
    // teleporter starts at only two numbers, so 5 triggers remain.
    ASSERT_EQ(Num(Read.Triggers), 5);
    const FVornMapTrigger &Hurt = Read.Triggers[0], &Hit = Read.Triggers[1], &Use = Read.Triggers[2],
                          &Port = Read.Triggers[3], &Radius = Read.Triggers[4];
    EXPECT_TRUE(Hurt.Damage == 5 && Hurt.bSlow && Hurt.Box.Min.X == 254);
    EXPECT_TRUE(Hit.Cause == EVornTriggerCause::Hit && Hit.DamageFlags == 32 && Hit.MoverIndex == 1 &&
                Hit.SequenceIndex == 0);
    EXPECT_TRUE(Use.Cause == EVornTriggerCause::Use && Use.SequenceIndex == 1);
    // The goal is the second exit, the one without a box: 100 * 2.54 mirrored is -254. Its pitch
    // and roll are dropped.
    EXPECT_TRUE(Port.Cause == EVornTriggerCause::Touch && Port.Destination.Equals({0, -254, 0}) &&
                Port.DestRotation == FRotator(0, -90, 0));
    // The box reaches the full radius to the side, 100 * 2.54 = 254, but only half the height
    // above the start, 254 / 2 = 127.
    EXPECT_TRUE(Radius.Cause == EVornTriggerCause::Use && Radius.Box.Max.Equals({254, 254, 127}) &&
                !Radius.DestRotation);
}

TEST(MapCollision, HullsLaddersAndLedgesAreSortedAndTheMalformedLeftOut)
{
    const std::string P = R"("p": [0,0,0, 10,0,0, 0,10,0, 0,0,10, 7])", Plane = "[0, 1, 0, 10]";
    const FVornMapCollision Read = FVornMapCollision::Read(FJson::Parse(Printf(
        R"({"hulls": [3, {"p": [0,0,0, 1,0,0, 0,1,0], "ladder": true}, {"p": [0,0,0, 1,0,0, 0,1,0, 0,0,"x"]},
                      {%s, "ladder": true, "planes": [%s, %s, %s, [1, 0, 0], [1, 0, 0, 1, 1]]},
                      {%s, "ladder": true, "shots": true, "planes": [%s, %s, %s, %s]}, {%s, "shots": true, "noFall": true}],
            "tris": [{"v": [0,0,0, 1,0,0, 0,1,0, 5,5,5]}, {"v": [0,0,0], "noFall": true}, "x"],
            "mantle": [{}, {%s, "over": 1}, {%s}], "noFallSections": ["Hay", {}], "nonSolidSections": "hedge"})",
        P, Plane, Plane, Plane, P, Plane, Plane, Plane, Plane, P, P, P)));

    for (const FVornMapCollision::FHulls& Hulls : {Read.PawnHulls, Read.ShotHulls, Read.NoFallHulls})
        EXPECT_TRUE(Num(Hulls) == 1 && Num(Hulls[0]) == 4);
    // Triangles is a list of corners, so 3 means one triangle.
    EXPECT_TRUE(Num(Read.Triangles) == 3 && Read.NoFallTriangles.empty());
    EXPECT_TRUE(Read.NoFallSections.contains("hay") && Read.NonSolidSections.empty());

    const auto& [Ladders, Mantles] = Read.ClimbVolumes;
    ASSERT_TRUE(Num(Ladders) == 2 && Num(Mantles) == 3);
    // The first ladder has three usable planes, since those of three and five numbers fall out,
    // and gets the six sides of its box instead. The second has four and keeps them. Both give the
    // same face: Y 0 to 10 becomes -25.4 to 0, so the side facing -Y has W 25.4.
    ASSERT_TRUE(Num(Ladders[0].Planes) == 6 && Num(Ladders[1].Planes) == 4);
    for (const FVornLadder::FPlane& Face : {Ladders[0].Planes[3], Ladders[1].Planes[0]})
        EXPECT_TRUE(Face.Normal.Equals({0, -1, 0}) && FMath::IsNearlyEqual(Face.W, 25.4));
    // A ledge without points keeps its place, so that the others keep the indices of the file.
    EXPECT_FALSE(Mantles[0].Box.IsValid());
    EXPECT_TRUE(Mantles[1].bOver && !Mantles[2].bOver);
    EXPECT_TRUE(Mantles[2].Box.IsValid());
}

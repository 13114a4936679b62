// An input is the text files of a map with a zero byte after each, and then its dressing, a binary model. The game
// mode's choice of a map looks at it, and a world that plays it builds it and runs for a few frames, as every machine
// of a match does; on the server a player drops onto its first spawn. A whole match for each input would spend nearly
// all its time on what does not depend on the map.

#include "Engine/Core/Files.h"
#include "Engine/Core/Ini.h"
#include "Engine/Core/Text.h"
#include "Engine/Framework/CharacterMovementComponent.h"
#include "Fuzz/FuzzTarget.h"
#include "Game/VornCharacter.h"
#include "Map/VornMap.h"
#include "Map/VornMapData.h"
#include "Map/VornMapFolders.h"
#include "Map/VornMapRules.h"

#include <algorithm>
#include <filesystem>
#include <fstream>

namespace
{
constexpr int32 PlayFrames = 8;
// Above a spawn, and fast enough to be hurt on landing within those frames.
constexpr double DropHeightCm = 200;
constexpr double DropSpeed = 2500;
constexpr float FrameSeconds = 1.f / 60;

constexpr struct
{
    const char* Name;
    const char* Seed;
} MapFiles[] = {
    {"world.obj",
     "v -9 0 -9\nv -9 0 9\nv 9 0 9\nv 9 0 -9\nvt 0 1\nvn 0 1 0\nusemtl hay\nf 1/1/1 2/1/1 3/1/1\nf 1 3 4\n"},
    {"door.obj", "v 0 0 0\nv 1 0 0\nv 0 2 0\nusemtl wood\nf 1 2 3\n"},
    {"entities.json", R"({"entities":[{"classname":"mp_tdm_spawn","origin":[0,0,0],"angles":[0,90,0]},
{"classname":"script_brushmodel","targetname":"door","origin":[90,0,0],"modelIndex":1,"meshFile":"door"},
{"classname":"trigger_multiple","targetname":"plate","target":"door","modelIndex":2,"mins":[-9,-9,0],"maxs":[9,9,90]},
{"classname":"trigger_hurt","dmg":5,"spawnflags":16,"modelIndex":3,"mins":[20,20,0],"maxs":[40,40,90]}]})"},
    {"script.json", R"({"loops":[{"target":"door","steps":[{"move":[0,0,50],"time":1},{"wait":2}]}],
"activated":[{"target":"door","trigger":"plate","steps":[{"rotate":[0,90,0],"time":1},{"hide":1}]}],
"teleportTriggers":[{"targetname":"plate","setAngles":true}]})"},
    {"collision.json", R"({"hulls":[{"p":[50,50,0,90,50,0,50,90,0,50,50,90],"ladder":true,"planes":[[1,0,0,90]]}],
"tris":[{"v":[0,0,1,9,0,1,0,9,1],"noFall":true}],"mantle":[{"p":[0,0,0,9,9,9],"over":1}],"noFallSections":["hay"]})"},
    {"world.mtl", "newmtl hay\nKd 0.8 0.7 0.2\nnewmtl wood\nKd 0.4 0.2 0.1\n"},
    {"surfaces.json", R"({"default":"Dirt","surfaces":{"hay":"Wood"}})"},
    {"ambience.json", R"({"fires":[{"loc":[0,0,0]}]})"},
    {"visual.json", R"({"hideSections":["hay"],"hideBrushes":["door"]})"},
};

class FMapTarget final : public IFuzzTarget
{
public:
    FMapTarget()
    {
        Sandbox.LinkContentExcept("Maps");
        Sandbox.WriteFile("Config/Game.ini", Files::LoadText(Paths::ProjectDir() + "/Config/Game.ini").value_or(""));
        Sandbox.UseAsProject();
    }

private:
    std::vector<FBytes> MakeSeeds() override
    {
        std::string Seed;
        for (const auto& File : MapFiles)
            Seed += std::string(File.Seed) + '\0';
        // A small model that the game ships.
        const std::optional<FBytes> Model = Files::LoadBytes(Paths::ContentDir() + "/Art/Weapons/SM_Colt1911_Mag.glb");
        return {AsBytes(Seed + AsText(Model.value_or(FBytes())))};
    }

    void Run(std::span<const uint8> Input) override
    {
        // A process reads a map of one name only once.
        const std::string Name = Printf("map%d", ++MapCount);
        const std::string Folder = "Content/Maps/" + Name;
        for (const auto& File : MapFiles)
        {
            const size_t Length = std::ranges::find(Input, 0) - Input.begin();
            WriteFile(Folder + "/" + File.Name, Input.first(Length));
            Input = Input.subspan(std::min(Length + 1, Input.size()));
        }
        if (!Input.empty())
            WriteFile(Printf("%s/%s_Dressing.glb", Folder, Name), Input);

        VornMapData::FindInstalledMap(Name);
        Play(Name, MapCount % 2 ? NM_DedicatedServer : NM_Standalone);
        std::filesystem::remove_all(Sandbox.GetPath() + "/" + Folder);
    }

    // Not as the game saves, which waits for the disk: that took longer than all the rest.
    void WriteFile(const std::string& RelativePath, std::span<const uint8> Bytes) const
    {
        const std::filesystem::path Path = Sandbox.GetPath() + "/" + RelativePath;
        std::filesystem::create_directories(Path.parent_path());
        std::ofstream(Path, std::ios::binary).write(reinterpret_cast<const char*>(Bytes.data()), std::ssize(Bytes));
    }

    static void Play(const std::string& Name, ENetMode NetMode)
    {
        UWorld World(NetMode);
        const AVornMap& Map = *World.SpawnActor<AVornMap>();
        World.SpawnActor<AVornMapRules>();
        World.BeginPlay();
        World.Tick(FrameSeconds);
        World.SpawnActor<AVornGameState>()->MapName = Name;
        World.Tick(FrameSeconds);
        // On the server, someone drops onto the first spawn fast enough to land within the frames, so that what he
        // touches and how he lands are played too.
        if (NetMode == NM_DedicatedServer && Map.GetData() && !Map.GetData()->Spawns.empty())
        {
            const FVector Spawn = Map.GetData()->Spawns.front().Location;
            if (auto* Player = World.SpawnActor<AVornCharacter>(Spawn + FVector(0, 0, DropHeightCm)))
            {
                Player->GetCharacterMovement()->SetMovementMode(MOVE_Falling);
                Player->GetCharacterMovement()->Velocity = {0, 0, -DropSpeed};
            }
        }
        for (int32 Frame = 1; Frame < PlayFrames; ++Frame)
            World.Tick(FrameSeconds);
    }

    FSandbox Sandbox;
    int32 MapCount = 0;
};
} // namespace

std::unique_ptr<IFuzzTarget> MakeMapTarget()
{
    return std::make_unique<FMapTarget>();
}

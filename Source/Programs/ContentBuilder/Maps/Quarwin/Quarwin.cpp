/*
 * Assembles the quarry map from three layers and writes it out as a map, a JSON file, two static
 * meshes and a preview. The AddQuarwin functions and AddSpawns fill one draft and two shells
 * through the sites in FQuarwinLayers, and the meshes are made only after that. The map has to be
 * written before Bedrock is taken out of the draft for the preview.
 */
#include "Maps/Quarwin/Quarwin.h"

#include "Kit/Gltf.h"
#include "Maps/Format/Gameplay.h"
#include "Maps/Format/MapFiles.h"
#include "Maps/Maps.h"

namespace
{
// Crusher and Kilns repeat positions given in AddQuarwinWorks, so a building that moves there has
// to be moved here too.
constexpr FVector2D Crusher{650, 750}, Derrick{2000, -1000}, Train{-1300, 0}, Kilns{-350, 2250};

const FSpawn Spawns[] = {
    {{-2500, -350}, Crusher},  {{-2700, 300}, Derrick},  {{-1900, 750}, Crusher},   {{-2850, 2150}, {-2850, 0}},
    {{-1500, 2200}, Derrick},  {{-1300, 1650}, Crusher}, {{-200, 1600}, Train},     {{800, 1600}, Kilns},
    {{1550, 2250}, Train},     {{1500, -50}, Train},     {{1200, -1050}, Kilns},    {{850, -1500}, Train},
    {{-100, -2250}, Crusher},  {{-400, -1500}, Crusher}, {{-1250, -2150}, Derrick}, {{-2000, -2450}, Derrick},
    {{-2900, -1100}, Crusher}, {{-1450, -550}, Crusher}, {{-250, -400}, Kilns},     {{-400, 450}, Derrick},
    {{2250, -2200}, Crusher},  {{2250, -250}, Train},    {{2200, 1400}, Train},     {{2300, 2450}, Train},
};

double GetFloorHeight(const FVector2D& Point)
{
    // The test is strict: a spawn at X 2250 gets 640, while one at exactly 2000 would get 0.
    return Point.X > QuarwinBenchX ? QuarwinBenchZ : 0;
}
} // namespace

void BuildQuarwin(FOutput& Output)
{
    FMapDraft Draft;
    FShell Art, Dressing;
    const FQuarwinLayers Map{FSite(Draft), FSite(Draft, Art), FSite(Draft, Dressing)};
    AddQuarwinPit(Map);
    AddQuarwinWorks(Map.World);
    AddQuarwinYard(Map);
    AddSpawns(Map.World, Spawns, GetFloorHeight);

    const FMesh ArtLevel = ToPaintedMesh(Art), DressingLevel = ToPaintedMesh(Dressing);
    const FJson Visual = FJson::Object({{"artLevel", true}, {"hideSections", FJson::Array({Describe(Bedrock).Name})}});
    WriteMap(Output, "quarwin", Draft);
    Output.Write("Maps/quarwin/visual.json", Visual.ToString(true));
    Output.Write("Maps/quarwin/quarwin_Art.glb", EncodeStaticMesh(ArtLevel));
    Output.Write("Maps/quarwin/quarwin_Dressing.glb", EncodeStaticMesh(DressingLevel));

    // The art layer stands in for Bedrock, which visual.json hides by name, so the preview drops
    // it as well. Erased before WriteMap, it would be gone from the map too.
    Draft.World.erase(Bedrock);
    WritePreview(Output, "quarwin", ToPaintedMesh(Draft).Append(ArtLevel).Append(DressingLevel),
                 {.Location = {-3300, -750, 900},
                  .Rotation = {-3, 17, 0},
                  .FovDegrees = 78,
                  .ToSun = {-0.5, -0.6, 0.55},
                  .Sun = {0.95f, 0.8f, 0.62f},
                  .Ambient = {0.46f, 0.54f, 0.7f},
                  .Background = {0.6f, 0.66f, 0.76f},
                  .FogDistanceCm = 40000,
                  .ShadowSpanCm = 11000});
}

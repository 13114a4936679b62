/*
 * Puts the whole map together and writes it out with its preview picture. The parts are added
 * through one FSite on a shared draft, and both writers read that draft, so whatever belongs in
 * the map has to be added before WriteMap.
 */
#include "Maps/Velden/Velden.h"

#include "Maps/Format/Gameplay.h"
#include "Maps/Format/MapFiles.h"
#include "Maps/Maps.h"

namespace
{
// Points to look at, not places where anything is built. They repeat positions set by the
// builders, as Bridge does that of AddBridge, and have to follow when those move.
constexpr FVector2D Church{1900, 0}, Square{0, 0}, Mill{2150, -2500}, Bridge{0, -3000}, Barn{-3500, 1250};

// The front end shows the map from above these, so each looks at something worth seeing.
const FSpawn Spawns[] = {
    {{-1150, -60}, Church},        {{-900, 950}, Church},        {{-200, -950}, Church},
    {{1150, -400}, {-1800, 300}},  {{1000, 800}, {-1800, -600}}, {{-120, -1500}, {300, 1600}},
    {{60, 1750}, {200, -1500}},    {{-2500, 40}, Church},        {{-3600, -250}, Church},
    {{-4400, 60}, Square},         {{-2750, -200}, Barn},        {{-3400, -2350}, Bridge},
    {{-1100, -2400}, Mill},        {{-700, -3750}, Mill},        {{60, -3900}, Square},
    {{1300, -3650}, Mill},         {{3350, -3850}, Mill},        {{4300, -2300}, Church},
    {{3100, -1150}, {900, -1400}}, {{4450, 1500}, Church},       {{3050, 1000}, {700, 1000}},
    {{2100, 2500}, Church},        {{-60, 3700}, Square},        {{650, 2400}, {-800, 2600}},
    {{-2400, 2750}, {-900, 1800}}, {{-3650, 3650}, Church},      {{-4350, 2300}, Barn},
    {{-1900, 3850}, Church},
};
} // namespace

void BuildVelden(FOutput& Output)
{
    FMapDraft Draft;
    const FSite Map(Draft);
    AddVeldenLand(Map);
    AddVeldenStreets(Map);
    AddVeldenSquare(Map);
    AddVeldenChurch(Map);
    AddVeldenMill(Map);
    AddVeldenFarm(Map);
    AddVeldenFront(Map);
    // The spawns are given in plan only, and this takes their height from the ground.
    AddSpawns(Map, Spawns, GetVeldenHeight);

    WriteMap(Output, "velden", Draft);
    // The camera stands at the south edge of the square, looking north and slightly up toward the
    // church.
    WritePreview(Output, "velden", ToPaintedMesh(Draft),
                 {.Location = {-1390, 60, 330},
                  .Rotation = {13, 3, 0},
                  .FovDegrees = 88,
                  .ToSun = {-0.45, -0.35, 0.8},
                  .Sun = {1.6f, 1.35f, 1.0f},
                  .Ambient = {0.42f, 0.48f, 0.58f},
                  .Background = {0.55f, 0.64f, 0.74f},
                  .FogDistanceCm = 60000,
                  .ShadowSpanCm = 7000});
}

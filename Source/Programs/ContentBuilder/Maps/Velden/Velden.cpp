#include "Maps/Velden/Velden.h"

#include "Maps/Format/Gameplay.h"
#include "Maps/Format/MapFiles.h"
#include "Maps/Maps.h"

void BuildVelden(FOutput& Output)
{
    FMapDraft Draft;
    const FSite Map(Draft);
    AddVeldenLand(Map);
    AddVeldenStreets(Map);
    for (int32 I = 0; I < 24; ++I)
        AddSpawn(Map.Turned(I * 15).At(I % 2 ? 950 : 3000 * std::abs(std::cos(I * Pi / 12)) + 600, 0, 180));

    WriteMap(Output, "velden", Draft);
    WritePreview(Output, "velden", ToPaintedMesh(Draft),
                 {.Location = {-3300, -2900, 1700},
                  .Rotation = {-15, 38, 0},
                  .Background = {0.55, 0.62, 0.7},
                  .FogDistanceCm = 40000,
                  .ShadowSpanCm = 14000});
}

#include "Maps/Blocks/Houses.h"
#include "Maps/Velden/Velden.h"

namespace
{
using enum ERoom;

void AddInn(const FSite& Site)
{
    AddHouse(Site, {.Width = 1050,
                    .Depth = 800,
                    .Style = {Limewash, Ochre, Stone, Green, true},
                    .Storeys = {{{"wDw", ".D.", "D..w", ".D."}, Taproom}, {{"w.w.w", ".w.", "w..w", ".w."}, Bedroom}}});
}
} // namespace

void AddVeldenStreets(const FSite& Map)
{
    AddInn(Map.At(-1600, -900));
    AddInn(Map.At(-1600, 900));
    AddInn(Map.At(900, -1800, 90));
    AddInn(Map.At(900, 1800, -90));
}

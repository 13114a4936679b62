/*
 * Builds the houses along the streets, each with its own ways to the upper floor. A helper works
 * in the house's frame, where the front looks along +X, and AddVeldenStreets turns that front to
 * the street or square. The strings of a storey go round the walls, beginning with the front, then
 * the side at +Y, the back and the side at -Y. Ladders, landings and debris are placed by hand to
 * match them, so a door moved in a string needs its fittings moved as well.
 */
#include "Maps/Blocks/Barriers.h"
#include "Maps/Blocks/Climbs.h"
#include "Maps/Blocks/Fittings.h"
#include "Maps/Blocks/Houses.h"
#include "Maps/Blocks/Wreckage.h"
#include "Maps/Format/Gameplay.h"
#include "Maps/Velden/Velden.h"

namespace
{
using enum ERoom;

// The upper floor is reached by the stairs, or by a ladder to the balcony on the side of the lane.
void AddInn(const FSite& Site)
{
    AddHouse(Site, {.Width = 1050,
                    .Depth = 800,
                    .Style = {Limewash, Ochre, Stone, Green, true},
                    .Storeys = {{{"wDw", ".D.", "D..w", ".w."}, Taproom}, {{"w.w.w", ".w.", "w..w", ".D."}, Bedroom}}});
    AddHangingSign(Site.At({400, 200, 305}), Green);
    AddBench(Site.At(432, -350), 170);
    AddBarrel(Site.At(445, 440));

    // The wall is at 525, half the width, and half the staging's 200 puts the centre at 625. The
    // door in the upper storey's last string opens here.
    const FSite Balcony = Site.At(0, -625, -90);
    AddStaging(Balcony, 200, 420, StoreyCm);
    AddRailing(Balcony, {92, -200, StoreyCm}, {92, 200, StoreyCm});
    // Stands at the end of the balcony, half of its 420 from the middle, and so clear of the
    // railing along the outer edge.
    AddLadder(Balcony.At(0, -210, -90), StoreyCm);
}

void AddBakery(const FSite& Site)
{
    AddHouse(Site, {.Style = {Ochre, Plaster, PaleStone, Blue},
                    .Storeys = {{{"wDw", ".D.", "D.w", "..."}, Kitchen}, {{"www", ".w.", "w.w", ".B."}, Parlour}},
                    .Roof = ERoofShape::GableToFront,
                    .Covering = Shingles});
    AddAwning(Site.At({375, 0, 300}), 760, Red);
    // Leads to the B in the upper storey's last string.
    AddLadder(Site.At(0, -450, -90), StoreyCm);
    AddSacks(Site.At(420, -300));
}

void AddShelledHouse(const FSite& Site)
{
    AddHouse(Site, {.Style = {Rose, Wallpaper, PaleStone, White},
                    .Storeys = {{{"bDw", ".B.", "..D", "w.."}, Parlour}, {{"wBw", ".w.", "w.b", ".B."}, Wrecked}},
                    .bShelled = true});
    AddLadder(Site.At(0, -450, -90), StoreyCm);
    AddDebris(Site.At(480, -150), 170, 12);
    // Lies outside the B in the ground floor's second string.
    AddDebris(Site.At(0, 520), 110, 7);
}

// Its side door is nailed shut, but gives way to a blow.
void AddSmithy(const FSite& Site)
{
    AddHouse(Site, {.Style = {Brick, Plaster, PaleStone, Green},
                    .Storeys = {{{"wDb", ".D.", "D..", ".D."}, Store}, {{"www", ".D.", "w.w", ".w."}, Bedroom}},
                    .Roof = ERoofShape::GableToFront});
    AddHangingSign(Site.At({375, -170, 305}), Black);

    const FSite Landing = Site.At(0, 530, 0);
    AddStaging(Landing, 220, 160, StoreyCm);
    AddRailing(Landing, {-100, 72, StoreyCm}, {100, 72, StoreyCm});
    // StoreyCm * StairGoing is the length of the flight, so it starts that far back and its top
    // step meets the landing's edge at -110.
    AddStairs(Landing.At(-110 - StoreyCm * StairGoing, 0), StoreyCm, Planks);

    const FSite Doorway = Site.At(0, -450, -90);
    const FSite Boards = AddBrush(Doorway, "smithy_boards");
    // The boards are 42 apart and 26 high, which leaves 16 between them, and a tilt of 7 degrees
    // moves an end by nearly 12, so neighbours can cross. The fmod sets them by turns at 12 and 10
    // from the wall (35 gives 3, 77 gives 1), which keeps their faces out of one plane.
    for (double Z = 35; Z < DoorHeightCm; Z += 42)
        Boards.At({9 + std::fmod(Z, 4), 0, Z}, {0, 0, Site.Random(-7, 7)}).Block(BarnBoards, 4, 190, -13, 13);
    AddTrigger(Doorway, "smithy_blow", {{-10, -80, 0}, {25, 80, DoorHeightCm}}, ETrigger::Blow);
    // One step, which hides the boards for 45 seconds after a blow.
    TriggerBrush(Site, "smithy_boards", {"smithy_blow"}, {{.Seconds = 45, .bHidden = true}});
}

// The strongest place to hold: a flat roof with a parapet, reached by the stairs and by two ladders.
void AddTownHall(const FSite& Site)
{
    constexpr double RoofZ = 2 * StoreyCm;
    // The third storey is only the parapet around the flat roof, which is why there is no roof
    // shape. The blanks in its side strings leave gaps at the front end of both sides, where the
    // ladders at X 316 come up.
    AddHouse(Site, {.Width = 1100,
                    .Depth = 850,
                    .Style = {PaleStone, Wallpaper, Stone},
                    .Storeys = {{{"wwAww", ".D.", "D.w.D", ".D."}, Parlour},
                                {{"wwDww", ".w.", "wwwww", ".w."}, Store},
                                {{"ppppp", "pppp ", "ppppp", " pppp"}, Terrace}},
                    .Roof = ERoofShape::None});
    AddLadder(Site.At(316, 550, 90), RoofZ, Rust);
    AddLadder(Site.At(316, -550, -90), RoofZ, Rust);

    // The front wall is at 425, and half the porch's 180 brings its centre to 515. The top is
    // level with the upper floor, so the front door there leads straight out on it.
    const FSite Porch = Site.At(515, 0);
    Porch.Block(PaleStone, 180, 400, StoreyCm - 28, StoreyCm);
    for (const double Y : {-165, 165})
    {
        // The column's 292 has to meet the slab's underside at StoreyCm - 28, but is written out
        // and won't follow a change of storey height.
        Porch.At(55, Y).Lathe(PaleStone, {{0, 27}, {24, 27}, {32, 19}, {270, 16}, {292, 25}});
        AddRailing(Porch, {-80, Y * 1.15, StoreyCm}, {80, Y * 1.15, StoreyCm}, Black);
        // Hangs 11 in front of the wall. At Y 330 either side it falls between two of the five
        // bays, which are 220 wide, and so clear of the windows.
        Site.Panel(Red, 436, {Y * 2 - 26, 400}, {Y * 2 + 26, 700});
    }
    AddRailing(Porch, {80, -190, StoreyCm}, {80, 190, StoreyCm}, Black);

    const FSite Roof = Site.Up(RoofZ);
    Roof.At(410, 0, 90).Add(PaleStone, FMesh().Slab({{-200, 92}, {200, 92}, {0, 215}}, 36));
    AddSandbags(Roof.At(60, 0), 4);
    AddCrate(Roof.At(-60, -460));
    Roof.Rod(White, {340, 300, 0}, {340, 300, 520}, 4, 5);
    Roof.Sheet(WhiteTrim, {{340, 300, 510}, {320, 140, 480}, {335, 190, 445}, {325, 130, 400}, {340, 300, 410}});
    AddPickup(Roof.At(240, 0), "weapon_frag_grenade", 2, 45);
}

// The upper floor is open to the sky.
void AddRuinedHouse(const FSite& Site)
{
    AddHouse(Site, {.Style = {Plaster, Wallpaper, Stone, Blue},
                    .Storeys = {{{"wBw", ".D.", "..D", "..."}, Wrecked}, {{"w>_", "<w>", "<w.", "_ <"}, Wrecked}},
                    .Roof = ERoofShape::None});
    AddLadder(Site.At(0, -450, -90), StoreyCm);
    AddRubble(Site.At(500, -330), 210, 75);
    AddDebris(Site.At(480, 100), 220, 14);
    for (const double Y : {-120, 60, 210})
        Site.Bar(Trim, {-360, Y, 2 * StoreyCm - 20},
                 {Site.Random(-120, 60), Y + 30, 2 * StoreyCm + Site.Random(120, 300)}, 14);
}

void AddBurningRuin(const FSite& Site)
{
    AddHouse(Site, {.Width = 800,
                    .Depth = 700,
                    .Style = {Brick, Plaster},
                    .Storeys = {{{"wD>", "_<w", ">__", "<B."}}},
                    .Roof = ERoofShape::None,
                    .Floors = Scorched});
    Site.At(-270, 310).Block(Brick, 90, 110, 0, 560);
    AddRubble(Site.At(-130, 170), 170, 60);
    // In the rubble laid just before, 15 below its top of 60.
    AddFire(Site.At({-130, 170, 45}), 62);
    AddRubble(Site.At(-480, -160), 190, 60);
}

void AddCottage(const FSite& Site, const FWallStyle& Style, bool bShelled)
{
    AddHouse(Site, {.Width = 820,
                    .Depth = 620,
                    .Style = Style,
                    .Storeys = {{{"wDw", ".w.", "D.w", ".w."}, Kitchen}},
                    .bShelled = bShelled});
    AddLogPile(Site.At(0, 480), 200, 2);
}
} // namespace

void AddVeldenStreets(const FSite& Map)
{
    // The fronts line up. The inn's is at -1800 + 400 = -1400 and the smithy's, 50 less deep, at
    // -1775 + 375 = -1400. Across the square the town hall and the ruined house both begin at Y
    // 1225.
    AddInn(Map.At(-1800, -850));
    AddSmithy(Map.At(-1775, 800));
    AddBakery(Map.At(850, -1575, 90));
    AddShelledHouse(Map.At(-850, -1575, 90));
    AddTownHall(Map.At(950, 1650, -90));
    AddRuinedHouse(Map.At(-850, 1600, -90));
    AddBurningRuin(Map.At(-800, 2700));
    AddCottage(Map.At(2800, 1750, 180), {Limewash, Rose, Stone, Red}, true);
}

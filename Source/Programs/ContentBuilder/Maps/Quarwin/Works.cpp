/*
 * Builds the quarry's houses, kilns, sheds and derrick into the world layer. Each helper models
 * its building around the origin of the site it is given, and AddQuarwinWorks chooses position,
 * yaw and base height. What stands on the bench is passed QuarwinBenchZ explicitly. The crusher is
 * tied to its place more closely than the rest, since its trestle is measured from the site's
 * world position.
 */
#include "Maps/Blocks/Barriers.h"
#include "Maps/Blocks/Climbs.h"
#include "Maps/Blocks/Fittings.h"
#include "Maps/Blocks/Houses.h"
#include "Maps/Blocks/Wreckage.h"
#include "Maps/Format/Gameplay.h"
#include "Maps/Quarwin/Quarwin.h"

namespace
{
using enum ERoom;

// A trestle joins its top floor to the bench.
void AddCrusher(const FSite& Site)
{
    constexpr double Width = 900;
    AddHouse(Site, {.Width = Width,
                    .Depth = 800,
                    .Style = {Brick, Concrete, Concrete},
                    .Storeys = {{{"wDw", ".D.", "D..", ".D."}, Store},
                                {{"www", "w.w", "w.w", "w.w"}, Store},
                                {{"w.w", ".w.", "www", ".D."}, Wrecked}},
                    .Covering = Snow,
                    .Floors = Planks,
                    .bChimney = false});

    // The distance from the crusher's wall to the bench edge: 2000 - 650 - 450 = 900. It holds
    // only while the site is turned by 90 degrees, which makes its -Y side face the world's +X.
    // Two bays of 450 fill the gap, centred 225 and 675 beyond the wall.
    const double Span = QuarwinBenchX - Site.Frame.Location.X - Width / 2;
    for (const double Share : {0.25, 0.75})
    {
        const FSite Bay = Site.At(0, -Width / 2 - Span * Share);
        AddStaging(Bay, 220, Span / 2, QuarwinBenchZ, Planks, Rust);
        // The rails stand 8 cm inside the edges of the 220 cm wide deck and stop 10 cm short of
        // both ends of the bay.
        for (const double X : {-102, 102})
            AddRailing(Bay, {X, -Span / 4 + 10, QuarwinBenchZ}, {X, Span / 4 - 10, QuarwinBenchZ}, Rust);
    }
    AddPickup(Site.At({100, 100, QuarwinBenchZ}), "weapon_frag_grenade", 2, 45);
}

// A bank of lime kilns, whose flat top is reached by stairs and by a ladder.
void AddKilns(const FSite& Site)
{
    constexpr double Depth = 520, Width = 1000, Height = 340;
    AddWalls(Site, Depth, Width, Height, {"AAA", "D", "...", "D"}, {Stone, Brick, Stone});
    Site.Block(Concrete, Depth + 4, Width + 4, Height, Height + 18);
    Site.Block(Snow, Depth - 30, Width - 30, Height + 18, Height + 23);
    // The flight starts its whole run away from the wall, so that the top step meets the edge of
    // the roof slab at 358. The extra 2 cm is the slab's overhang, and the ladder at the other end
    // allows for it too.
    AddStairs(Site.At(170, -Width / 2 - 2 - (Height + 18) * StairGoing, 90), Height + 18, Concrete);
    AddLadder(Site.At(170, Width / 2 + 2, 90), Height + 18, Rust);
    // The pairs are height and radius. The stack starts at the ground inside the building and
    // passes through the roof.
    Site.At(-110, 0).Lathe(Brick, {{0, 112}, {520, 104}, {545, 88}, {2050, 56}, {2060, 68}, {2130, 68}});
    for (const double Y : {-330, 330})
        AddSandbags(Site.At({215, Y * 0.55, Height + 23}), 3);
    Site.At(-150, 240).Lathe(Scorched, {{0, 75}, {28, 30}}, 7);
    AddFire(Site.At({-150, 240, 15}), 48);
}

void AddOffice(const FSite& Site)
{
    AddHouse(Site, {.Style = {Red, Planks, White, White},
                    .Storeys = {{{"wDw", ".D.", "D..", "..."}, Kitchen}, {{"www", ".w.", "w.w", ".D."}, Bedroom}},
                    .Covering = Snow});
    AddLadder(Site.At(0, -450, -90), StoreyCm);
    AddLogPile(Site.At(440, 290, 90), 200, 2);
}

void AddWorkshop(const FSite& Site)
{
    AddHouse(Site, {.Width = 1100,
                    .Depth = 800,
                    .Style = {Concrete, Brick, Brick},
                    .Storeys = {{{"wGw", ".D.", "D...D", ".B."}, Store}, {{"pp pp", "p pp", "ppppp", "ppp "}, Terrace}},
                    .Roof = ERoofShape::None,
                    .Floors = Concrete});
    // Both ladders stand at 550, half of Width, and climb one storey to the open terrace, where
    // the sandbags and the pickup lie.
    AddLadder(Site.At(92, 550, 90), StoreyCm, Rust);
    AddLadder(Site.At(277, -550, -90), StoreyCm, Rust);
    AddSandbags(Site.At({370, 0, StoreyCm}), 3);
    AddPickup(Site.At({120, -200, StoreyCm}), "weapon_smoke_grenade", 1, 30);
}

void AddPowderHut(const FSite& Site)
{
    AddHouse(Site, {.Width = 800,
                    .Depth = 560,
                    .Style = {Stone, Stone, Timber},
                    .Storeys = {{{"wDw", "D", "...", "D"}}},
                    .Covering = Snow,
                    .bChimney = false});
    AddStores(Site.At({-190, 0, 4}));
    AddWarningSign(Site.At(310, 130));
    AddPickup(Site.At({-60, 0, 4}), "weapon_potato", 1, 60);
}

// Its boom swings to and fro with a block of stone, high over the floor.
void AddDerrick(const FSite& Site)
{
    // The site is at X 2200 and the boom reaches 850 towards -X, so the load hangs at about X
    // 1350, past the bench edge and over the pit.
    const FVector Head(0, 0, 1050), Tip(-850, 0, 900);
    Site.Block(Concrete, 150, 150, 0, 40);
    Site.Bar(Rust, {}, Head, 34);
    for (const double Y : {-420, 420})
        Site.Bar(Rust, {620, Y, -10}, Head, 20);

    const FSite Boom = AddBrush(Site, "derrick_boom");
    Boom.Rod(Yellow, {0, 0, 260}, Tip, 14, 4);
    Boom.Bar(Wire, Head, Tip, 4, 3);
    Boom.Bar(Wire, Tip, {Tip.X, 0, 420}, 4, 3);
    Boom.At(Tip.X, 0, 20).Block(PaleStone, 150, 100, 330, 420);
    const auto Swing = [](double Seconds, double Yaw) {
        return FMoverStep{.Seconds = Seconds, .Turn = {0, Yaw, 0}, .bPassable = true};
    };
    // Turns are relative to the step before and must add up to zero, or the boom would creep round
    // with each loop. Here it goes out by 35 degrees in 9 seconds, rests for 4, comes back and
    // rests again, which makes 26 seconds.
    LoopBrush(Site, "derrick_boom", {Swing(9, 35), Swing(4, 0), Swing(9, -35), Swing(4, 0)});
}
} // namespace

void AddQuarwinWorks(const FSite& Map)
{
    AddCrusher(Map.At(650, 750, 90));
    AddKilns(Map.At(-350, 2250, -90));
    AddOffice(Map.At(-2250, 1650, -90));
    AddWorkshop(Map.At(-2050, -1550, 90));
    AddPowderHut(Map.At({2850, 1000, QuarwinBenchZ}, {0, 180, 0}));
    AddDerrick(Map.At({2200, -1000, QuarwinBenchZ}));
    // AddQuarwinYard puts stores into both sheds from its own coordinates, so move them together.
    AddShed(Map.At({2980, -1950, QuarwinBenchZ}, {0, 180, 0}), 300, 520, Snow);
    AddShed(Map.At(-2950, -620), 280, 420, Snow);
}

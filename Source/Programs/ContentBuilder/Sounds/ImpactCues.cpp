/*
 * Builds the sounds of blades, blows, bullets, blasts and traps by layering noise, rings and
 * thumps from FSynth. In a layer of Mix the second number is the peak it reaches, whatever its own
 * level, and the third is its start in seconds, 0 if left out. The layers of a braced list are
 * built from left to right and draw from one random source, so adding or moving a random layer
 * also alters those after it. The folder functions at the end pair these recipes with names and
 * volumes; WriteFolder in Sounds.cpp turns them into files.
 */
#include "Sounds/CueRecipe.h"

namespace Sounds
{
namespace
{
FSignal Squelch(FSynth& S, double Seconds)
{
    // The band's centre wanders at 70 turns a second, which makes plain noise bubble. A fifth of
    // the length as decay leaves about e^-5, under 1 %, at the end, so the cut is not heard.
    const FCurve Gurgle = S.Wander(Seconds, 70, 450, 2200);
    return S.Noise(Seconds, 200, 6000).BandPass(Gurgle, 5).Struck(0.006, Seconds / 5);
}

FSignal KnifeDraw(FSynth& S)
{
    // The blade rings at 0.21 s, before the scrape ends at 0.29 s, so the two join. At 3900 Hz,
    // Ring leaves out the top overtone of Steel, since 3900 * 5.4 passes its limit of 17640 Hz.
    return Mix(
        {{S.Rustle(0.14), 0.3}, {S.Scrape(0.26, 2600, 4700), 1, 0.03}, {S.Ring(Modes::Steel, 3900, 0.1), 0.3, 0.21}});
}

FSignal KnifeInFlesh(FSynth& S)
{
    return Mix({{S.Burst(2000, 7000, 0.014), 0.5}, {S.Thump(85, 0.04), 0.8, 0.008}, {Squelch(S, 0.36), 0.9, 0.015}});
}

FSignal KnifeOnWall(FSynth& S)
{
    return Mix(
        {{S.Clack(2800), 1}, {S.Ring(Modes::Steel, S.About(3300), 0.06), 0.5}, {S.Scrape(0.13, 3400, 2300), 0.3}});
}

FSignal Punch(FSynth& S)
{
    // Driven raises the whole mix to a peak of 2 before it clips, so the layers squash one another
    // and the result peaks at tanh(2), about 0.96.
    return Mix({{S.Thump(72, 0.045), 1}, {S.Burst(120, 800, 0.03), 0.9}, {S.Burst(900, 3500, 0.008), 0.6}}).Driven(2);
}

FSignal Flesh(FSynth& S)
{
    return Mix({{S.Burst(350, 2400, 0.012), 1}, {S.Thump(115, 0.028), 0.8}, {Squelch(S, 0.18), 0.5, 0.008}})
        .Driven(1.6);
}

FSignal Headshot(FSynth& S)
{
    // The crack, the knock and the thump start together; the wet part follows after 15 ms and the
    // debris after 60 ms, so that they don't blur the hit. The last number in Debris doubles the
    // default decay of a grain.
    return Mix({{S.Burst(1500, 9000, 0.006), 1},
                {S.Ring(Modes::Wood, S.About(760), 0.016), 0.8},
                {S.Thump(95, 0.04), 0.7},
                {Squelch(S, 0.32), 0.6, 0.015},
                {S.Debris({0.3, 110, 700, 2600, 0.002}), 0.25, 0.06}})
        .Driven(2);
}

FSignal Concrete(FSynth& S)
{
    return Mix({{S.Burst(1300, 10000, 0.007), 1},
                {S.Burst(220, 1300, 0.016), 0.6},
                {S.Burst(2500, 7000, 0.05), 0.1},
                {S.Debris({0.4, 120, 1800, 7000}), 0.25, 0.025}});
}

FSignal Metal(FSynth& S)
{
    // Between spreads the main ring far wider than About would: the highest pitch is 1.59 times
    // the lowest, against 1.17 times. Takes thus sound like different pieces of metal.
    return Mix({{S.Burst(2000, 12000, 0.003), 1},
                {S.Ring(Modes::Steel, S.Between(850, 1350), 0.08), 0.8},
                {S.Ring(Modes::Steel, S.About(310), 0.045), 0.4}});
}

FSignal Wood(FSynth& S)
{
    return Mix({{S.Burst(700, 5000, 0.005), 0.8},
                {S.Ring(Modes::Wood, S.About(290), 0.025), 1},
                {S.Debris({0.16, 220, 900, 3600}), 0.4, 0.008}});
}

FSignal Dirt(FSynth& S)
{
    return Mix({{S.Burst(90, 750, 0.028), 1},
                {S.Thump(80, 0.025), 0.6},
                {S.Burst(1200, 4500, 0.05), 0.16, 0.01},
                {S.Debris({0.4, 200, 600, 3000}), 0.14, 0.06}});
}

FSignal Glass(FSynth& S)
{
    // Grains of 18 ms, against the default 1 ms, are long enough to be heard as tinkling notes,
    // not ticks.
    return Mix({{S.Burst(2500, 14000, 0.018), 1},
                {S.Ring(Modes::Steel, S.About(2300), 0.04), 0.5},
                {S.Debris({0.8, 70, 3000, 10500, 0.018}), 0.7, 0.015}});
}

FSignal Whiz(FSynth& S)
{
    return Mix({{S.Whoosh(0.2, 5200, 1100, 8), 1},
                {S.Whoosh(0.24, 2200, 500), 0.35},
                {S.Burst(3000, 12000, 0.002), 0.6, 0.06}});
}

FSignal Bodyfall(FSynth& S)
{
    // Two contacts: a soft one at once and the heavy one at 0.15 s, where thump and burst must
    // keep the same start to be heard as one. About moves the last knock between 0.33 and 0.39 s,
    // so the takes differ in rhythm too.
    return Mix({{S.Burst(70, 480, 0.04), 0.6},
                {S.Rustle(0.45), 0.16},
                {S.Thump(55, 0.06), 0.9, 0.15},
                {S.Burst(60, 600, 0.06), 1, 0.15},
                {S.Clack(1700), 0.12, 0.2},
                {S.Burst(100, 700, 0.025), 0.35, S.About(0.36)}});
}

// Size 1 is a hand grenade.
FSignal Explosion(FSynth& S, double Size)
{
    // Size lengthens the decays and lowers the thump: size 1 gives 46 / 1 = 46 Hz, size 1.7 gives
    // 46 / 1.35, about 34 Hz. Only the blast is driven hard; the tail is added later and stays
    // undistorted.
    const FSignal Blast = Mix({{S.Burst(900, 12000, 0.014), 0.8},
                               {S.Rumble(4500, 260, 0.001, 0.13 * Size), 1},
                               {S.Thump(46 / (0.5 + Size / 2), 0.16 * Size), 0.7}})
                              .Driven(4);
    // The rolling tail sets the length: at size 1 it lasts 0.08 + 7 * 0.55 = 3.93 s from its start
    // at 0.04 s.
    return Mix({{Blast, 1},
                {S.Rumble(900, 110, 0.08, 0.55 * Size), 0.42, 0.04},
                {S.Debris({1.5 * Size, 90, 700, 5500, 0.0015}), 0.1, 0.28}});
}

FSignal DistantExplosion(FSynth& S)
{
    // The second rumble starts at 0.45 s and takes 0.3 s to rise, so it swells like an echo. The
    // low pass covers the whole mix, as distance takes the highs from all of it.
    return Mix({{S.Thump(42, 0.2), 0.6}, {S.Rumble(420, 90, 0.02, 0.4), 1}, {S.Rumble(230, 70, 0.3, 0.8), 0.5, 0.45}})
        .LowPass(500);
}

FSignal GrenadePin(FSynth& S)
{
    return Mix(
        {{S.Scrape(0.08, 2700, 3900), 0.4}, {S.Clack(3100), 1, 0.07}, {S.Ring(Modes::Tube, 4100, 0.07), 0.4, 0.08}});
}

FSignal GrenadeBounce(FSynth& S)
{
    return Mix({{S.Clack(850), 0.8}, {S.Ring(Modes::Steel, S.About(620), 0.028), 0.7}, {S.Thump(140, 0.018), 0.6}});
}

FSignal TrapSnap(FSynth& S)
{
    // The jaws are mixed apart so that the drive distorts them alone. The latch clicks 45 ms
    // before them and stays clear.
    const FSignal Jaws = Mix({{S.Clack(1000), 1}, {S.Ring(Modes::Steel, 470, 0.1), 0.6}, {S.Thump(90, 0.04), 0.6}});
    return Mix(
        {{S.Clack(2900), 0.3}, {Jaws.Driven(3), 1, 0.045}, {S.Debris({0.45, 45, 1900, 4600, 0.01}), 0.25, 0.11}});
}

FSignal MineArm(FSynth& S)
{
    // Three light clicks climb in pitch at 70 ms apart; the lower, louder one at 0.3 s breaks the
    // pattern and marks the end. The ring shares its start so that they fuse.
    return Mix({{S.Clack(2200), 0.5},
                {S.Clack(2400), 0.5, 0.07},
                {S.Clack(2600), 0.5, 0.14},
                {S.Clack(1400), 1, 0.3},
                {S.Ring(Modes::Tube, 1750, 0.06), 0.35, 0.3}});
}
} // namespace

FCueFolder MeleeCues()
{
    // Renaming a cue changes its sound as well as its paths, because the name seeds its random
    // numbers.
    return {"Melee",
            "SFX",
            {
                {"Knife_Swing", [](FSynth& S) { return S.Whoosh(0.24, 600, 2600, 3); }, 0.4, Range::Close, 2},
                {"Knife_Draw", KnifeDraw, 0.3, Range::Close},
                {"Knife_HitFlesh", KnifeInFlesh, 0.75, Range::Near, 2},
                {"Knife_HitWall", KnifeOnWall, 0.55, Range::Near, 2},
                {"Punch_Hit", Punch, 0.7, Range::Near, 2},
            }};
}

FCueFolder ImpactCues()
{
    return {"Impacts",
            "SFX",
            {
                {"Impact_Flesh", Flesh, 0.6, Range::Near, 3},
                {"Impact_Headshot", Headshot, 0.75, Range::Shout, 2},
                {"Impact_Concrete", Concrete, 0.5, Range::Near, 3},
                {"Impact_Metal", Metal, 0.5, Range::Near, 3},
                {"Impact_Wood", Wood, 0.55, Range::Near, 3},
                {"Impact_Dirt", Dirt, 0.5, Range::Near, 3},
                {"Impact_Glass", Glass, 0.5, Range::Near, 2},
                {"Bullet_Whiz", Whiz, 0.5, Range::Close, 3},
                {"Bodyfall", Bodyfall, 0.65, Range::Near, 2},
            }};
}

FCueFolder ExplosionCues()
{
    // The lambdas fix the size, since a recipe takes only the synth.
    return {"Explosions",
            "SFX",
            {
                {"Explosion_Grenade", [](FSynth& S) { return Explosion(S, 1); }, 1, Range::Blast, 2},
                {"Explosion_Big", [](FSynth& S) { return Explosion(S, 1.7); }, 1, Range::Blast},
                {"Explosion_Distant", DistantExplosion, 0.7, Range::Everywhere, 2},
                {"Grenade_Pin", GrenadePin, 0.4, Range::Close},
                {"Grenade_Bounce", GrenadeBounce, 0.55, Range::Near, 2},
                {"Beartrap_Snap", TrapSnap, 0.85, Range::Shout},
                {"Mine_Arm", MineArm, 0.5, Range::Near},
            }};
}
} // namespace Sounds

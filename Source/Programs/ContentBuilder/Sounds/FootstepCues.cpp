/*
 * Makes the sounds of feet: steps on six surfaces, a splash, a landing and a jump. Each surface
 * describes a single contact with the ground, and Step turns it into a footfall by playing it
 * twice. FootstepCues then lists the results under the names of their cues.
 */
#include "Sounds/CueRecipe.h"

namespace Sounds
{
namespace
{
constexpr int TakesPerSurface = 4;

FSignal Concrete(FSynth& S)
{
    return Mix({{S.Burst(130, 1100, 0.012), 1},
                {S.Burst(1400, 5500, 0.005), 0.45},
                {S.Debris({0.07, 400, 2500, 7000}), 0.12}});
}

FSignal Wood(FSynth& S)
{
    // About shifts the pitch a little at each call, so the takes don't ring alike.
    return Mix({{S.Ring(Modes::Wood, S.About(145), 0.035), 1}, {S.Burst(300, 2200, 0.008), 0.55}});
}

FSignal Grass(FSynth& S)
{
    return Mix({{S.Burst(60, 320, 0.02), 0.7},
                {S.Noise(0.15, 2200, 7500).Swelled(0.2), 0.4},
                {S.Debris({0.14, 700, 3000, 9000, 0.0004}), 0.35}});
}

FSignal Dirt(FSynth& S)
{
    return Mix({{S.Burst(70, 520, 0.022), 1}, {S.Debris({0.11, 900, 600, 2800, 0.0006}), 0.3}});
}

FSignal Gravel(FSynth& S)
{
    // Here the loose stones are louder than the blow itself, the reverse of the other surfaces.
    return Mix({{S.Burst(80, 420, 0.018), 0.55}, {S.Debris({0.22, 1300, 900, 6000, 0.0008}), 1}});
}

FSignal Metal(FSynth& S)
{
    return Mix({{S.Ring(Modes::Steel, S.About(240), 0.06), 0.9},
                {S.Ring(Modes::Steel, S.About(1050), 0.03), 0.35},
                {S.Burst(250, 4500, 0.006), 0.8}});
}

// The heel comes down, then the sole.
template <FSignal (*Contact)(FSynth&)>
FSignal Step(FSynth& S)
{
    // Contact is called twice rather than reused, so heel and sole are separate draws. The sole
    // comes 50 to 75 milliseconds later, at about half the loudness and without its low end.
    return Mix({{Contact(S), 1},
                {Contact(S).HighPass(180), S.Between(0.35, 0.55), S.Between(0.05, 0.075)},
                {S.Rustle(0.16), 0.04}});
}

FSignal Splash(FSynth& S)
{
    return Mix(
        {{S.Noise(0.2, 1100, 7500).Struck(0.012, 0.03), 1}, {S.Debris({0.24, 110, 900, 3400, 0.004}), 0.6, 0.025}});
}

FSignal Land(FSynth& S)
{
    // Both feet come down, the second 0.035 seconds after the first and softer, and the gear
    // rattles last.
    return Mix({{S.Thump(62, 0.04), 0.8},
                {S.Burst(80, 900, 0.03), 1},
                {S.Burst(110, 1300, 0.018), 0.6, 0.035},
                {S.Rustle(0.25), 0.18},
                {S.Clack(2000), 0.14, 0.07}});
}

FSignal Jump(FSynth& S)
{
    return Mix({{S.Burst(140, 1400, 0.018), 0.8}, {S.Rustle(0.24), 0.6, 0.01}, {S.Clack(2500), 0.15, 0.1}});
}
} // namespace

FCueFolder FootstepCues()
{
    // The surfaces have four takes each, since steps repeat far more often than a jump or a
    // landing, which have two.
    return {"Footsteps",
            "SFX",
            {
                {"Step_Concrete", Step<Concrete>, 0.32, Range::Near, TakesPerSurface},
                {"Step_Wood", Step<Wood>, 0.3, Range::Near, TakesPerSurface},
                {"Step_Grass", Step<Grass>, 0.24, Range::Near, TakesPerSurface},
                {"Step_Dirt", Step<Dirt>, 0.3, Range::Near, TakesPerSurface},
                {"Step_Gravel", Step<Gravel>, 0.3, Range::Near, TakesPerSurface},
                {"Step_Metal", Step<Metal>, 0.3, Range::Near, TakesPerSurface},
                {"Step_WetLayer", Splash, 0.16, Range::Near, TakesPerSurface},
                {"Land", Land, 0.55, Range::Near, 2},
                {"Jump", Jump, 0.25, Range::Close, 2},
            }};
}
} // namespace Sounds

/*
 * Synthesizes the weapon sounds from noise bursts, clacks, scrapes and rings. A recipe takes the
 * synthesizer, layers signals with Mix and returns the result; a mix entry is a signal, its gain
 * and an optional start time in seconds. Short recipes for an action pulled back or slammed shut,
 * or a magazine moved, are reused inside the longer reloads. Gunshots share one template fed by a
 * row of numbers per gun, and WeaponCues binds the recipes to their cue names.
 */
#include "Sounds/CueRecipe.h"

namespace Sounds
{
namespace
{
struct FGun
{
    double CrackPeak;
    double BodyHz, BodySeconds;
    double ThumpHz;
    double TailSeconds, TailPeak;
    // The action cycling just after the shot; 0 for one worked by hand.
    double ActionHz;
};

constexpr FGun Kar98k{1.0, 2600, 0.060, 62, 0.36, 0.22, 0};
constexpr FGun Garand{0.9, 3400, 0.045, 78, 0.28, 0.19, 1700};
constexpr FGun Thompson{0.4, 1700, 0.028, 105, 0.15, 0.12, 1250};
constexpr FGun Bar{0.7, 2000, 0.042, 66, 0.21, 0.15, 900};
constexpr FGun Shotgun{0.5, 1250, 0.085, 50, 0.30, 0.24, 0};
constexpr FGun Colt{0.6, 2900, 0.024, 135, 0.17, 0.13, 2300};
constexpr FGun Mg42{1.0, 4200, 0.020, 92, 0.13, 0.11, 1500};

// Taking the gun as a template argument makes each row a plain function with the same signature as
// the other recipes, so the cue table can name it directly. This needs the guns to be constexpr
// objects at namespace scope.
template <const FGun& Gun>
FSignal Fire(FSynth& S)
{
    // Driven works on the sum of the layers, so a changed gain alters what goes into it as well as
    // the balance. For Kar98k the body burst tops out at 5200 Hz while its low-pass glides from
    // 7800 to 500 Hz over 0.24 s.
    const FSignal Report =
        Mix({{S.Burst(1800, 15000, 0.005), Gun.CrackPeak},
             {S.Burst(140, Gun.BodyHz * 2, Gun.BodySeconds).LowPass(Glide(Gun.BodyHz * 3, 500, Gun.BodySeconds * 4)),
              1},
             {S.Burst(90, 500, Gun.BodySeconds * 1.2), 0.6},
             {S.Thump(Gun.ThumpHz, Gun.BodySeconds * 0.9), 0.55}})
            .Driven(3.2);

    // The two echoes are the report itself, low-passed and delayed, the later one duller and
    // quieter. For Kar98k they come at around 0.2 s with gain 0.099 and around 0.47 s with gain
    // 0.044, so TailSeconds moves the echoes as well as the rumble.
    FSignal Shot = Mix({{Report, 1},
                        {S.Rumble(Gun.BodyHz, 350, 0.03, Gun.TailSeconds), Gun.TailPeak, 0.015},
                        {Report.LowPass(1100), Gun.TailPeak * 0.45, S.About(Gun.TailSeconds * 0.55)},
                        {Report.LowPass(600), Gun.TailPeak * 0.2, S.About(Gun.TailSeconds * 1.3)}});
    if (Gun.ActionHz > 0)
        Shot.Add(S.Clack(Gun.ActionHz).Normalized(), 0.25, 0.04);
    return Shot;
}

FSignal MagazineOut(FSynth& S, double Hz)
{
    return Mix({{S.Clack(Hz * 1.8), 0.6}, {S.Scrape(0.17, Hz * 1.2, Hz * 0.8), 0.35, 0.04}});
}

FSignal MagazineIn(FSynth& S, double Hz)
{
    // The clack and the thump start together at 0.12 s, just before the 0.13 s scrape runs out, so
    // they are heard as one impact.
    return Mix({{S.Scrape(0.13, Hz * 0.8, Hz * 1.2), 0.3}, {S.Clack(Hz), 1, 0.12}, {S.Thump(150, 0.018), 0.45, 0.12}});
}

FSignal PullBack(FSynth& S, double Hz)
{
    return Mix({{S.Clack(Hz * 1.5), 0.45}, {S.Scrape(0.11, Hz, Hz * 1.5), 0.4, 0.02}, {S.Clack(Hz * 1.2), 0.8, 0.12}});
}

FSignal SlamShut(FSynth& S, double Hz)
{
    return Mix({{S.Scrape(0.07, Hz * 1.5, Hz), 0.35}, {S.Clack(Hz * 0.85), 1, 0.06}, {S.Thump(130, 0.02), 0.4, 0.06}});
}

// Seconds spreads the steps out but leaves the pull and slam themselves at their own speed, with
// the slam fixed 0.19 s after the pull. At 1.9 s the magazine goes in at 0.99 s, the pull starts
// at 1.44 s and the slam at 1.63 s.
FSignal MagazineChange(FSynth& S, double Hz, double Seconds)
{
    return Mix({{S.Rustle(0.25), 0.1},
                {MagazineOut(S, Hz), 0.65, Seconds * 0.1},
                {S.Rustle(Seconds * 0.25), 0.16, Seconds * 0.25},
                {MagazineIn(S, Hz), 1, Seconds * 0.52},
                {PullBack(S, Hz * 1.1), 0.7, Seconds * 0.76},
                {SlamShut(S, Hz * 1.1), 1, Seconds * 0.76 + 0.19}});
}

FSignal BoltOpen(FSynth& S)
{
    return Mix({{S.Clack(2100), 0.6}, {PullBack(S, 1350), 1, 0.08}});
}

FSignal BoltClose(FSynth& S)
{
    return Mix({{SlamShut(S, 1300), 1}, {S.Clack(1800), 0.7, 0.17}});
}

FSignal Bolt(FSynth& S)
{
    return Mix({{BoltOpen(S), 0.9}, {BoltClose(S), 1, 0.33}});
}

FSignal Kar98kReload(FSynth& S)
{
    FSignal Cartridges;
    // Five clacks 55 ms apart, falling in pitch from 2900 to 2220 Hz. They are gathered in one
    // signal so that the mix below can place and level them together.
    for (int I = 0; I < 5; ++I)
        Cartridges.Add(S.Clack(2900 - 170 * I), 1, 0.055 * I);
    return Mix({{BoltOpen(S), 0.9, 0.1},
                {S.Rustle(0.45), 0.15, 0.45},
                {S.Clack(2500), 0.55, 0.98},
                {Cartridges, 0.5, 1.2},
                {BoltClose(S), 1, 1.9}});
}

FSignal GarandReload(FSynth& S)
{
    return Mix({{S.Rustle(0.45), 0.18},
                {S.Clack(2700), 0.4, 0.55},
                {MagazineIn(S, 1900), 0.8, 0.7},
                {SlamShut(S, 1200), 1, 1.15}});
}

FSignal ShellInsert(FSynth& S)
{
    return Mix(
        {{S.Scrape(0.09, 800, 1300), 0.35}, {S.Ring(Modes::Wood, 520, 0.014), 0.7, 0.08}, {S.Clack(1900), 0.8, 0.1}});
}

FSignal Pump(FSynth& S)
{
    return Mix({{PullBack(S, 850), 0.9}, {S.Ring(Modes::Wood, 310, 0.02), 0.4, 0.12}, {SlamShut(S, 950), 1, 0.22}});
}

FSignal ShotgunReload(FSynth& S)
{
    return Mix({{S.Rustle(0.3), 0.15},
                {ShellInsert(S), 0.7, 0.25},
                {ShellInsert(S), 0.65, 0.75},
                {ShellInsert(S), 0.7, 1.25},
                {Pump(S), 1, 1.7}});
}

FSignal DryFire(FSynth& S)
{
    return Mix({{S.Clack(3600), 0.35}, {S.Clack(2400), 1, 0.028}});
}

FSignal Switch(FSynth& S)
{
    return Mix({{S.Rustle(0.3), 0.55},
                {S.Clack(2600), 0.3, 0.1},
                {S.Clack(1300), 0.8, 0.23},
                {S.Thump(160, 0.02), 0.4, 0.23}});
}

FSignal Deploy(FSynth& S)
{
    return Mix({{S.Clack(1100), 0.6},
                {S.Thump(75, 0.05), 0.8, 0.18},
                {S.Clack(650), 1, 0.18},
                {S.Debris({0.35, 70, 2200, 5200, 0.007}), 0.35, 0.2},
                {PullBack(S, 950), 0.7, 0.55},
                {SlamShut(S, 900), 1, 0.76}});
}

FSignal ClipPing(FSynth& S)
{
    // The two rings lie 21 Hz apart, so they beat against each other until the shorter one dies
    // away.
    return Mix({{S.Clack(2600), 0.5}, {S.Ring(Modes::Tube, 2640, 0.17), 1}, {S.Ring(Modes::Tube, 2661, 0.13), 0.45}});
}

FSignal Casing(FSynth& S, std::span<const double> Overtones, double Hz, double RingSeconds)
{
    // Chosen once, outside the loop, so that one casing keeps its pitch from bounce to bounce.
    const double Note = S.About(Hz);
    FSignal Bounces;
    // Bounces come closer together and weaker until the gain falls to 0.1 or less: 1, 0.6, 0.36,
    // 0.216 and 0.13 make five. They start at about 0, 0.12, 0.2, 0.25 and 0.29 s, because At
    // advances by the old gap before the gap shrinks.
    for (double At = 0, Gap = S.About(0.12), Gain = 1; Gain > 0.1; At += Gap, Gap *= S.About(0.66), Gain *= 0.6)
        Bounces.Add(Mix({{S.Ring(Overtones, Note, RingSeconds), 1}, {S.Burst(Hz, 11000, 0.0015), 0.6}}), Gain, At);
    return Bounces;
}
} // namespace

FCueFolder WeaponCues()
{
    // Recipes that need more than the synthesizer are wrapped in lambdas that fix their other
    // arguments, such as pitch and duration for a magazine change.
    return {"Weapons",
            "SFX",
            {
                {"Kar98k_Fire", Fire<Kar98k>, 0.9, Range::Gunshot, 2},
                {"Garand_Fire", Fire<Garand>, 0.85, Range::Gunshot, 3},
                {"Thompson_Fire", Fire<Thompson>, 0.65, Range::Gunshot, 4},
                {"BAR_Fire", Fire<Bar>, 0.75, Range::Gunshot, 4},
                {"Shotgun_Fire", Fire<Shotgun>, 0.9, Range::Gunshot, 2},
                {"Colt_Fire", Fire<Colt>, 0.7, Range::Gunshot, 3},
                {"MG42_Fire", Fire<Mg42>, 0.65, Range::Gunshot, 4},
                {"Thompson_Reload", [](FSynth& S) { return MagazineChange(S, 1450, 1.9); }, 0.5, Range::Near},
                {"Kar98k_Reload", Kar98kReload, 0.5, Range::Near},
                {"Garand_Reload", GarandReload, 0.5, Range::Near},
                {"BAR_Reload", [](FSynth& S) { return MagazineChange(S, 980, 2.6); }, 0.55, Range::Near},
                {"Colt_Reload", [](FSynth& S) { return MagazineChange(S, 2100, 1.5); }, 0.45, Range::Near},
                {"Shotgun_Reload", ShotgunReload, 0.55, Range::Near},
                {"Shotgun_ShellInsert", ShellInsert, 0.45, Range::Near, 2},
                {"Shotgun_Pump", Pump, 0.6, Range::Near},
                {"Kar98k_Bolt", Bolt, 0.55, Range::Near},
                {"Weapon_Empty", DryFire, 0.45, Range::Close},
                {"Weapon_Switch", Switch, 0.4, Range::Close},
                {"MG42_Deploy", Deploy, 0.65, Range::Near},
                {"Garand_Ping", ClipPing, 0.4, Range::Near},
                {"Casing_Brass", [](FSynth& S) { return Casing(S, Modes::Steel, 4300, 0.03); }, 0.16, Range::Close, 3},
                {"Casing_Shotgun", [](FSynth& S) { return Casing(S, Modes::Wood, 950, 0.008); }, 0.2, Range::Close, 2},
            }};
}
} // namespace Sounds

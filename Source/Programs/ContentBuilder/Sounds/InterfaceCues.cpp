/*
 * Builds the menu and feedback sounds from three small instruments: a wooden tap, a bell chime and
 * a brassy horn. The recipes layer these with Mix, which sets each layer's peak and start, and
 * InterfaceCues lists them under the UI sound class. Tap and Chime draw random numbers from the
 * synth, while Horn draws none and sounds the same each time.
 */
#include "Sounds/CueRecipe.h"

namespace Sounds
{
namespace
{
// The chimes keep to one key, so that those that overlap agree.
constexpr double D4 = 293.66, A4 = 440, D5 = 587.33, FSharp5 = 739.99, A5 = 880, D6 = 1174.66;

FSignal Tap(FSynth& S, double Hz)
{
    return Mix({{S.Ring(Modes::Wood, Hz, 0.011), 1}, {S.Burst(Hz, 8000, 0.0015), 0.5}});
}

FSignal Chime(FSynth& S, double Hz, double DecaySeconds)
{
    // A ring begins at full strength; the 3 ms ramp takes off the click and leaves a soft note.
    return S.Ring(Modes::Bell, Hz, DecaySeconds).Shaped([](double Time) { return std::min(Time / 0.003, 1.0); });
}

FSignal Horn(double Hz, double Seconds)
{
    // Nine overtones at 1, 1/2, 1/3 and so on approach a sawtooth. The cutoff opens from 1.5 to 5
    // times the pitch in 60 ms, which gives the brassy onset. The peak lies 30 ms in, so Seconds
    // must be above 0.03, or the note never falls back to silence.
    FSignal Overtones;
    for (int Overtone = 1; Overtone <= 9; ++Overtone)
        Overtones.Add(Tone(Seconds, [=](double) { return Hz * Overtone; }), 1.0 / Overtone, 0);
    return Overtones.LowPass(Glide(Hz * 1.5, Hz * 5, 0.06)).Swelled(0.03 / Seconds);
}

FSignal Back(FSynth& S)
{
    return Mix({{Tap(S, 820), 1}, {Tap(S, 550), 0.8, 0.06}});
}

FSignal Confirm(FSynth& S)
{
    return Mix({{Tap(S, 1100), 0.5}, {Chime(S, D5, 0.06), 0.8}, {Chime(S, A5, 0.11), 1, 0.08}});
}

FSignal Error(FSynth&)
{
    // Each pair lies about a semitone apart and beats harshly, 165 - 156 = 9 times a second. The
    // lower pair enters 10 ms after the first has ended.
    return Mix(
        {{Horn(156, 0.13), 1}, {Horn(165, 0.13), 0.7}, {Horn(131, 0.22), 1, 0.14}, {Horn(139, 0.22), 0.7, 0.14}});
}

FSignal Toggle(FSynth& S)
{
    return Mix({{S.Clack(2000), 0.6}, {Tap(S, 1400), 1, 0.035}});
}

FSignal Notice(FSynth& S)
{
    return Mix({{Chime(S, A4, 0.2), 1}, {Chime(S, D5, 0.24), 0.8, 0.11}});
}

FSignal RankUp(FSynth& S)
{
    // Three rising notes overlap by 50 ms, then the chord lands at 0.46 s. Its layers must share
    // that start to strike as one.
    return Mix({{S.Thump(73, 0.12), 0.6},
                {Horn(D4, 0.2), 0.8},
                {Horn(A4, 0.2), 0.8, 0.15},
                {Horn(D5, 0.2), 0.8, 0.3},
                {S.Thump(73, 0.2), 0.7, 0.46},
                {Horn(FSharp5, 1.2), 0.7, 0.46},
                {Horn(A4, 1.2), 0.5, 0.46},
                {Horn(D4, 1.2), 0.5, 0.46},
                {S.Burst(4500, 12000, 0.25), 0.14, 0.46}});
}

FSignal Hitmarker(FSynth& S)
{
    return Mix({{S.Burst(2400, 9000, 0.004), 1}, {S.Ring(Modes::Tube, 2900, 0.012), 0.8}});
}

FSignal Kill(FSynth& S)
{
    // Contains the hitmarker itself, so a change there is heard here too.
    return Mix({{Hitmarker(S), 0.7}, {S.Thump(98, 0.05), 0.9}, {Chime(S, D6, 0.08), 0.55, 0.04}});
}
} // namespace

FCueFolder InterfaceCues()
{
    return {"UI",
            "UI",
            {
                {"UI_Hover", [](FSynth& S) { return Tap(S, 1900).LowPass(4000); }, 0.1},
                {"UI_Click",
                 [](FSynth& S) {
                     return Mix({{Tap(S, 1000), 1}, {S.Thump(190, 0.012), 0.5}});
                 },
                 0.35},
                {"UI_Back", Back, 0.3},
                {"UI_Confirm", Confirm, 0.3},
                {"UI_Error", Error, 0.3},
                {"UI_Toggle", Toggle, 0.3},
                {"UI_Chat", [](FSynth& S) { return Chime(S, D6, 0.045); }, 0.2},
                {"UI_Notice", Notice, 0.3},
                {"UI_RankUp", RankUp, 0.5},
                {"UI_Hitmarker", Hitmarker, 0.5},
                {"UI_Kill", Kill, 0.55},
            }};
}
} // namespace Sounds

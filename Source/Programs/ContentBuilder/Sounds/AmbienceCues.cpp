/*
 * Makes the weather, night, fire and thunder from noise, grains and tones. Most of the sounds are
 * layers put together by Mix, each with its loudness and sometimes a delay, and Gusting or Howl
 * makes a layer swell and sink. The loops are rendered longer than they play, while the thunder is
 * made once through. AmbienceCues lists the makers with their volume, range and length.
 */
#include "Sounds/CueRecipe.h"

namespace Sounds
{
namespace
{
constexpr double LoopSeconds = 12;
// The extra 1.5 seconds are what the loop's seam is blended with, so a looping sound has to fill
// Length and not just LoopSeconds.
constexpr double Length = LoopSeconds + 1.5;
constexpr int Stereo = 2;

// Lull is the lowest level the sound sinks to: 0.8 barely stirs, 0.15 nearly dies away. Each call
// draws its own curve, so layers in one mix don't swell together.
FSignal Gusting(FSynth& S, const FSignal& Steady, double GustsPerSecond, double Lull)
{
    return Steady.Shaped(S.Wander(Length, GustsPerSecond, Lull, 1));
}

FSignal LightRain(FSynth& S)
{
    return Mix({{Gusting(S, S.Noise(Length, 1800, 7000), 0.5, 0.8), 0.35},
                {S.Grains({Length, 260, 1800, 8000, 0.0005}), 1},
                {S.Grains({Length, 7, 900, 2400, 0.004}), 0.35}});
}

FSignal HeavyRain(FSynth& S)
{
    return Mix({{Gusting(S, S.Noise(Length, 600, 6000), 0.7, 0.7), 1},
                {Gusting(S, S.Noise(Length, 70, 500), 0.4, 0.6), 0.5},
                {S.Grains({Length, 1500, 1100, 7500, 0.0005}), 0.9}});
}

FSignal RainOnRoof(FSynth& S)
{
    return Mix({{S.Grains({Length, 420, 220, 1300, 0.003}), 1},
                {Gusting(S, S.Noise(Length, 110, 1100), 0.5, 0.7), 0.5},
                {S.Grains({Length, 2, 1000, 1700, 0.012}), 0.3}});
}

// Wind over an edge: the harder it blows, the higher it sings.
FSignal Howl(FSynth& S, double LowHz, double HighHz, double Q)
{
    // One curve drives both pitch and loudness, which ties them together. It stays between 0.15
    // and 1, so with 200 and 750 the pitch moves from about 282 to 750 and never gets down to
    // LowHz.
    const FCurve Speed = S.Wander(Length, 0.6, 0.15, 1);
    const FCurve Hz = [=](double Time) { return LowHz + (HighHz - LowHz) * Speed(Time); };
    return S.Noise(Length, 60, 3000).BandPass(Hz, Q).Shaped(Speed);
}

FSignal StormWind(FSynth& S)
{
    return Mix({{Gusting(S, S.Noise(Length, 35, 190), 0.9, 0.4), 0.8},
                {Howl(S, 200, 750, 1.5), 1},
                {Howl(S, 420, 880, 16), 0.45}});
}

FSignal WindInTrees(FSynth& S)
{
    const FCurve Flutter = S.Wander(Length, 22, 0.7, 1);
    const FSignal Leaves =
        Mix({{S.Noise(Length, 1300, 5000).Shaped(Flutter), 1}, {S.Grains({Length, 500, 2200, 7000, 0.0004}), 0.5}});
    // The quick flutter is already in the leaves; the slow gusts are laid over it.
    return Mix({{Gusting(S, Leaves, 0.45, 0.15), 0.7}, {Howl(S, 170, 480, 1), 1}});
}

FSignal Cricket(FSynth& S, double Hz, double ChirpsPerSecond)
{
    const FSignal Stroke = Tone(0.02, Glide(Hz * 1.02, Hz, 0.02)).Swelled(0.3);
    FSignal Song;
    // A chirp is three strokes of 0.02 seconds, 0.029 apart, so it is over 0.078 after At.
    // Stopping 0.1 before the end keeps the last one whole. The random start and spacing keep
    // several crickets out of step. ChirpsPerSecond must be above 0.
    for (double At = S.Between(0, 0.5); At < Length - 0.1; At += S.About(1 / ChirpsPerSecond))
        for (int I = 0; I < 3; ++I)
            Song.Add(Stroke, S.Between(0.7, 1), At + 0.029 * I);
    return Gusting(S, Song, 0.3, 0.2);
}

FSignal Night(FSynth& S)
{
    return Mix({{Cricket(S, S.About(4400), 2.3), 0.7},
                {Cricket(S, S.About(3800), 1.5), 0.4},
                {Cricket(S, S.About(5100), 3.4), 0.25},
                {Gusting(S, S.Noise(Length, 50, 330), 0.3, 0.5), 0.7}});
}

FSignal Fire(FSynth& S)
{
    return Mix({{Gusting(S, S.Noise(Length, 45, 280), 7, 0.45), 0.6},
                {Gusting(S, S.Noise(Length, 1500, 6000), 3, 0.3), 0.07},
                {Gusting(S, S.Grains({Length, 55, 1400, 7500, 0.0003}), 2, 0.3), 0.8},
                {S.Grains({Length, 3, 500, 1900, 0.0016}), 1}});
}

FSignal NearThunder(FSynth& S)
{
    const FCurve Tearing = S.Wander(2, 55, 0.1, 1);
    // Only the strike is driven; the rumbles that roll on after it are mixed in clean.
    const FSignal Strike =
        Mix({{S.Burst(500, 9000, 0.2).Shaped(Tearing), 1}, {S.Rumble(2200, 180, 0.02, 0.35), 1, 0.07}}).Driven(2.5);
    return Mix({{Strike, 1}, {S.Rumble(600, 90, 0.25, 1), 0.7, 0.3}, {S.Rumble(260, 70, 0.5, 0.9), 0.4, 1.9}});
}

FSignal FarThunder(FSynth& S)
{
    // The second roll comes after a random delay, so the two takes differ in timing as well.
    return Mix({{S.Rumble(380, 90, 0.45, 0.8), 1}, {S.Rumble(240, 65, 0.6, 1), 0.75, S.Between(1.1, 1.9)}})
        .LowPass(600);
}
} // namespace

FCueFolder AmbienceCues()
{
    return {"Ambience",
            "Ambience",
            {
                {"Amb_Rain_Light", LightRain, 0.35, Range::Everywhere, 1, LoopSeconds, Stereo},
                {"Amb_Rain_Heavy", HeavyRain, 0.4, Range::Everywhere, 1, LoopSeconds, Stereo},
                {"Amb_Rain_Roof", RainOnRoof, 0.4, Range::Everywhere, 1, LoopSeconds, Stereo},
                {"Amb_Wind_Storm", StormWind, 0.45, Range::Everywhere, 1, LoopSeconds, Stereo},
                {"Amb_Wind_Trees", WindInTrees, 0.3, Range::Everywhere, 1, LoopSeconds, Stereo},
                {"Amb_Night", Night, 0.16, Range::Everywhere, 1, LoopSeconds, Stereo},
                {"Amb_Fire", Fire, 0.6, {250, 2000}, 1, LoopSeconds},
                {"Thunder_Near", NearThunder, 0.9, Range::Everywhere, 2},
                {"Thunder_Far", FarThunder, 0.65, Range::Everywhere, 2},
            }};
}
} // namespace Sounds

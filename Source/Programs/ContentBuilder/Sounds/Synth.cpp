/*
 * Makes the basic noises, tones and grains, and combines them into clacks, scrapes and rustles.
 * All chance comes from one generator seeded with the cue's name and take, so the order of the
 * draws is part of the sound: one draw more or less changes what follows. Most sounds are made at
 * full level and then given an envelope from Signal.cpp.
 */
#include "Sounds/Synth.h"

#include <algorithm>
#include <cmath>

namespace Sounds
{
namespace
{
// After seven decay times a sound is 60 dB down.
constexpr double AudibleDecays = 7;
// About nine samples: instant to the ear, yet not a bare step.
constexpr double InstantSeconds = 0.0002;

FSignal DampedSine(double Hz, double DecaySeconds)
{
    return FSignal(DecaySeconds * AudibleDecays,
                   [=](double Time) { return std::sin(Turn * Hz * Time) * std::exp(-Time / DecaySeconds); });
}
} // namespace

FSignal Tone(double Seconds, const FCurve& Hz)
{
    // Adds up the phase step by step, so a moving pitch bends the wave without jumps. Hz * Time
    // would jump as Hz changes.
    double Phase = 0;
    return FSignal(Seconds, [&](double Time) { return std::sin(Phase += Turn * Hz(Time) / SampleRateHz); });
}

FSynth::FSynth(std::string_view Name, int Take)
{
    std::vector<int> Words(Name.begin(), Name.end());
    Words.push_back(Take);
    std::seed_seq Seed(Words.begin(), Words.end());
    Random.seed(Seed);
}

double FSynth::Between(double Low, double High)
{
    // Scales the raw output directly: the standard fixes the numbers of mt19937, but leaves those
    // of its distributions to each library.
    return std::lerp(Low, High, double(Random()) / double(std::mt19937::max()));
}

double FSynth::About(double Value)
{
    return Value * Between(0.92, 1.08);
}

FCurve FSynth::Wander(double Seconds, double TurnsPerSecond, double Low, double High)
{
    // Two extra values give the last stretch an end to move towards: 0.36 s at 70 turns makes 25 +
    // 2 = 27. All are drawn now and copied into the curve, so calling it later draws nothing.
    std::vector<double> Turns(size_t(Seconds * TurnsPerSecond) + 2);
    std::ranges::generate(Turns, [&] { return Between(Low, High); });
    return [Turns, TurnsPerSecond](double Time) {
        // The limit keeps Index + 1 inside the table; past the end, the curve holds its last
        // value.
        const size_t Index = std::min(size_t(Time * TurnsPerSecond), Turns.size() - 2);
        const double Along = std::min(Time * TurnsPerSecond - double(Index), 1.0);
        return std::lerp(Turns[Index], Turns[Index + 1], Along * Along * (3 - 2 * Along));
    };
}

FSignal FSynth::Noise(double Seconds, double LowHz, double HighHz)
{
    return FSignal(Seconds, [this](double) { return Between(-1, 1); }).HighPass(LowHz).LowPass(HighHz);
}

FSignal FSynth::Burst(double LowHz, double HighHz, double DecaySeconds)
{
    return Noise(DecaySeconds * AudibleDecays, LowHz, About(HighHz)).Struck(InstantSeconds, DecaySeconds);
}

FSignal FSynth::Thump(double Hz, double DecaySeconds)
{
    // The pitch starts 2.2 times higher and lands after one decay time: 72 Hz falls from about 158
    // Hz.
    const double EndHz = About(Hz);
    return Tone(DecaySeconds * AudibleDecays, Glide(EndHz * 2.2, EndHz, DecaySeconds)).Struck(0.001, DecaySeconds);
}

FSignal FSynth::Ring(std::span<const double> Overtones, double Hz, double DecaySeconds)
{
    FSignal Result;
    for (const double Overtone : Overtones)
    {
        // Drawn before the test, so that an overtone left out for being too high still uses its
        // draw and later sounds stay as they are.
        const double Gain = Between(0.6, 1) / Overtone;
        if (Hz * Overtone < SampleRateHz * 0.4)
            Result.Add(DampedSine(Hz * Overtone, DecaySeconds / std::sqrt(Overtone)), Gain, 0);
    }
    return Result;
}

FSignal FSynth::Grains(const FGrains& Grains)
{
    // Starts as silence of the full length, so that it lasts at least Seconds even with few
    // grains. A late grain may ring on past it.
    FSignal Result(Grains.Seconds, [](double) { return 0.0; });
    for (int I = 0; I < Grains.Seconds * Grains.PerSecond; ++I)
    {
        // Spreads the grains evenly by ratio, not by Hz, so that the high ones don't dominate.
        const double Hz = Grains.LowHz * std::pow(Grains.HighHz / Grains.LowHz, Between(0, 1));
        const FSignal Grain = DampedSine(Hz, Grains.DecaySeconds * Between(0.5, 1.5));
        // The fourth power makes most grains faint: a draw of 0.65 gives 0.18, and the lowest
        // gives 0.008.
        const double Gain = std::pow(Between(0.3, 1), 4);
        Result.Add(Grain, Gain, Between(0, Grains.Seconds));
    }
    return Result;
}

FSignal FSynth::Debris(const FGrains& Falling)
{
    // Leaves about e^-3.5, 3 %, at the end.
    return Grains(Falling).Struck(0.004, Falling.Seconds / 3.5);
}

FSignal FSynth::Whoosh(double Seconds, double FromHz, double ToHz, double Q)
{
    const FCurve Hz = Glide(About(FromHz), ToHz, Seconds);
    return Noise(Seconds, 60, 9000).BandPass(Hz, Q).Swelled(0.4);
}

FSignal FSynth::Rumble(double FromHz, double ToHz, double AttackSeconds, double DecaySeconds)
{
    // Dulling ends after three decay times, while the sound lasts seven. Longer decays roll more
    // slowly: 0.25 s gives 8 turns a second, 1 s gives 4.
    const double Seconds = AttackSeconds + DecaySeconds * AudibleDecays;
    const FCurve Dulling = Glide(FromHz, ToHz, DecaySeconds * 3);
    const FCurve Rolling = Wander(Seconds, 4 / std::sqrt(DecaySeconds), 0.4, 1);
    return Noise(Seconds, 30, 12000)
        .LowPass(Dulling)
        // Makes up for what the falling cutoff takes, so that the decay alone sets the level.
        .Shaped([&](double Time) { return Rolling(Time) * std::sqrt(FromHz / Dulling(Time)); })
        .Struck(AttackSeconds, DecaySeconds);
}

FSignal FSynth::Clack(double Hz)
{
    // For 2800 Hz: a click from 1960 Hz up, a short steel ring near 2800 Hz, and a dull knock
    // between 350 and 1400 Hz that gives it weight.
    return Mix({{Burst(Hz * 0.7, 10000, 0.003), 1},
                {Ring(Modes::Steel, About(Hz), 0.014), 0.6},
                {Burst(Hz / 8, Hz / 2, 0.012), 0.5}});
}

FSignal FSynth::Scrape(double Seconds, double FromHz, double ToHz)
{
    // One curve shapes both bands, so they stutter together as one contact.
    const FCurve Chatter = Wander(Seconds, 180, 0.2, 1);
    return Mix({{Whoosh(Seconds, FromHz, ToHz, 7), 1}, {Whoosh(Seconds, FromHz * 2.3, ToHz * 2.3, 5), 0.6}})
        .Shaped(Chatter);
}

FSignal FSynth::Rustle(double Seconds)
{
    const FCurve Folds = Wander(Seconds, 45, 0.15, 1);
    return Noise(Seconds, 450, 3200).Shaped(Folds).Swelled(0.35);
}
} // namespace Sounds

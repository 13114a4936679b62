#pragma once

#include "Sounds/Signal.h"

#include <random>
#include <span>
#include <string_view>

namespace Sounds
{
// The overtones of struck things, as multiples of their lowest note.
namespace Modes
{
constexpr double Steel[] = {1, 1.59, 2.14, 2.76, 3.43, 4.52, 5.4};
constexpr double Wood[] = {1, 1.72, 2.57, 3.9};
constexpr double Tube[] = {1, 2.76, 5.4};
constexpr double Bell[] = {1, 2, 3.01, 4.2};
} // namespace Modes

struct FGrains
{
    double Seconds, PerSecond, LowHz, HighHz;
    double DecaySeconds = 0.001;
};

// The raw materials of the recipes. The same name and take always give the same sound.
class FSynth
{
public:
    FSynth(std::string_view Name, int Take);

    double Between(double Low, double High);
    // The value, off by up to 8 %: no two takes of a footstep are alike.
    double About(double Value);
    // A smooth random curve between two values, with a number of turns a second.
    FCurve Wander(double Seconds, double TurnsPerSecond, double Low, double High);

    FSignal Noise(double Seconds, double LowHz, double HighHz);
    // Noise that starts at once and dies away.
    FSignal Burst(double LowHz, double HighHz, double DecaySeconds);
    // A falling sine: the weight of a blow.
    FSignal Thump(double Hz, double DecaySeconds);
    // A struck object ringing out; higher overtones die sooner.
    FSignal Ring(std::span<const double> Overtones, double Hz, double DecaySeconds);
    // Many tiny ticks, most of them faint: gravel, rain, embers.
    FSignal Grains(const FGrains& Grains);
    // Grains that thin out: what falls after an impact.
    FSignal Debris(const FGrains& Grains);
    // Air moving past.
    FSignal Whoosh(double Seconds, double FromHz, double ToHz, double Q = 2);
    // A report rolling away over the land, ever duller.
    FSignal Rumble(double FromHz, double ToHz, double AttackSeconds, double DecaySeconds);

    // Steel parts meeting; the lower, the heavier.
    FSignal Clack(double Hz);
    // Steel sliding over steel.
    FSignal Scrape(double Seconds, double FromHz, double ToHz);
    // Cloth and webbing.
    FSignal Rustle(double Seconds);

private:
    std::mt19937 Random;
};

FSignal Tone(double Seconds, const FCurve& Hz);
} // namespace Sounds

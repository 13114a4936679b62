#pragma once

#include <functional>
#include <initializer_list>
#include <numbers>
#include <vector>

namespace Sounds
{
constexpr int SampleRateHz = 44100;
constexpr double Turn = 2 * std::numbers::pi;

// A value over time in seconds: a gain, a pitch, a cutoff.
using FCurve = std::function<double(double Seconds)>;

// Moves from one frequency to another at an even musical pace, then stays.
FCurve Glide(double FromHz, double ToHz, double Seconds);

// A state-variable filter, which stays stable while its frequency moves.
class FFilter
{
public:
    struct FOutput
    {
        double Low, Band, High;
    };

    void Tune(double Hz, double Q);
    FOutput Process(double Input);

private:
    double Warp = 0, Damping = 1, BandState = 0, LowState = 0;
};

// One channel of sound. Every operation returns a new signal, so that a recipe reads as a chain.
class FSignal
{
public:
    FSignal() = default;
    FSignal(double Seconds, const FCurve& SampleAt);

    double Seconds() const { return double(Samples.size()) / SampleRateHz; }
    float Peak() const;

    // Adds another signal, growing to hold it.
    void Add(const FSignal& Other, double Gain, double AtSeconds);

    FSignal LowPass(double Hz) const;
    FSignal LowPass(const FCurve& Hz) const;
    FSignal HighPass(double Hz) const;
    FSignal BandPass(const FCurve& Hz, double Q) const;

    FSignal Shaped(const FCurve& Gain) const;
    // Rises over the attack, then falls by a factor e every DecaySeconds.
    FSignal Struck(double AttackSeconds, double DecaySeconds) const;
    // Rises smoothly from silence until PeakAt (a fraction of the length) and returns to silence.
    FSignal Swelled(double PeakAt) const;
    // Soft clipping: 1 is barely heard, 4 is a microphone too close to a muzzle.
    FSignal Driven(double Amount) const;
    FSignal Normalized(double ToPeak = 1) const;

    // Without its inaudible end, and fading to exactly zero.
    FSignal Trimmed() const;
    // Cut to a length; the overhang is faded into the start, so that the end runs into it without a seam.
    FSignal Looped(double LoopSeconds) const;

    std::vector<float> Samples;

private:
    FSignal Filtered(const FCurve& Hz, double Q, double FFilter::FOutput::*Tap) const;
};

struct FLayer
{
    FSignal Signal;
    // The layer's peak in the mix, whatever its own level.
    double Peak = 1;
    double AtSeconds = 0;
};

FSignal Mix(std::initializer_list<FLayer> Layers);
} // namespace Sounds

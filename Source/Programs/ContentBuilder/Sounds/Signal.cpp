/*
 * Holds the sample arithmetic beneath the synth and the recipes: creating, filtering, shaping,
 * clipping, cutting and layering a mono signal. Curves are functions of time in seconds, evaluated
 * sample by sample from the signal's start. Filters and envelopes work on copies, while Add
 * changes its own signal and is what Mix and Normalized build on.
 */
#include "Sounds/Signal.h"

#include <algorithm>
#include <cmath>

namespace Sounds
{
namespace
{
// About 1 / sqrt(2), the value at which a second-order filter passes its band without a bump at
// the cutoff.
constexpr double FlatQ = 0.707;
// Retuning every 16 samples, about 0.36 ms, spares a tangent and a curve call on the others.
constexpr size_t SamplesPerRetune = 16;
constexpr float InaudibleBelowPeak = 0.001f;
constexpr double EndFadeSeconds = 0.01;

size_t SampleCount(double Seconds)
{
    // Seconds must not be negative, as the count is unsigned.
    return size_t(std::lround(Seconds * SampleRateHz));
}

double TimeOf(size_t Sample)
{
    return double(Sample) / SampleRateHz;
}

FCurve Constant(double Value)
{
    return [Value](double) { return Value; };
}
} // namespace

FCurve Glide(double FromHz, double ToHz, double Seconds)
{
    // Equal times give equal ratios: from 400 to 1600 Hz, the halfway point is 800 Hz. Both
    // frequencies and Seconds must be above zero.
    return [=](double Time) { return FromHz * std::pow(ToHz / FromHz, std::min(Time / Seconds, 1.0)); };
}

void FFilter::Tune(double Hz, double Q)
{
    // The tangent goes to infinity at half the sample rate; the clamp stops at 0.48 of the rate,
    // 21168 Hz.
    Warp = std::tan(std::numbers::pi * std::clamp(Hz / SampleRateHz, 1e-6, 0.48));
    Damping = 1 / Q;
}

FFilter::FOutput FFilter::Process(double Input)
{
    // High depends on the Band and Low it is about to cause, so the loop is solved algebraically
    // here. The two states are the integrators' memory, not the last outputs, and must be updated
    // after all three results are known.
    const double High = (Input - (Damping + Warp) * BandState - LowState) / (1 + Warp * (Damping + Warp));
    const double Band = Warp * High + BandState;
    const double Low = Warp * Band + LowState;
    BandState = Warp * High + Band;
    LowState = Warp * Band + Low;
    // Scaling by the damping keeps the gain at the centre at 1, whatever Q is.
    return {Low, Band * Damping, High};
}

FSignal::FSignal(double Seconds, const FCurve& SampleAt) : Samples(SampleCount(Seconds))
{
    // SampleAt must be called once per sample and in order: Tone, Noise and the vocal folds keep
    // state between calls.
    for (size_t I = 0; I < Samples.size(); ++I)
        Samples[I] = float(SampleAt(TimeOf(I)));
}

float FSignal::Peak() const
{
    float Highest = 0;
    for (const float Sample : Samples)
        Highest = std::max(Highest, std::abs(Sample));
    return Highest;
}

void FSignal::Add(const FSignal& Other, double Gain, double AtSeconds)
{
    const size_t Start = SampleCount(AtSeconds);
    // Samples added by growing are zero, so a late start leaves silence before it.
    Samples.resize(std::max(Samples.size(), Start + Other.Samples.size()));
    for (size_t I = 0; I < Other.Samples.size(); ++I)
        Samples[Start + I] += float(Gain * Other.Samples[I]);
}

FSignal FSignal::Filtered(const FCurve& Hz, double Q, double FFilter::FOutput::*Tap) const
{
    FSignal Result = *this;
    FFilter Filter;
    for (size_t I = 0; I < Samples.size(); ++I)
    {
        // Sample 0 always tunes, which the filter needs before its first input.
        if (I % SamplesPerRetune == 0)
            Filter.Tune(Hz(TimeOf(I)), Q);
        Result.Samples[I] = float(Filter.Process(Samples[I]).*Tap);
    }
    return Result;
}

FSignal FSignal::LowPass(double Hz) const
{
    return LowPass(Constant(Hz));
}

FSignal FSignal::LowPass(const FCurve& Hz) const
{
    return Filtered(Hz, FlatQ, &FFilter::FOutput::Low);
}

FSignal FSignal::HighPass(double Hz) const
{
    return Filtered(Constant(Hz), FlatQ, &FFilter::FOutput::High);
}

FSignal FSignal::BandPass(const FCurve& Hz, double Q) const
{
    return Filtered(Hz, Q, &FFilter::FOutput::Band);
}

FSignal FSignal::Shaped(const FCurve& Gain) const
{
    FSignal Result = *this;
    for (size_t I = 0; I < Samples.size(); ++I)
        Result.Samples[I] *= float(Gain(TimeOf(I)));
    return Result;
}

FSignal FSignal::Struck(double AttackSeconds, double DecaySeconds) const
{
    return Shaped([=](double Time) {
        // Both branches give 1 where they meet. An attack of 0 is allowed, since the first branch
        // is then never taken.
        return Time < AttackSeconds ? Time / AttackSeconds : std::exp((AttackSeconds - Time) / DecaySeconds);
    });
}

FSignal FSignal::Swelled(double PeakAt) const
{
    return Shaped([PeakAt, Length = Seconds()](double Time) {
        const double Along = Time / Length;
        const double Height = Along < PeakAt ? Along / PeakAt : (1 - Along) / (1 - PeakAt);
        // Flattens the slope at both ends and at the peak. With PeakAt 0.4, halfway along the
        // height is 0.83 and the gain 0.93.
        return Height * Height * (3 - 2 * Height);
    });
}

FSignal FSignal::Driven(double Amount) const
{
    // Setting the peak first makes the distortion depend on Amount alone, not on the level that
    // comes in.
    FSignal Result = Normalized(Amount);
    for (float& Sample : Result.Samples)
        Sample = std::tanh(Sample);
    return Result;
}

FSignal FSignal::Normalized(double ToPeak) const
{
    FSignal Result;
    const float Highest = Peak();
    // Silence has no peak to divide by and stays silent.
    Result.Add(*this, Highest > 0 ? ToPeak / Highest : 0, 0);
    return Result;
}

FSignal FSignal::Trimmed() const
{
    FSignal Result = *this;
    const float Inaudible = Peak() * InaudibleBelowPeak;
    while (!Result.Samples.empty() && std::abs(Result.Samples.back()) < Inaudible)
        Result.Samples.pop_back();

    // Measured to the last sample, not to the end, so that the last gain is exactly 0.
    const double LastTime = Result.Seconds() - TimeOf(1);
    return Result.Shaped([=](double Time) { return std::min(1.0, (LastTime - Time) / EndFadeSeconds); });
}

FSignal FSignal::Looped(double LoopSeconds) const
{
    const size_t Length = std::min(SampleCount(LoopSeconds), Samples.size());
    // The recipe must run longer than the loop, or nothing is left to blend. A 3 s signal looped
    // at 2 s fades its third second into its first. Sample 0 then equals the one that followed the
    // loop's last sample, which hides the seam.
    const size_t Overhang = std::min(Samples.size() - Length, Length);
    FSignal Result = *this;
    Result.Samples.resize(Length);
    for (size_t I = 0; I < Overhang; ++I)
    {
        // Equal power: the two stretches are unrelated noise, so a linear fade would dip.
        const double Angle = Turn / 4 * double(I) / double(Overhang);
        Result.Samples[I] = float(Samples[I] * std::sin(Angle) + Samples[Length + I] * std::cos(Angle));
    }
    return Result;
}

FSignal Mix(std::initializer_list<FLayer> Layers)
{
    FSignal Result;
    for (const FLayer& Layer : Layers)
        Result.Add(Layer.Signal.Normalized(), Layer.Peak, Layer.AtSeconds);
    return Result;
}
} // namespace Sounds

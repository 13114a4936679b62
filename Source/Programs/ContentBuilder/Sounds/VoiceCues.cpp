/*
 * Makes voices for the zombies and the players. VocalFolds produces a buzz, ThroughMouth filters
 * it with four gliding resonances, and Utter combines and distorts the two; Breathe sends noise
 * through the same mouth. An FThroat says who cries and an FCry how, so the recipes at the end
 * mostly choose numbers and add breath or gurgling.
 */
#include "Sounds/CueRecipe.h"

#include <array>
#include <cmath>

namespace Sounds
{
namespace
{
// The resonances of a man's mouth, in Hz.
using FVowel = std::array<double, 4>;
constexpr FVowel Ah{730, 1090, 2440, 3400};
constexpr FVowel Eh{560, 1750, 2480, 3500};
constexpr FVowel Uh{620, 1190, 2390, 3350};
constexpr FVowel Oh{520, 850, 2410, 3300};
constexpr FVowel Oo{340, 800, 2240, 3250};
// Sharpness and level of the four resonances, matched by index with the vowels.
constexpr FVowel FormantQ{6, 9, 13, 14};
// Between two neighbouring resonances their bands are in opposite phase; alternating signs make
// them add up there, not cancel.
constexpr FVowel FormantGain{1, -0.8, 0.45, -0.25};

struct FThroat
{
    // Below 1 for a bigger, slacker throat.
    double FormantScale;
    // How unevenly the vocal folds beat, 0 to 1.
    double Growl;
    // Noise mixed into the buzz, as a share of the airflow.
    double Breath;
    double Drive;
};

constexpr FThroat Soldier{1, 0.18, 0.2, 1.5};
// The scale of 0.84 moves the first resonance of Ah from 730 to about 613 Hz.
constexpr FThroat Undead{0.84, 0.8, 0.5, 3};

struct FCry
{
    double Seconds;
    // Where pitch and loudness are highest, as a fraction of the length.
    double PeakAt;
    // Pitch glides from the first to the second until PeakAt, then to the third. PeakAt must lie
    // strictly between 0 and 1, as each glide needs some time.
    double StartHz, PeakHz, EndHz;
    FVowel From, To;
};

// The buzz of the vocal folds: a slow opening and a sharp closing in each period, no two periods alike.
FSignal VocalFolds(FSynth& S, const FThroat& Throat, const FCry& Cry)
{
    const double PeakTime = Cry.Seconds * Cry.PeakAt;
    const double PeakHz = S.About(Cry.PeakHz);
    const FCurve Rise = Glide(Cry.StartHz, PeakHz, PeakTime);
    const FCurve Fall = Glide(PeakHz, Cry.EndHz, Cry.Seconds - PeakTime);
    const FCurve Tremble = S.Wander(Cry.Seconds, 13, 0.96, 1.04);

    // Lives across the samples through the reference capture, and relies on their being made in
    // order.
    double Phase = 0, Jitter = 1, Strength = 1;
    bool bOddPeriod = false;
    return FSignal(Cry.Seconds, [&](double Time) {
        Phase += (Time < PeakTime ? Rise(Time) : Fall(Time - PeakTime)) * Tremble(Time) * Jitter / SampleRateHz;
        if (Phase >= 1)
        {
            // Keeps the remainder, so that periods need not be a whole number of samples and the
            // pitch stays true.
            Phase -= 1;
            bOddPeriod = !bOddPeriod;
            // New values are drawn only as a period starts, so none bends midway. With Undead's
            // growl of 0.8 the pitch strays by up to 12.8 %, and strength alternates between 0.2
            // to 0.68 and 0.76 to 1.
            Jitter = 1 + Throat.Growl * S.Between(-0.16, 0.16);
            // Every other beat weaker: the octave below that makes a growl.
            Strength = 1 - Throat.Growl * (bOddPeriod ? S.Between(0.4, 1) : S.Between(0, 0.3));
        }
        // Rises to 1/3 at a third of the period, falls to -1 at its end and snaps back to 0. That
        // jump gives the overtones which the mouth then shapes; over a period the flow averages 0.
        const double Airflow = 2 * Phase - 3 * Phase * Phase;
        return Strength * (Airflow + Throat.Breath * Phase * S.Between(-1, 1));
    });
}

FSignal ThroughMouth(const FSignal& Source, const FVowel& From, const FVowel& To, double Scale)
{
    FSignal Result;
    // Each resonance filters the source itself, side by side; in a row, they would remove each
    // other's bands.
    for (size_t I = 0; I < From.size(); ++I)
        Result.Add(Source.BandPass(Glide(From[I] * Scale, To[I] * Scale, Source.Seconds()), FormantQ[I]),
                   FormantGain[I], 0);
    return Result;
}

FSignal Utter(FSynth& S, const FThroat& Throat, const FCry& Cry)
{
    const FSignal Folds = VocalFolds(S, Throat, Cry);
    const FSignal Mouth = ThroughMouth(Folds, Cry.From, Cry.To, S.About(Throat.FormantScale));
    // The folds below 260 Hz add chest under the mouth. The low pass softens what the drive adds,
    // and the swell comes last because the drive would flatten it.
    return Mix({{Mouth, 1}, {Folds.LowPass(260), 0.25}}).Driven(Throat.Drive).LowPass(5500).Swelled(Cry.PeakAt);
}

FSignal Breathe(FSynth& S, double Seconds, const FVowel& From, const FVowel& To, double PeakAt)
{
    return ThroughMouth(S.Noise(Seconds, 300, 4500), From, To, 1).Swelled(PeakAt);
}

FSignal Gurgle(FSynth& S, double Seconds)
{
    // Grains of about 7 ms at low pitches sound like bubbles; 1.5 s holds 83 of them.
    return S.Grains({Seconds, 55, 220, 900, 0.007}).Swelled(0.4);
}

FSignal ZombieIdle(FSynth& S)
{
    return Mix({{Utter(S, Undead, {S.About(1.8), 0.35, 68, 92, 55, Oo, Uh}), 1}, {Gurgle(S, 1.5), 0.2, 0.3}});
}

FSignal ZombieAttack(FSynth& S)
{
    return Mix({{Utter(S, Undead, {0.65, 0.18, 125, 215, 105, Eh, Ah}), 1}, {Breathe(S, 0.6, Eh, Ah, 0.12), 0.45}});
}

FSignal ZombiePain(FSynth& S)
{
    return Utter(S, Undead, {S.About(0.42), 0.12, 165, 190, 85, Ah, Oh});
}

FSignal ZombieDeath(FSynth& S)
{
    // Pitch sinks to 38 Hz, where single beats are heard. The last breath starts at 1.05 s and
    // outlasts the cry, which ends at 1.45 s.
    return Mix({{Utter(S, Undead, {1.45, 0.08, 150, 185, 38, Ah, Oo}), 1},
                {Gurgle(S, 1), 0.35, 0.6},
                {Breathe(S, 0.7, Uh, Oo, 0.3), 0.12, 1.05}});
}

FSignal ZombieSpawn(FSynth& S)
{
    // The second voice lies about an octave lower and shares length and peak, so the two swell as
    // one. The rumble lasts 0.5 + 7 * 0.25 = 2.25 s and trails after them.
    return Mix({{Utter(S, Undead, {1.7, 0.55, 58, 160, 90, Oo, Ah}), 1},
                {Utter(S, Undead, {1.7, 0.55, 40, 78, 48, Oo, Oh}), 0.55},
                {S.Rumble(260, 80, 0.5, 0.25), 0.35}});
}

FSignal PlayerPain(FSynth& S)
{
    return Mix({{Utter(S, Soldier, {S.About(0.27), 0.15, 165, 200, 118, Ah, Uh}), 1},
                {Breathe(S, 0.25, Uh, Uh, 0.3), 0.14, 0.13}});
}

FSignal PlayerDeath(FSynth& S)
{
    return Mix({{Utter(S, Soldier, {1, 0.1, 205, 275, 92, Ah, Oh}), 1}, {Breathe(S, 0.65, Uh, Oo, 0.3), 0.13, 0.72}});
}

FSignal PlayerBreath(FSynth& S)
{
    // Breath in peaks late, at 0.7 of its length, and breath out early, at 0.15, which tells them
    // apart. A pause of 0.1 s lies between, and a faint voice colours the start of the second.
    return Mix({{Breathe(S, 0.65, Uh, Eh, 0.7), 0.6},
                {Breathe(S, 0.95, Ah, Oh, 0.15), 1, 0.75},
                {Utter(S, Soldier, {0.3, 0.3, 115, 122, 95, Uh, Oh}), 0.2, 0.77}});
}
} // namespace

FCueFolder ZombieCues()
{
    return {"Zombies",
            "Voice",
            {
                {"Zombie_Idle", ZombieIdle, 0.45, Range::Near, 4},
                {"Zombie_Attack", ZombieAttack, 0.65, Range::Shout, 3},
                {"Zombie_Pain", ZombiePain, 0.55, Range::Shout, 3},
                {"Zombie_Death", ZombieDeath, 0.65, Range::Shout, 2},
                {"Zombie_Spawn", ZombieSpawn, 0.6, Range::Shout},
            }};
}

FCueFolder PlayerCues()
{
    return {"Players",
            "Voice",
            {
                {"Player_Pain", PlayerPain, 0.5, Range::Near, 3},
                {"Player_Death", PlayerDeath, 0.6, Range::Shout, 2},
                {"Player_Breath", PlayerBreath, 0.35, Range::Close, 2},
            }};
}
} // namespace Sounds

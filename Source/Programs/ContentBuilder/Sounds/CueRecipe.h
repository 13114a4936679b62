#pragma once

#include "Sounds/Synth.h"

namespace Sounds
{
// Full volume within the inner radius, silence beyond the outer one.
struct FRange
{
    double InnerCm = 0, OuterCm = 0;
};

namespace Range
{
constexpr FRange Everywhere{};
constexpr FRange Close{120, 1200};
constexpr FRange Near{250, 2800};
constexpr FRange Shout{450, 4500};
constexpr FRange Gunshot{1000, 16000};
constexpr FRange Blast{1800, 25000};
} // namespace Range

struct FCueRecipe
{
    const char* Name;
    FSignal (*Make)(FSynth&);
    double Volume;
    FRange Range = Range::Everywhere;
    // How many different waves the cue picks from.
    int Takes = 1;
    // Above 0 for a loop; Make then returns more than this, to blend the seam with.
    double LoopSeconds = 0;
    int Channels = 1;
};

struct FCueFolder
{
    const char* Name;
    const char* SoundClass;
    std::vector<FCueRecipe> Cues;
};

FCueFolder WeaponCues();
FCueFolder MeleeCues();
FCueFolder ImpactCues();
FCueFolder ExplosionCues();
FCueFolder FootstepCues();
FCueFolder ZombieCues();
FCueFolder PlayerCues();
FCueFolder InterfaceCues();
FCueFolder AmbienceCues();
} // namespace Sounds

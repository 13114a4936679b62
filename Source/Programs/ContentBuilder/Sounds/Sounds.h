#pragma once

class FOutput;

// The sound classes, and every cue that plays once with its waves.
void BuildSounds(FOutput& Output);
// Rain, wind, night, fire and thunder, which take longest.
void BuildAmbience(FOutput& Output);

#pragma once

#include "sound.h"

namespace pomki::soundgen {

struct Levels {
    double peakDb;
    double rmsDb;       // over the whole clip
    double loudnessDb;  // what Master() evens out, see below
};

Levels Measure(const Sound& sound);
void Scale(Sound& sound, double gain);

// Finishes a clip for the game: no DC offset; one-shots start and end on
// exact silence with their inaudible tail trimmed; the whole brought to a
// loudness of `loudnessDb` with its peaks kept under `ceilingDb`. Loops get
// only a static gain (a limiter would need to know the loop wraps), so a loop
// whose peaks forbid the target comes out quieter.
//
// Loudness is the mean, in dB, of the RMS over the whole clip and over its
// loudest 400 ms: the first alone would let a blast with a long tail hit far
// harder than a click, the second alone would bury the click's neighbours.
void Master(Sound& sound, double loudnessDb, double ceilingDb);

// Ends a one-shot by `seconds` at the latest, its last `fade` seconds
// fading out, for a ringing tail that would otherwise run long.
void EndBy(Sound& sound, double seconds, double fade);

}  // namespace pomki::soundgen

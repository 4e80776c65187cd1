#pragma once

#include <vector>

#include "random.h"

namespace pomki::soundgen {

// One note of an instrument: `hz` held for `gate` seconds at `velocity`
// (0..1). Each returns the note with its release tail, mono, starting and
// ending at silence.
using Note = std::vector<float>;

Note ElectricPiano(double hz, double gate, double velocity);            // two-operator FM, warm
Note WarmPad(double hz, double gate, double velocity, Random& random);  // detuned saws, slow
Note SoftBass(double hz, double gate, double velocity);
Note Pluck(double hz, double gate, double velocity, Random& random);  // Karplus–Strong string
Note Bell(double hz, double gate, double velocity);                   // glockenspiel-like partials
Note BrassLead(double hz, double gate, double velocity);              // filtered saw with vibrato
Note GrowlBass(double hz, double gate, double velocity);              // driving saw bass
Note DarkStrings(double hz, double gate, double velocity, Random& random);

// Drums: velocity only.
Note Kick(double velocity);
Note Snare(double velocity, Random& random);
Note HiHat(double velocity, Random& random);
Note Shaker(double velocity, Random& random);
Note Rim(double velocity);
Note Tom(double hz, double velocity);
Note Crash(double velocity, Random& random);

}  // namespace pomki::soundgen

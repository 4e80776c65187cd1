#include "arrangement.h"
#include "clips.h"
#include "dsp.h"

namespace pomki::soundgen {

// A bright rising arpeggio that lands on a ringing F major chord: the
// stage-clear moment, in the key of the main theme.
Sound Decision25() {
    Arrangement jingle(120, 0, /*loops=*/false, /*tailSeconds=*/2.6);
    const int rise[] = {72, 77, 81, 84};  // C5 F5 A5 C6
    for (int k = 0; k < 4; ++k) {
        double at = 0.09 * k;
        jingle.AddAt(at, Bell(MidiToHz(rise[k]), 0.25, 0.8), 0.35, -0.3 + 0.2 * k, 0.35);
        jingle.AddAt(at, ElectricPiano(MidiToHz(rise[k]), 0.2, 0.6), 0.25, 0.2 - 0.15 * k, 0.3);
    }
    const double land = 0.42;
    const int chord[] = {65, 69, 72, 77, 81};  // F4 A4 C5 F5 A5
    for (int k = 0; k < 5; ++k)
        jingle.AddAt(land, ElectricPiano(MidiToHz(chord[k]), 1.2, 0.6), 0.2, -0.5 + 0.25 * k, 0.4);
    jingle.AddAt(land, Bell(MidiToHz(89), 1.0, 0.7), 0.22, 0.35, 0.5);  // F6 sparkle on top
    jingle.AddAt(land + 0.12, Bell(MidiToHz(96), 0.8, 0.5), 0.14, -0.35, 0.5);
    jingle.AddAt(land, SoftBass(MidiToHz(41), 1.1, 0.9), 0.35, 0.0, 0.05);
    Sound sound = jingle.Render("decision25", 0.7, 0.4, 0.8);
    return sound;
}

}  // namespace pomki::soundgen

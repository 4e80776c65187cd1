#include <array>

#include "arrangement.h"
#include "clips.h"
#include "dsp.h"

namespace pomki::soundgen {
namespace {

// 16 bars of 4/4 at 90 bpm: 42.7 s, one phrase of four bars per line.
constexpr double kBpm = 90;
constexpr int kBars = 16;

struct Chord {
    int bass;                  // MIDI, octave 2
    std::array<int, 4> voice;  // pad voicing around middle C
};

// F major: I  vi  IV  V | I  iii  IV  V | ii  iii  IV  I/3 | ii  V7  I  V7sus,
// the last bar leaning back into the first.
constexpr Chord kChords[kBars] = {
    {41, {53, 57, 60, 64}}, {38, {53, 57, 60, 62}}, {46, {53, 58, 62, 69}}, {36, {52, 55, 58, 60}},
    {41, {53, 57, 60, 64}}, {45, {52, 55, 57, 60}}, {46, {53, 58, 62, 69}}, {36, {52, 55, 60, 64}},
    {38, {53, 57, 60, 62}}, {45, {52, 55, 57, 60}}, {46, {53, 58, 62, 69}}, {45, {53, 57, 60, 64}},
    {43, {53, 58, 62, 67}}, {36, {52, 55, 58, 60}}, {41, {53, 57, 60, 64}}, {36, {53, 55, 58, 60}},
};

struct MelodyNote {
    int bar;
    double beat, length;
    int pitch;
};

// Chord tones on the strong beats, steps between them.
constexpr MelodyNote kMelody[] = {
    {0, 0, 1.5, 72},    {0, 1.5, 0.5, 69},  {0, 2, 1, 72},      {0, 3, 1, 77},
    {1, 0, 1.5, 76},    {1, 1.5, 0.5, 74},  {1, 2, 1, 72},      {1, 3, 1, 69},
    {2, 0, 1.5, 74},    {2, 1.5, 0.5, 72},  {2, 2, 1, 74},      {2, 3, 1, 77},
    {3, 0, 2, 76},      {3, 2, 1, 74},      {3, 3, 1, 72},      {4, 0, 1.5, 72},
    {4, 1.5, 0.5, 69},  {4, 2, 1, 72},      {4, 3, 1, 81},      {5, 0, 1.5, 79},
    {5, 1.5, 0.5, 76},  {5, 2, 1, 72},      {5, 3, 1, 76},      {6, 0, 1.5, 77},
    {6, 1.5, 0.5, 74},  {6, 2, 1, 74},      {6, 3, 0.5, 72},    {6, 3.5, 0.5, 74},
    {7, 0, 3, 76},      {8, 0, 1, 77},      {8, 1, 0.5, 76},    {8, 1.5, 0.5, 74},
    {8, 2, 2, 69},      {9, 0, 1, 72},      {9, 1, 1, 76},      {9, 2, 2, 79},
    {10, 0, 1.5, 77},   {10, 1.5, 0.5, 74}, {10, 2, 1, 72},     {10, 3, 1, 70},
    {11, 0, 2, 69},     {11, 2, 1, 72},     {11, 3, 1, 77},     {12, 0, 1.5, 70},
    {12, 1.5, 0.5, 74}, {12, 2, 1, 77},     {12, 3, 1, 74},     {13, 0, 1.5, 76},
    {13, 1.5, 0.5, 72}, {13, 2, 1.5, 79},   {13, 3.5, 0.5, 76}, {14, 0, 2, 77},
    {14, 2, 1, 76},     {14, 3, 1, 72},     {15, 0, 1, 74},     {15, 1, 1, 72},
    {15, 2, 1, 70},     {15, 3, 1, 67},
};

// Up-and-down through the voicing an octave higher, one per eighth.
constexpr int kArpeggio[8] = {0, 1, 2, 3, 2, 3, 1, 2};

}  // namespace

Sound Lilac() {
    Arrangement song(kBpm, kBars * 4, /*loops=*/true);
    Random random(0x4C494C4143ull);

    for (int bar = 0; bar < kBars; ++bar) {
        const Chord& c = kChords[bar];
        double at = bar * 4.0;
        double beat = song.SecondsPerBeat();
        // Pad: the whole bar, tails overlapping into the next chord.
        for (int k = 0; k < 4; ++k)
            song.Add(at, WarmPad(MidiToHz(c.voice[k]), 4 * beat, 0.5, random), 0.12, -0.5 + k / 3.0,
                     0.5);
        // Bass: root, a push on the "and" of two, the fifth on three.
        song.Add(at, SoftBass(MidiToHz(c.bass), 1.4 * beat, 0.8), 0.12, 0.0, 0.05);
        song.Add(at + 1.5, SoftBass(MidiToHz(c.bass), 0.45 * beat, 0.6), 0.12, 0.0, 0.05);
        song.Add(at + 2, SoftBass(MidiToHz(c.bass + 7), 1.8 * beat, 0.7), 0.12, 0.0, 0.05);
        // Arpeggio: from the second phrase on, fuller in the second half.
        if (bar >= 4) {
            double level = bar >= 8 ? 0.22 : 0.16;
            for (int e = 0; e < 8; ++e) {
                int pitch = c.voice[kArpeggio[e]] + 12;
                song.Add(at + e * 0.5, Pluck(MidiToHz(pitch), 0.45 * beat, 0.8, random), level,
                         e % 2 ? 0.45 : -0.45, 0.35);
            }
        }
        // Drums: a shaker throughout, kick and rim from the second phrase.
        for (int e = 0; e < 8; ++e)
            song.Add(at + e * 0.5, Shaker(e % 2 ? 0.8 : 0.45, random), 0.27, 0.3, 0.15);
        if (bar >= 4) {
            song.Add(at, Kick(0.9), 0.26, 0.0, 0.02);
            song.Add(at + 2, Kick(0.7), 0.26, 0.0, 0.02);
            song.Add(at + 1, Rim(0.6), 0.4, -0.2, 0.3);
            song.Add(at + 3, Rim(0.6), 0.4, -0.2, 0.3);
        }
    }
    for (const MelodyNote& n : kMelody) {
        double beat = song.SecondsPerBeat();
        song.Add(n.bar * 4 + n.beat, ElectricPiano(MidiToHz(n.pitch), n.length * beat * 0.92, 0.7),
                 0.3, 0.1, 0.45);
    }
    return song.Render("Lilac", 0.82, 0.45, 0.9);
}

}  // namespace pomki::soundgen

#include <array>

#include "arrangement.h"
#include "clips.h"
#include "dsp.h"

namespace pomki::soundgen {
namespace {

// 16 bars of 4/4 at 150 bpm: 25.6 s of D minor, a riff of four bars and a
// melody of twelve, ending on the dominant that throws back into the riff.
constexpr double kBpm = 150;
constexpr int kBars = 16;

struct Chord {
    int bass;                  // MIDI, octave 1–2
    std::array<int, 3> voice;  // stab and string voicing
};

constexpr Chord kDm{38, {57, 62, 65}};
constexpr Chord kBb{34, {58, 62, 65}};
constexpr Chord kC{36, {55, 60, 64}};
constexpr Chord kA{33, {57, 61, 64}};  // A major: the harmonic minor's C sharp
constexpr Chord kGm{43, {55, 58, 62}};
constexpr Chord kF{41, {57, 60, 65}};

constexpr Chord kChords[kBars] = {kDm, kBb, kC,  kA, kDm, kBb, kGm, kA,
                                  kDm, kF,  kGm, kA, kBb, kC,  kA,  kA};

struct MelodyNote {
    int bar;
    double beat, length;
    int pitch;
};

constexpr MelodyNote kMelody[] = {
    {4, 0, 1, 74},     {4, 1, 0.5, 69},   {4, 1.5, 0.5, 74}, {4, 2, 1, 77},      {4, 3, 0.5, 76},
    {4, 3.5, 0.5, 74}, {5, 0, 1.5, 77},   {5, 1.5, 0.5, 74}, {5, 2, 1, 70},      {5, 3, 1, 74},
    {6, 0, 1, 79},     {6, 1, 0.5, 77},   {6, 1.5, 0.5, 74}, {6, 2, 1, 70},      {6, 3, 1, 74},
    {7, 0, 1.5, 73},   {7, 1.5, 0.5, 76}, {7, 2, 2, 81},     {8, 0, 1, 81},      {8, 1, 0.5, 77},
    {8, 1.5, 0.5, 74}, {8, 2, 1, 69},     {8, 3, 1, 74},     {9, 0, 1.5, 77},    {9, 1.5, 0.5, 81},
    {9, 2, 1, 84},     {9, 3, 1, 81},     {10, 0, 1.5, 82},  {10, 1.5, 0.5, 81}, {10, 2, 1, 79},
    {10, 3, 1, 74},    {11, 0, 1, 76},    {11, 1, 1, 73},    {11, 2, 1, 69},     {11, 3, 1, 76},
    {12, 0, 1, 74},    {12, 1, 1, 77},    {12, 2, 2, 82},    {13, 0, 1, 76},     {13, 1, 1, 79},
    {13, 2, 2, 84},    {14, 0, 2, 85},    {14, 2, 1, 81},    {14, 3, 1, 76},     {15, 0, 2, 73},
    {15, 2, 1, 76},    {15, 3, 1, 69},
};

// The riff's accents: 3 + 3 + 2 eighths.
constexpr double kStabs[] = {0.0, 1.5, 3.0};

}  // namespace

Sound IkarinoTettui() {
    Arrangement song(kBpm, kBars * 4, /*loops=*/true);
    Random random(0x494B4152494E4Full);
    const double beat = song.SecondsPerBeat();

    for (int bar = 0; bar < kBars; ++bar) {
        const Chord& c = kChords[bar];
        double at = bar * 4.0;
        bool riff = bar < 4;
        // Driving eighths in the bass, the octave on the off-beat of two and four.
        for (int e = 0; e < 8; ++e) {
            int pitch = c.bass + ((e == 3 || e == 7) ? 12 : 0);
            song.Add(at + e * 0.5, GrowlBass(MidiToHz(pitch), 0.42 * beat, e % 2 ? 0.75 : 0.95),
                     0.3, 0.0, 0.03);
        }
        // Strings hold the harmony under everything.
        for (int k = 0; k < 3; ++k)
            song.Add(at, DarkStrings(MidiToHz(c.voice[k]), 4 * beat, 0.6, random), 0.1,
                     -0.6 + 0.6 * k, 0.45);
        // Brass stabs: the riff itself, then a softer echo under the melody.
        for (double s : kStabs)
            for (int k = 0; k < 3; ++k)
                song.Add(at + s,
                         BrassLead(MidiToHz(c.voice[k] - (riff ? 0 : 12)), 0.35 * beat, 0.8),
                         riff ? 0.26 : 0.08, -0.3 + 0.3 * k, 0.3);
        // Drums: kick and snare back-beat, eighth hats, crash on phrase starts.
        song.Add(at, Kick(1.0), 0.25, 0.0, 0.02);
        song.Add(at + 2, Kick(0.9), 0.25, 0.0, 0.02);
        song.Add(at + 2.5, Kick(0.8), 0.25, 0.0, 0.02);
        if (riff) song.Add(at + 1.5, Kick(0.8), 0.25, 0.0, 0.02);
        song.Add(at + 1, Snare(0.9, random), 0.6, 0.1, 0.25);
        song.Add(at + 3, Snare(0.9, random), 0.6, 0.1, 0.25);
        for (int e = 0; e < 8; ++e)
            song.Add(at + e * 0.5, HiHat(e % 2 ? 0.6 : 0.9, random), 0.24, 0.35, 0.1);
        if (bar % 4 == 0) song.Add(at, Crash(0.9, random), 0.2, -0.35, 0.3);
    }
    // A tom fill down into the top of the loop.
    const double fill[] = {62, 57, 52, 47};
    for (int k = 0; k < 4; ++k)
        song.Add(15 * 4 + 3 + k * 0.25, Tom(MidiToHz(fill[k]), 0.9 - 0.1 * k), 0.35, 0.5 - 0.33 * k,
                 0.2);
    for (const MelodyNote& n : kMelody)
        song.Add(n.bar * 4 + n.beat, BrassLead(MidiToHz(n.pitch), n.length * beat * 0.9, 0.85), 0.2,
                 0.05, 0.35);
    return song.Render("ikarino_tettui", 0.6, 0.5, 0.8);
}

}  // namespace pomki::soundgen

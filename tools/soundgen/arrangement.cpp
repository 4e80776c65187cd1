/*
 * Mixes mono notes into four float buses of equal length, two dry and two reverb sends, then folds
 * them into one stereo sound. Times in beats become seconds, then a sample index, and a single
 * routine does the summing. Rendering comes last: it hands the send buses to the reverb and reads
 * them back as the wet signal.
 */
#include "arrangement.h"

#include <cmath>

#include "dsp.h"
#include "reverb.h"

namespace pomki::soundgen {

Arrangement::Arrangement(double bpm, double beats, bool loops, double tailSeconds)
    : bpm_(bpm), loops_(loops) {
    length_ = static_cast<size_t>(std::llround(beats * 60.0 / bpm * kRate));
    // A loop ignores the tail, since its ringing wraps to the start: 64 beats at 150 bpm stay 25.6
    // s.
    if (!loops) length_ += static_cast<size_t>(tailSeconds * kRate);
    for (auto* v : {&left_, &right_, &sendLeft_, &sendRight_}) v->assign(length_, 0.0f);
}

size_t Arrangement::SampleAt(double beat) const {
    return static_cast<size_t>(std::llround(beat * SecondsPerBeat() * kRate));
}

void Arrangement::Add(double beat, const Note& note, double gain, double pan, double reverbSend) {
    AddAt(beat * SecondsPerBeat(), note, gain, pan, reverbSend);
}

void Arrangement::AddAt(double seconds, const Note& note, double gain, double pan,
                        double reverbSend) {
    // Equal-power pan: a sound keeps its loudness wherever it sits.
    double angle = (pan + 1.0) * std::numbers::pi / 4.0;
    // The root of two makes the centre neutral: pan 0 gives both sides the plain gain, pan -1
    // gives left 1.41 times it and right none.
    auto l = static_cast<float>(gain * std::cos(angle) * std::sqrt(2.0));
    auto r = static_cast<float>(gain * std::sin(angle) * std::sqrt(2.0));
    Place(static_cast<size_t>(std::llround(seconds * kRate)), note, l, r,
          static_cast<float>(gain * reverbSend));
}

void Arrangement::Place(size_t at, const Note& note, float l, float r, float send) {
    for (size_t i = 0; i < note.size(); ++i) {
        size_t k = at + i;
        if (k >= length_) {
            if (!loops_) break;
            // Modulo, not one subtraction, so a note longer than the loop can wrap several times.
            k %= length_;
        }
        left_[k] += note[i] * l;
        right_[k] += note[i] * r;
        sendLeft_[k] += note[i] * send;
        sendRight_[k] += note[i] * send;
    }
}

Sound Arrangement::Render(const char* name, double roomSize, double damping, double reverbLevel) {
    Reverb reverb({roomSize, damping});
    if (loops_)
        reverb.ProcessCircular(sendLeft_, sendRight_);
    else
        reverb.Process(sendLeft_, sendRight_);
    Sound sound;
    sound.name = name;
    sound.loops = loops_;
    sound.left.resize(length_);
    sound.right.resize(length_);
    for (size_t i = 0; i < length_; ++i) {
        sound.left[i] = left_[i] + static_cast<float>(reverbLevel) * sendLeft_[i];
        sound.right[i] = right_[i] + static_cast<float>(reverbLevel) * sendRight_[i];
    }
    return sound;
}

}  // namespace pomki::soundgen

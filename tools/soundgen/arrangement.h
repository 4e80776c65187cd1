#pragma once

#include <cstddef>
#include <functional>
#include <vector>

#include "instruments.h"
#include "sound.h"

namespace pomki::soundgen {

// A multitrack arrangement rendered into stereo: notes placed on beats, each
// panned and sent in part to a shared reverb. A looping arrangement is
// circular: whatever rings past the end (note tails, reverb) sounds over the
// start, so the clip flows from its last sample into its first.
class Arrangement {
  public:
    Arrangement(double bpm, double beats, bool loops, double tailSeconds = 0.0);

    size_t SampleAt(double beat) const;
    double SecondsPerBeat() const { return 60.0 / bpm_; }

    // Adds a rendered note at `beat`, pan −1 (left) … 1 (right).
    void Add(double beat, const Note& note, double gain, double pan, double reverbSend);
    // The same at a time in seconds (effects and jingles).
    void AddAt(double seconds, const Note& note, double gain, double pan, double reverbSend);

    Sound Render(const char* name, double roomSize, double damping, double reverbLevel);

  private:
    void Place(size_t at, const Note& note, float l, float r, float send);

    double bpm_;
    bool loops_;
    size_t length_;
    std::vector<float> left_, right_, sendLeft_, sendRight_;
};

}  // namespace pomki::soundgen

#pragma once

#include <memory>

namespace pomki {

class AudioDevice;
class AudioMixer;

// Picks the mixer's clock for the run: the SDL device when one opens, else
// game time (always so headless, where no device is tried). Either way one
// line in the log says which. Must be destroyed before the mixer.
class AudioOutput {
  public:
    AudioOutput(AudioMixer& mixer, bool headless);
    ~AudioOutput();
    AudioOutput(const AudioOutput&) = delete;
    AudioOutput& operator=(const AudioOutput&) = delete;

    bool hasDevice() const { return device_ != nullptr; }

    // Once per frame with the frame's unscaled seconds. Without a device this
    // moves the mixer on; with one the device's clock does and this does nothing.
    void Update(double seconds);

  private:
    AudioMixer& mixer_;
    std::unique_ptr<AudioDevice> device_;
};

}  // namespace pomki

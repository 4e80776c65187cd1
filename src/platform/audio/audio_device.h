#pragma once

#include <cstdint>
#include <memory>

namespace pomki {

class AudioMixer;

// The system's audio output through SDL: SDL's audio thread pulls stereo float
// frames from the mixer at the mixer's rate (SDL converts for hardware that
// wants another format), so the device's clock is what moves the sources.
// Must be destroyed before the mixer it feeds.
class AudioDevice {
  public:
    // Nullptr, with one log line saying why, when no device opens.
    static std::unique_ptr<AudioDevice> Open(AudioMixer& mixer);
    ~AudioDevice();
    AudioDevice(const AudioDevice&) = delete;
    AudioDevice& operator=(const AudioDevice&) = delete;

  private:
    AudioDevice(uint32_t id, bool ownsSubsystem) : id_(id), ownsSubsystem_(ownsSubsystem) {}
    uint32_t id_;
    bool ownsSubsystem_;
};

}  // namespace pomki

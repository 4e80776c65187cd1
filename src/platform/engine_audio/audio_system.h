#pragma once

#include <string_view>

#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_mixer.h"
#include "platform/audio/audio_output.h"
#include "platform/core/system.h"

namespace pomki {

class World;

// The world's audio service: the one mixer every audio source plays into, and
// its output (the SDL device, or the device-less clock when headless or when
// no device opens). The runner makes it for every run; tests add their own.
class AudioSystem : public System {
  public:
    AudioSystem(World& world, bool headless);
    ~AudioSystem() override;
    AudioSystem(const AudioSystem&) = delete;
    AudioSystem& operator=(const AudioSystem&) = delete;

    // The running world's audio system, or nullptr when it has none.
    static AudioSystem* current();

    AudioMixer& mixer() { return mixer_; }
    bool hasDevice() const { return output_.hasDevice(); }

    // The global pause the game asks for: all output falls silent and every source holds its
    // place. The output also pauses, on its own account, while the window is away
    // (WindowState::suspended); paused() is the game's request alone.
    void SetPaused(bool paused);
    bool paused() const { return gamePaused_; }

    // A clip of the content folder by name (clips/NAME.ogg or .wav), shared
    // with every other user of that file; nullptr when there is no such file
    // (logged) or it does not decode (logged once, when it was first read).
    ClipPtr LoadClip(std::string_view name) const;

    void BeginFrame() override;

  private:
    void ApplyPause();

    World& world_;
    bool gamePaused_ = false;
    AudioMixer mixer_;
    AudioOutput output_;  // after the mixer: it must go first
};

}  // namespace pomki

/*
 * Chooses once, at construction, which clock drives the mixer: a device's callback if one opens,
 * otherwise the frame updates.
 */
#include "platform/audio/audio_output.h"

#include "platform/audio/audio_device.h"
#include "platform/audio/audio_mixer.h"
#include "platform/log/log.h"

namespace pomki {

AudioOutput::AudioOutput(AudioMixer& mixer, bool headless) : mixer_(mixer) {
    if (headless) {
        Log::Info("audio: headless, mixer clocked by game time");
        return;
    }
    device_ = AudioDevice::Open(mixer);  // logs itself when it fails
    if (device_) Log::Info("audio: playing on the default audio device");
}

AudioOutput::~AudioOutput() = default;

void AudioOutput::Update(double seconds) {
    // Advancing beside an open device would move the sources twice for the same stretch of time.
    if (!device_) mixer_.Advance(seconds);
}

}  // namespace pomki

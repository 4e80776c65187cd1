/*
 * Opens SDL's default output device and lets its audio thread pull sound from the mixer through
 * Feed. Open starts the audio subsystem if nothing has yet, asks for the mixer's rate in stereo
 * float, and unpauses the device last. The object it returns keeps what the destructor has to
 * undo, in reverse order.
 */
#include "platform/audio/audio_device.h"

#include <SDL.h>

#include <span>
#include <string>

#include "platform/audio/audio_mixer.h"
#include "platform/log/log.h"

namespace pomki {
namespace {

// About 21 ms at 48 kHz: small enough for effects to feel immediate.
constexpr Uint16 kBufferFrames = 1024;

void SDLCALL Feed(void* mixer, Uint8* stream, int bytes) {
    // A buffer of 1024 stereo frames arrives as 8192 bytes, so the span holds 2048 floats.
    std::span<float> out(reinterpret_cast<float*>(stream),
                         static_cast<size_t>(bytes) / sizeof(float));
    static_cast<AudioMixer*>(mixer)->Mix(out);
}

}  // namespace

std::unique_ptr<AudioDevice> AudioDevice::Open(AudioMixer& mixer) {
    bool ownsSubsystem = false;
    if (!SDL_WasInit(SDL_INIT_AUDIO)) {
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
            Log::Warning(std::string("audio: no audio system (") + SDL_GetError() +
                         "), playing silently");
            return nullptr;
        }
        // Remembered so that a subsystem someone else started is left running.
        ownsSubsystem = true;
    }
    SDL_AudioSpec want{};
    want.freq = mixer.outputRate();
    // Floats in native byte order, which is what lets Feed reinterpret the stream in place.
    want.format = AUDIO_F32SYS;
    want.channels = 2;
    want.samples = kBufferFrames;
    want.callback = Feed;
    want.userdata = &mixer;
    SDL_AudioSpec have{};
    // No changes allowed: SDL converts, so the mixer always sees its own format.
    SDL_AudioDeviceID id = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (id == 0) {
        Log::Warning(std::string("audio: no audio device (") + SDL_GetError() +
                     "), playing silently");
        if (ownsSubsystem) SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    // SDL opens a device paused; Feed is not called before this.
    SDL_PauseAudioDevice(id, 0);
    return std::unique_ptr<AudioDevice>(new AudioDevice(id, ownsSubsystem));
}

AudioDevice::~AudioDevice() {
    SDL_CloseAudioDevice(id_);  // returns once the callback has finished
    if (ownsSubsystem_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

}  // namespace pomki

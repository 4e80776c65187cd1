#include "platform/audio/audio_mixer.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <vector>

#include "platform/audio/mixer_state.h"

namespace pomki {
namespace {

// A volume change reaches its new gain over this many output frames (10 ms
// at 48 kHz): short enough to follow a per-frame fade, long enough not to click.
constexpr int kGainRampFrames = 480;

float DecibelsToGain(float decibels) {
    if (decibels <= AudioMixer::kMinDecibels) return 0.0f;
    return std::pow(10.0f, decibels / 20.0f);
}

float VoiceGain(const MixerState& s, const Voice& v) {
    float gain = v.volume * DecibelsToGain(s.decibels[static_cast<int>(v.group)]);
    if (v.group != AudioGroup::Master)
        gain *= DecibelsToGain(s.decibels[static_cast<int>(AudioGroup::Master)]);
    return gain;
}

// Clip frames the voice moves per output frame.
double Step(const MixerState& s, const Voice& v) {
    return static_cast<double>(v.pitch) * v.clip->sampleRate() / s.outputRate;
}

// The one place where a voice moves on, shared by both clocks so that they
// agree frame for frame: a non-looping voice ends once its position reaches
// the clip's end, a looping one wraps.
void MoveVoice(const MixerState& s, Voice& v, int64_t outputFrames) {
    if (!v.playing || !v.clip) return;
    double frames = static_cast<double>(v.clip->frames());
    double position = v.position + static_cast<double>(outputFrames) * Step(s, v);
    if (v.loop) {
        v.position = std::fmod(position, frames);
    } else if (position >= frames) {
        v.playing = false;
        v.position = 0.0;
    } else {
        v.position = position;
    }
}

// Adds the voice's next `count` frames to `out`, reading the clip with linear
// interpolation (pitch and rate differences), the gain ramping from the last
// block's. Positions are computed from the block start, not accumulated, so
// they match MoveVoice exactly.
void RenderVoice(const MixerState& s, Voice& v, float* out, int64_t count) {
    const AudioClip& clip = *v.clip;
    // Music still decoding on its worker is silent for a moment; the device never waits.
    if (!clip.ready()) return;
    const float* samples = clip.samples().data();
    const int channels = clip.channels();
    const int right = channels > 1 ? 1 : 0;  // mono plays on both sides
    const int64_t frames = clip.frames();
    const double length = static_cast<double>(frames);
    const double step = Step(s, v);
    const float target = VoiceGain(s, v);
    const float from = v.lastGain < 0.0f ? target : v.lastGain;
    const int64_t ramp = std::min<int64_t>(count, kGainRampFrames);

    for (int64_t i = 0; i < count; ++i) {
        double position = v.position + static_cast<double>(i) * step;
        if (position >= length) {
            if (!v.loop) break;
            position = std::fmod(position, length);
        }
        int64_t index = static_cast<int64_t>(position);
        float frac = static_cast<float>(position - static_cast<double>(index));
        int64_t next = index + 1;
        if (next >= frames) next = v.loop ? 0 : -1;  // past the end of a one-shot is silence
        const float* a = samples + index * channels;
        float aL = a[0], aR = a[right];
        float bL = 0.0f, bR = 0.0f;
        if (next >= 0) {
            const float* b = samples + next * channels;
            bL = b[0];
            bR = b[right];
        }
        float gain = i < ramp ? from + (target - from) * static_cast<float>(i) / ramp : target;
        out[2 * i] += (aL + (bL - aL) * frac) * gain;
        out[2 * i + 1] += (aR + (bR - aR) * frac) * gain;
    }
    v.lastGain = target;
}

// Renders every playing voice's next `frames` into `out` (zeroed first) and moves them on:
// the one mixing path, shared by the device and by the captured copy under game time.
void MixVoices(MixerState& s, float* out, int64_t frames) {
    std::fill(out, out + 2 * frames, 0.0f);
    for (Voice* v : s.voices) {
        if (!v->playing || !v->clip) continue;
        RenderVoice(s, *v, out, frames);
        MoveVoice(s, *v, frames);
    }
    for (int64_t i = 0; i < 2 * frames; ++i) out[i] = std::clamp(out[i], -1.0f, 1.0f);
}

void Capture(MixerState& s, const float* stereo, int64_t frames) {
    if (!s.capturing) return;
    if (stereo) {
        s.captured.insert(s.captured.end(), stereo, stereo + 2 * frames);
    } else {
        s.captured.resize(s.captured.size() + 2 * static_cast<size_t>(frames), 0.0f);
    }
    const auto limit = static_cast<size_t>(AudioMixer::kMaxCapturedSeconds * s.outputRate) * 2;
    if (s.captured.size() > limit)
        s.captured.erase(s.captured.begin(), s.captured.begin() + static_cast<std::ptrdiff_t>(
                                                                      s.captured.size() - limit));
}

}  // namespace

AudioMixer::AudioMixer(int outputRate) : state_(std::make_shared<MixerState>(outputRate)) {}

AudioMixer::~AudioMixer() = default;

int AudioMixer::outputRate() const {
    return state_->outputRate;
}

bool AudioMixer::SetFloat(std::string_view parameter, float decibels) {
    std::optional<AudioGroup> group = GroupByVolumeParameter(parameter);
    if (!group || std::isnan(decibels)) return false;
    std::lock_guard lock(state_->mutex);
    state_->decibels[static_cast<int>(*group)] = std::clamp(decibels, kMinDecibels, kMaxDecibels);
    return true;
}

bool AudioMixer::GetFloat(std::string_view parameter, float& decibels) const {
    std::optional<AudioGroup> group = GroupByVolumeParameter(parameter);
    if (!group) return false;
    std::lock_guard lock(state_->mutex);
    decibels = state_->decibels[static_cast<int>(*group)];
    return true;
}

void AudioMixer::SetPaused(bool paused) {
    std::lock_guard lock(state_->mutex);
    state_->paused = paused;
}

bool AudioMixer::paused() const {
    std::lock_guard lock(state_->mutex);
    return state_->paused;
}

void AudioMixer::Advance(double seconds) {
    if (!(seconds > 0.0)) return;
    std::lock_guard lock(state_->mutex);
    MixerState& s = *state_;
    if (s.paused) {
        if (s.capturing) {
            s.capturePendingFrames += seconds * s.outputRate;
            double silent = std::floor(s.capturePendingFrames + 1e-6);
            s.capturePendingFrames = std::max(0.0, s.capturePendingFrames - silent);
            Capture(s, nullptr, static_cast<int64_t>(silent));
        }
        return;
    }
    // The small slack keeps 1/60 s at 48 kHz from landing at 799.999… frames.
    s.pendingFrames += seconds * s.outputRate;
    double whole = std::floor(s.pendingFrames + 1e-6);
    s.pendingFrames = std::max(0.0, s.pendingFrames - whole);
    auto frames = static_cast<int64_t>(whole);
    if (frames == 0) return;
    if (s.capturing) {
        std::vector<float> block(2 * static_cast<size_t>(frames));
        MixVoices(s, block.data(), frames);
        Capture(s, block.data(), frames);
        return;
    }
    for (Voice* v : s.voices) MoveVoice(s, *v, frames);
}

void AudioMixer::Mix(std::span<float> stereo) {
    std::fill(stereo.begin(), stereo.end(), 0.0f);
    auto frames = static_cast<int64_t>(stereo.size() / 2);
    std::lock_guard lock(state_->mutex);
    MixerState& s = *state_;
    if (frames == 0) return;
    if (!s.paused) MixVoices(s, stereo.data(), frames);
    Capture(s, stereo.data(), frames);
}

void AudioMixer::SetCapture(bool on) {
    std::lock_guard lock(state_->mutex);
    state_->capturing = on;
    state_->capturePendingFrames = 0.0;
    if (!on) state_->captured.clear();
}

void AudioMixer::TakeCaptured(std::vector<float>& stereo) {
    stereo.clear();
    std::lock_guard lock(state_->mutex);
    stereo.swap(state_->captured);
}

}  // namespace pomki

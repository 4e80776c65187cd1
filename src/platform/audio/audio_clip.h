#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace pomki {

// Decoded sound held in memory: interleaved float samples in -1..1. Clips are
// immutable once made and shared between the sources that play them (and the
// audio thread), so they are always handled as shared_ptr<const AudioClip>.
//
// A long Ogg clip (music) is decoded on a worker thread of its own, started by
// Load: its rate, channels and length come from the header at once, so a source
// plays it on time (the game-time clock needs nothing more), and the samples
// follow (tens of milliseconds for a minute of music). The clip owns the worker
// and waits for it when it goes.
class AudioClip {
  public:
    // `samples` holds frames × channels values; channels ≥ 1, sampleRate ≥ 1.
    AudioClip(std::string name, int sampleRate, int channels, std::vector<float> samples);
    ~AudioClip();
    AudioClip(const AudioClip&) = delete;
    AudioClip& operator=(const AudioClip&) = delete;

    // Reads a WAV (PCM 8/16/24/32-bit or float) or Ogg Vorbis file, told apart
    // by their first bytes; the clip is named after the file's stem
    // ("content/clips/Lilac.ogg" is "Lilac"). A file that does not decode
    // writes one error line naming the file and the reason, and gives nullptr.
    // An Ogg file longer than kBackgroundSeconds whose header reads is decoded
    // in the background; should its data break further on, the clip is silent
    // from there.
    static std::shared_ptr<const AudioClip> Load(const std::filesystem::path& file);
    static constexpr double kBackgroundSeconds = 2.0;

    const std::string& name() const { return name_; }
    double length() const { return static_cast<double>(frames()) / sampleRate_; }  // seconds
    int sampleRate() const { return sampleRate_; }
    int channels() const { return channels_; }
    int64_t frames() const { return frames_; }
    // Waits for a clip still decoding.
    const std::vector<float>& samples() const;
    // Whether samples() returns at once: the audio device's mix plays a clip
    // still decoding as silence rather than wait.
    bool ready() const;

  private:
    struct Decoding;
    AudioClip(std::string name, int sampleRate, int channels, int64_t frames);

    std::string name_;
    int sampleRate_;
    int channels_;
    int64_t frames_;
    std::vector<float> samples_;
    std::unique_ptr<Decoding> decoding_;  // the worker filling samples_, for a long Ogg clip
};

using ClipPtr = std::shared_ptr<const AudioClip>;

}  // namespace pomki

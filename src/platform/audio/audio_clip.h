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
class AudioClip {
  public:
    // `samples` holds frames × channels values; channels ≥ 1, sampleRate ≥ 1.
    AudioClip(std::string name, int sampleRate, int channels, std::vector<float> samples);

    // Reads a WAV (PCM 8/16/24/32-bit or float) or Ogg Vorbis file, told apart
    // by their first bytes; the clip is named after the file's stem
    // ("content/clips/Lilac.ogg" is "Lilac"). A file that does not decode
    // writes one error line naming the file and the reason, and gives nullptr.
    static std::shared_ptr<const AudioClip> Load(const std::filesystem::path& file);

    const std::string& name() const { return name_; }
    double length() const { return static_cast<double>(frames()) / sampleRate_; }  // seconds
    int sampleRate() const { return sampleRate_; }
    int channels() const { return channels_; }
    int64_t frames() const { return static_cast<int64_t>(samples_.size()) / channels_; }
    const std::vector<float>& samples() const { return samples_; }

  private:
    std::string name_;
    int sampleRate_;
    int channels_;
    std::vector<float> samples_;
};

using ClipPtr = std::shared_ptr<const AudioClip>;

}  // namespace pomki

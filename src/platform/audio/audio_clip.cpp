#include "platform/audio/audio_clip.h"

#include <cstring>
#include <fstream>
#include <iterator>

#include "platform/audio/ogg_decoder.h"
#include "platform/audio/wav_decoder.h"
#include "platform/log/log.h"

namespace pomki {
namespace {

bool ReadFile(const std::filesystem::path& file, std::vector<std::byte>& bytes,
              std::string& error) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        error = "cannot be opened";
        return false;
    }
    std::vector<char> raw((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) {
        error = "cannot be read";
        return false;
    }
    bytes.resize(raw.size());
    if (!raw.empty()) std::memcpy(bytes.data(), raw.data(), raw.size());
    return true;
}

bool StartsWith(const std::vector<std::byte>& bytes, const char* magic) {
    size_t n = std::strlen(magic);
    return bytes.size() >= n && std::memcmp(bytes.data(), magic, n) == 0;
}

bool Decode(const std::vector<std::byte>& bytes, DecodedAudio& audio, std::string& error) {
    if (StartsWith(bytes, "RIFF")) return DecodeWav(bytes, audio, error);
    if (StartsWith(bytes, "OggS")) return DecodeOgg(bytes, audio, error);
    error = "is neither a WAV nor an Ogg Vorbis file";
    return false;
}

}  // namespace

AudioClip::AudioClip(std::string name, int sampleRate, int channels, std::vector<float> samples)
    : name_(std::move(name)),
      sampleRate_(sampleRate),
      channels_(channels),
      samples_(std::move(samples)) {}

std::shared_ptr<const AudioClip> AudioClip::Load(const std::filesystem::path& file) {
    std::vector<std::byte> bytes;
    DecodedAudio audio;
    std::string error;
    if (ReadFile(file, bytes, error) && Decode(bytes, audio, error)) {
        if (!audio.samples.empty()) {
            return std::make_shared<const AudioClip>(file.stem().string(), audio.sampleRate,
                                                     audio.channels, std::move(audio.samples));
        }
        error = "holds no samples";
    }
    Log::Error("audio clip " + file.string() + " does not load: " + error);
    return nullptr;
}

}  // namespace pomki

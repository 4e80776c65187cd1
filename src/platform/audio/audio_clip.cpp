/*
 * Loads WAV and Ogg Vorbis files into float samples. Load picks between two paths: a long Ogg clip
 * is returned at once with its length taken from the header while a worker thread decodes it, and
 * everything else is decoded before Load returns. The decoding_ member exists only for the first
 * kind; samples() waits for the worker, ready() asks without waiting, and the destructor joins it.
 */
#include "platform/audio/audio_clip.h"

#include <atomic>
#include <condition_variable>
#include <cstring>
#include <fstream>
#include <iterator>
#include <mutex>
#include <thread>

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
    // An empty vector may have a null data pointer, so the copy is skipped for an empty file.
    if (!raw.empty()) std::memcpy(bytes.data(), raw.data(), raw.size());
    return true;
}

bool StartsWith(const std::vector<std::byte>& bytes, const char* magic) {
    size_t n = std::strlen(magic);
    return bytes.size() >= n && std::memcmp(bytes.data(), magic, n) == 0;
}

bool Decode(const std::vector<std::byte>& bytes, DecodedAudio& audio, std::string& error) {
    // The format is chosen by the leading bytes, not by the file's extension.
    if (StartsWith(bytes, "RIFF")) return DecodeWav(bytes, audio, error);
    if (StartsWith(bytes, "OggS")) return DecodeOgg(bytes, audio, error);
    error = "is neither a WAV nor an Ogg Vorbis file";
    return false;
}

}  // namespace

// The worker decoding a long clip into its samples; done is set (release) once they are all in.
struct AudioClip::Decoding {
    std::vector<std::byte> bytes;
    std::thread worker;
    std::atomic<bool> done{false};
    std::mutex mutex;
    std::condition_variable finished;
};

// The channel count must not be zero, as it divides the sample count: 6 interleaved floats in 2
// channels make 3 frames.
AudioClip::AudioClip(std::string name, int sampleRate, int channels, std::vector<float> samples)
    : name_(std::move(name)),
      sampleRate_(sampleRate),
      channels_(channels),
      frames_(static_cast<int64_t>(samples.size()) / channels),
      samples_(std::move(samples)) {}

// Used when the length is known before the samples are; the worker fills them in later.
AudioClip::AudioClip(std::string name, int sampleRate, int channels, int64_t frames)
    : name_(std::move(name)), sampleRate_(sampleRate), channels_(channels), frames_(frames) {}

AudioClip::~AudioClip() {
    // The worker writes into this object, so it has to finish before the members go away.
    if (decoding_ && decoding_->worker.joinable()) decoding_->worker.join();
}

const std::vector<float>& AudioClip::samples() const {
    // The acquire pairs with the worker's release, so a reader that sees done also sees the
    // finished samples. A finished clip skips the lock.
    if (decoding_ && !decoding_->done.load(std::memory_order_acquire)) {
        std::unique_lock lock(decoding_->mutex);
        decoding_->finished.wait(lock, [&] { return decoding_->done.load(); });
    }
    return samples_;
}

bool AudioClip::ready() const {
    return !decoding_ || decoding_->done.load(std::memory_order_acquire);
}

std::shared_ptr<const AudioClip> AudioClip::Load(const std::filesystem::path& file) {
    std::vector<std::byte> bytes;
    DecodedAudio audio;
    std::string error;
    int rate = 0, channels = 0;
    int64_t frames = 0;
    // The header is read only for Ogg data. A WAV file or a short Ogg leaves error empty and goes
    // on to the direct decode below.
    if (ReadFile(file, bytes, error) && StartsWith(bytes, "OggS") &&
        ReadOggHeader(bytes, rate, channels, frames, error) && rate > 0 && channels > 0 &&
        static_cast<double>(frames) / rate > kBackgroundSeconds) {
        auto clip =
            std::shared_ptr<AudioClip>(new AudioClip(file.stem().string(), rate, channels, frames));
        clip->decoding_ = std::make_unique<Decoding>();
        Decoding& job = *clip->decoding_;
        job.bytes = std::move(bytes);
        // The worker holds references into the heap-allocated clip, which stay valid however the
        // shared pointer is passed around.
        std::vector<float>& samples = clip->samples_;
        job.worker = std::thread([&job, &samples, frames, channels] {
            DecodedAudio decoded;
            std::string ignored;
            // A stream that breaks past its header keeps what decoded; the rest is silence.
            DecodeOgg(job.bytes, decoded, ignored);
            // Makes the samples match the frame count already promised: 1000 stereo frames need
            // 2000 floats, so 1500 decoded ones get 500 zeros, and any surplus is cut.
            decoded.samples.resize(static_cast<size_t>(frames) * channels, 0.0f);
            samples = std::move(decoded.samples);
            job.bytes = {};
            {
                // Setting done under the mutex keeps a waiter from missing the wake-up between
                // testing done and going to sleep.
                std::lock_guard lock(job.mutex);
                job.done.store(true, std::memory_order_release);
            }
            job.finished.notify_all();
        });
        return clip;
    }
    if (!error.empty()) {
        Log::Error("audio clip " + file.string() + " does not load: " + error);
        return nullptr;
    }
    if (Decode(bytes, audio, error)) {
        // A file that decodes to nothing counts as a failure, so callers get null and not an empty
        // clip.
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

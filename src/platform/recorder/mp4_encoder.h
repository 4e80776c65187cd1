#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

namespace pomki {

// What an attempt's movie is made of.
struct Mp4Settings {
    int width = 360;  // the game's screen; frames of another size are scaled to it
    int height = 640;
    int frameRate = 60;      // video time base: one tick per game frame
    int sampleRate = 48000;  // the mixer's output rate, stereo
    int crf = 23;            // x264 quality: small files that still show the lines crisply
    const char* preset = "veryfast";
    int threads = 1;  // one core: the recorder must not take the game's cores
};

// One MP4 file being written: H.264 (libx264) video from RGBA frames, AAC sound from the
// mixer's interleaved stereo floats, the index ("moov") moved to the front when finished so
// the file plays while it is still being copied. Used by one thread (the recorder's worker);
// errors come back as text, nothing throws.
class Mp4Encoder {
  public:
    // Opens `file` for writing (it must exist or be creatable; the caller's atomic writer gives
    // a temporary name). Null with `error` set when FFmpeg or libx264 refuse.
    static std::unique_ptr<Mp4Encoder> Open(const std::filesystem::path& file,
                                            const Mp4Settings& settings, std::string* error);
    ~Mp4Encoder();
    Mp4Encoder(const Mp4Encoder&) = delete;
    Mp4Encoder& operator=(const Mp4Encoder&) = delete;

    // A frame shown from `pts` (in frames of the frame rate; must grow), rows top to bottom,
    // `stride` bytes apart.
    bool AddVideo(const uint8_t* rgba, int width, int height, int stride, int64_t pts,
                  std::string* error);
    // `frames` stereo frames of sound following the last ones.
    bool AddAudio(const float* stereo, int frames, std::string* error);
    // Flushes both encoders and writes the index. The file is complete once this returns true.
    bool Finish(std::string* error);

    int64_t videoFrames() const;

  private:
    struct State;
    explicit Mp4Encoder(std::unique_ptr<State> state);
    std::unique_ptr<State> s_;
};

}  // namespace pomki

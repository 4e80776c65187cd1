#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/render/image.h"

namespace pomki {

// What a movie file holds, read from its header.
struct MovieInfo {
    int width = 0;
    int height = 0;
    double durationSeconds = 0;  // of the picture; 0 when the file does not say
    bool hasSound = false;
};

// One movie file read with FFmpeg: its pictures one after another as RGBA, and its whole
// soundtrack as interleaved stereo floats. Used by one thread at a time (the video player's
// worker); errors come back as text, nothing throws. Files whose pictures are larger than
// kMaxSide a side are refused before anything is decoded.
class MovieDecoder {
  public:
    static constexpr int kMaxSide = 4096;
    // A soundtrack longer than this is cut (a saved attempt is well under a minute).
    static constexpr double kMaxSoundSeconds = 600;

    // Null with `error` set when the file does not open, holds no picture or its decoder
    // refuses.
    static std::unique_ptr<MovieDecoder> Open(const std::filesystem::path& file,
                                              std::string* error);
    ~MovieDecoder();
    MovieDecoder(const MovieDecoder&) = delete;
    MovieDecoder& operator=(const MovieDecoder&) = delete;

    const MovieInfo& info() const;

    // The next picture and the second it is shown at. False at the end of the picture stream
    // (`error` stays empty) or when the file breaks (`error` says how).
    bool NextFrame(Image& picture, double& seconds, std::string* error);

    // The whole soundtrack of `file` as stereo frames at `sampleRate`. True with nothing in
    // `stereo` for a file without sound; false with `error` when the sound does not decode, or
    // as soon as `cancelled` (asked between decoded frames) says so.
    static bool ReadSound(const std::filesystem::path& file, std::vector<float>& stereo,
                          int& sampleRate, std::string* error,
                          const std::function<bool()>& cancelled = {});

  private:
    struct State;
    explicit MovieDecoder(std::unique_ptr<State> state);
    std::unique_ptr<State> s_;
};

}  // namespace pomki

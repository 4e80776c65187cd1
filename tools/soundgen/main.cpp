// Writes the game's music, jingle and effects into content/clips/ as Ogg
// Vorbis, each mastered to its loudness and checked after a decode.
//
//   pomki_soundgen OUT_DIR [--wav DIR]
//
// --wav also writes the mastered renders as float WAV for checking with sox.

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "clips.h"
#include "mastering.h"
#include "ogg_writer.h"
#include "platform/audio/audio_clip.h"
#include "wav_writer.h"

namespace pomki::soundgen {
namespace {

// Loudness targets (dBFS, see Master()). Effects share one level so none jumps out;
// the draw loop sits a little under them, as it runs for as long as a
// stroke lasts; the music sits under the effects.
constexpr double kEffectLoudness = -17.0;
constexpr double kDrawLoopLoudness = -19.0;
constexpr double kJingleLoudness = -17.0;
constexpr double kMusicLoudness = -19.5;
// Mastered peak ceiling; the encoder's error can add a few tenths of a dB,
// and the decoded clip must stay at or under −1 dBFS.
constexpr double kCeilingDb = -1.6;
constexpr double kDecodedCeilingDb = -1.0;

struct Target {
    Sound sound;
    double loudnessDb;
    float quality;
};

// Peak of the clip as the game will decode it.
double DecodedPeakDb(const std::filesystem::path& file) {
    ClipPtr clip = AudioClip::Load(file);
    if (!clip) return INFINITY;
    double peak = 0;
    for (float s : clip->samples()) peak = std::fmax(peak, std::fabs(s));
    return 20 * std::log10(peak);
}

bool Write(Target& t, const std::filesystem::path& dir, const std::filesystem::path& wavDir) {
    Master(t.sound, t.loudnessDb, kCeilingDb);
    std::filesystem::path file = dir / (t.sound.name + ".ogg");
    for (int attempt = 0; attempt < 4; ++attempt) {
        std::string error;
        if (!WriteOgg(t.sound, file, t.quality, error)) {
            std::fprintf(stderr, "%s: %s\n", file.c_str(), error.c_str());
            return false;
        }
        double peak = DecodedPeakDb(file);
        if (peak <= kDecodedCeilingDb) break;
        Scale(t.sound, std::pow(10.0, (kDecodedCeilingDb - 0.2 - peak) / 20));
    }
    if (!wavDir.empty() && !WriteWav(t.sound, wavDir / (t.sound.name + ".wav"))) {
        std::fprintf(stderr, "cannot write the WAV of %s\n", t.sound.name.c_str());
        return false;
    }
    Levels l = Measure(t.sound);
    std::printf(
        "%-16s %6.2f s  %d ch  peak %6.2f dBFS (decoded %6.2f)  RMS %6.2f  loudness %6.2f  %7ju "
        "bytes\n",
        t.sound.name.c_str(), double(t.sound.frames()) / kRate, t.sound.channels(), l.peakDb,
        DecodedPeakDb(file), l.rmsDb, l.loudnessDb,
        static_cast<uintmax_t>(std::filesystem::file_size(file)));
    return true;
}

}  // namespace
}  // namespace pomki::soundgen

int main(int argc, char** argv) {
    using namespace pomki::soundgen;
    if (argc != 2 && !(argc == 4 && std::string(argv[2]) == "--wav")) {
        std::fprintf(stderr, "usage: %s OUT_DIR [--wav DIR]\n", argv[0]);
        return 2;
    }
    std::filesystem::path dir = argv[1];
    std::filesystem::path wavDir = argc == 4 ? argv[3] : "";
    std::filesystem::create_directories(dir);
    if (!wavDir.empty()) std::filesystem::create_directories(wavDir);

    std::vector<Target> targets;
    targets.push_back({Lilac(), kMusicLoudness, 0.4f});
    targets.push_back({IkarinoTettui(), kMusicLoudness, 0.4f});
    Sound jingle = Decision25();
    EndBy(jingle, 2.2, 0.5);
    targets.push_back({std::move(jingle), kJingleLoudness, 0.5f});
    for (Sound& effect : Effects()) {
        double loudness = effect.name == "draw_loop" ? kDrawLoopLoudness : kEffectLoudness;
        targets.push_back({std::move(effect), loudness, 0.4f});
    }
    bool ok = true;
    for (Target& t : targets) ok = Write(t, dir, wavDir) && ok;
    return ok ? 0 : 1;
}

// Inputs kept under tests/data/fuzz/TARGET/ (what tools/fuzz.sh found, and the
// reproducers of faults found by hand) replayed through the readers the fuzz
// targets drive. Every one of them is bad: it must be refused, cleanly.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "core/stage_settings.h"
#include "platform/audio/ogg_decoder.h"
#include "platform/audio/wav_decoder.h"
#include "platform/content/content.h"
#include "platform/content/load_error.h"
#include "platform/core/world.h"
#include "platform/input/input_script.h"
#include "platform/render/image.h"
#include "support/temp_dir.h"

namespace pomki::test {
namespace {

namespace fs = std::filesystem;

const fs::path kCases = fs::path(POMKI_TEST_DATA_DIR) / "fuzz";

std::string Bytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::vector<fs::path> CasesOf(const std::string& target) {
    std::vector<fs::path> files;
    for (const auto& entry : fs::directory_iterator(kCases / target)) files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    return files;
}

// A copy of the game's content with one file replaced, in a world over it.
class ContentCase {
  public:
    ContentCase(const fs::path& replaced, const std::string& bytes) {
        fs::copy(POMKI_CONTENT_DIR, dir_.path() / "content", fs::copy_options::recursive);
        std::ofstream(dir_.path() / "content" / replaced, std::ios::binary) << bytes;
        world_ = std::make_unique<World>(
            WorldSettings{dir_.path() / "content", dir_.path() / "data", dir_.path() / "cache"});
    }
    World& world() { return *world_; }

  private:
    TempDir dir_;
    std::unique_ptr<World> world_;
};

// True when `read` refused with a LoadError; any other exception fails the test.
template <class F>
bool Refused(F&& read) {
    try {
        read();
    } catch (const LoadError&) {
        return true;
    }
    return false;
}

TEST(FuzzRegressions, ScenesAreRefused) {
    for (const fs::path& file : CasesOf("scene")) {
        ContentCase c("scenes/Fuzz.yaml", Bytes(file));
        EXPECT_TRUE(Refused([&] { c.world().content()->BuildScene("Fuzz"); })) << file;
        EXPECT_FALSE(c.world().LoadSceneNow("Fuzz")) << file;
    }
}

TEST(FuzzRegressions, TemplatesAreRefused) {
    for (const fs::path& file : CasesOf("template")) {
        ContentCase c("templates/Fuzz.yaml", Bytes(file));
        EXPECT_TRUE(Refused([&] { c.world().content()->LoadTemplate("Fuzz"); })) << file;
    }
}

TEST(FuzzRegressions, StageTablesAreRefused) {
    for (const fs::path& file : CasesOf("stage_table")) {
        const std::string bytes = Bytes(file);
        ASSERT_FALSE(bytes.empty()) << file;
        const bool table = bytes[0] % 2 == 0;  // as fuzz_stage_table reads its first byte
        ContentCase c(
            table ? "StageSetting/StageSettings.yaml" : "StageSetting/SceneNameMapping.yaml",
            bytes.substr(1));
        EXPECT_TRUE(Refused([] { StageSettings::Load(); })) << file;
        EXPECT_EQ(StageSettings::LoadOrLog(), nullptr) << file;
    }
}

TEST(FuzzRegressions, InputScriptsReadOrAreRefused) {
    for (const fs::path& file : CasesOf("input_script")) {
        // Either outcome is fine; only a refusal may leave the parser.
        Refused([&] { InputScript::Parse(Bytes(file), file.string()); });
    }
}

TEST(FuzzRegressions, ClipsAreRefused) {
    for (const fs::path& file : CasesOf("audio")) {
        const std::string bytes = Bytes(file);
        ASSERT_FALSE(bytes.empty()) << file;
        std::span<const std::byte> clip(reinterpret_cast<const std::byte*>(bytes.data()) + 1,
                                        bytes.size() - 1);
        DecodedAudio audio;
        std::string error;
        const bool decoded =
            bytes[0] % 2 == 0 ? DecodeWav(clip, audio, error) : DecodeOgg(clip, audio, error);
        EXPECT_FALSE(decoded) << file;
        EXPECT_FALSE(error.empty()) << file;
    }
}

TEST(FuzzRegressions, PicturesAreRefused) {
    for (const fs::path& file : CasesOf("png")) {
        const std::string bytes = Bytes(file);
        std::string why;
        EXPECT_FALSE(
            Image::DecodePng({reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()}, &why))
            << file;
        EXPECT_FALSE(why.empty()) << file;
    }
}

}  // namespace
}  // namespace pomki::test

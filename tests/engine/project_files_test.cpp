// Project settings files that are not what the game expects are refused with
// their place in the file; the game still starts.
#include <gmock/gmock.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/core/world.h"
#include "platform/graphics/shader.h"
#include "platform/graphics/sorting_layers.h"
#include "platform/log/log.h"
#include "support/temp_dir.h"

namespace pomki::test {
namespace {

namespace fs = std::filesystem;

// A broken settings file and the start of the message it must cause. The message opens with line
// and column: in "layers: {Default: 40}" the 40 begins at column 19, hence "1:19:".
struct BadProjectFile {
    const char* name;
    const char* file;  // under ProjectSettings/
    const char* text;
    const char* says;  // after "FILE:"
};

// GoogleTest finds this by its name and prints the case with it; otherwise it would fall back to
// dumping the struct's bytes.
void PrintTo(const BadProjectFile& bad, std::ostream* out) {
    *out << bad.name;
}

class BadProjectFileTest : public ::testing::TestWithParam<BadProjectFile> {};

TEST_P(BadProjectFileTest, IsRefusedAtItsPlaceAndTheGameGoesOn) {
    const BadProjectFile& bad = GetParam();
    TempDir dir;
    fs::create_directories(dir.path() / "content" / "ProjectSettings");
    fs::create_directories(dir.path() / "content" / "scenes");
    // The temporary stream closes at the end of the statement, so the text is on disk before the
    // world reads it.
    std::ofstream(dir.path() / "content" / "scenes" / "Plain.yaml") << "objects: [{name: A}]\n";
    const fs::path file = dir.path() / "content" / "ProjectSettings" / bad.file;
    std::ofstream(file) << bad.text;
    // Has to exist before the world does, because a file may be refused as early as the world's
    // construction.
    LogCapture log;
    World world(WorldSettings{dir.path() / "content", dir.path() / "data", dir.path() / "cache"});
    // Sorting layers and shaders are asked for by hand here, since the plain scene names neither.
    // The results are not looked at; the calls are there for the messages they log.
    SortingLayers::Of(world.content());
    Shader::Find(world.content(), "Nothing");
    EXPECT_TRUE(world.LoadSceneNow("Plain"));
    EXPECT_TRUE(log.Contains(file.string() + ":" + bad.says)) << bad.name;
}

INSTANTIATE_TEST_SUITE_P(
    Files, BadProjectFileTest,
    ::testing::Values(
        BadProjectFile{"LayersScalar", "Layers.yaml", "7\n", "1:1: expected \"layers:"},
        BadProjectFile{"LayersNumber", "Layers.yaml", "layers: {Default: 40}\n",
                       "1:19: a layer number is 0 to 31"},
        BadProjectFile{"LayersSyntax", "Layers.yaml", "layers: {Default: [\n", "2:1:"},
        BadProjectFile{"SortingScalar", "SortingLayers.yaml", "Default\n",
                       "1:1: expected \"layers: [NAME"},
        BadProjectFile{"ShadersScalar", "Shaders.yaml", "3\n", "1:1: expected \"shaders:"},
        BadProjectFile{"ShaderEntryScalarName", "Shaders.yaml", "shaders: [{name: [x]}]\n",
                       "1:18: expected a shader name"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace pomki::test

/*
 * Runs the build tree's install step into a temporary prefix and checks the result as a player
 * would find it: files in their folders, the desktop entry, the icons' pixels, and a headless play
 * of the first stage. The install happens once, and the fixture's tests share its folder and
 * result through static members, so they only read under the prefix. The play test writes its own
 * output to a second temporary folder. The last test stands outside the fixture and needs no
 * install.
 */
#include <gmock/gmock.h>

#include <filesystem>
#include <memory>

#include "desktop/desktop_test_support.h"
#include "platform/render/image.h"
#include "support/run_pomki.h"
#include "support/temp_dir.h"

namespace pomki::test {
namespace {

namespace fs = std::filesystem;

// `cmake --install` into a temporary prefix, once for the suite: what a player's machine holds
// after installing the game anywhere.
class InstalledGame : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        // The folder comes first because its path is an argument of the install command.
        prefix_ = std::make_unique<TempDir>();
        install_ = RunProgram(
            {POMKI_CMAKE, "--install", POMKI_BUILD_TREE, "--prefix", prefix_->path().string()});
    }
    static void TearDownTestSuite() { prefix_.reset(); }
    // A fatal failure in SetUp skips the test's body, so a broken install shows its own output
    // instead of a string of missing files.
    void SetUp() override { ASSERT_EQ(install_.exitCode, 0) << install_.output; }

    static fs::path Prefix() { return prefix_->path(); }
    static fs::path Binary() { return Prefix() / "bin" / "pomki"; }

    static std::unique_ptr<TempDir> prefix_;
    static RunResult install_;
};
std::unique_ptr<TempDir> InstalledGame::prefix_;
RunResult InstalledGame::install_;

TEST_F(InstalledGame, PutsEachPartInItsUsualPlace) {
    EXPECT_TRUE((fs::status(Binary()).permissions() & fs::perms::owner_exec) != fs::perms::none);
    for (const char* part :
         {"scenes/Home.yaml", "scenes/stage_1.yaml", "templates", "StageSetting/StageSettings.yaml",
          "clips/Lilac.ogg", "ProjectSettings", "Settings/BuildSettings.yaml"}) {
        EXPECT_TRUE(fs::exists(Prefix() / "share/pomki" / part)) << part;
    }
    EXPECT_FALSE(fs::exists(Prefix() / "share/pomki/solutions")) << "the tests' scripts stay home";

    const std::vector<std::string> entry =
        Lines(ReadFile(Prefix() / "share/applications/pomki.desktop"));
    EXPECT_THAT(entry, ::testing::Contains("[Desktop Entry]"));
    EXPECT_THAT(entry, ::testing::Contains("Type=Application"));
    // The entry names the program without a folder, so the same text fits any prefix and the
    // desktop finds the program through PATH.
    EXPECT_THAT(entry, ::testing::Contains("Exec=" + Binary().filename().string()));
    EXPECT_THAT(entry, ::testing::Contains("Icon=pomki"));
    EXPECT_THAT(entry, ::testing::Contains("Terminal=false"));
    EXPECT_THAT(entry, ::testing::Contains(::testing::StartsWith("Categories=Game;")));
}

// Each icon is Pomki at its size: a round body in the middle, the corners see-through.
TEST_F(InstalledGame, HasAnIconOfEachSize) {
    for (int size : IconSizes()) {
        // The icon theme's layout: size 48 is looked up at 48x48/apps/pomki.png.
        const fs::path file = Prefix() / "share/icons/hicolor" /
                              (std::to_string(size) + "x" + std::to_string(size)) / "apps" /
                              "pomki.png";
        std::optional<Image> icon = Image::LoadPng(file);
        // Fatal, since the lines below dereference the optional.
        ASSERT_TRUE(icon) << file;
        EXPECT_EQ(icon->width, size);
        EXPECT_EQ(icon->height, size);
        EXPECT_EQ(icon->At(0, 0).a, 0) << size;
        EXPECT_EQ(icon->At(size - 1, 0).a, 0) << size;
        // Half across and three fifths down, in whole pixels: (8, 9) at size 16, (256, 307) at
        // size 512.
        const Rgba8 middle = icon->At(size / 2, size * 3 / 5);
        EXPECT_EQ(middle.a, 255) << size;
        EXPECT_GT(middle.r, middle.g) << "Pomki is pink, at " << size;
    }
}

// Started from elsewhere, with no --content, the installed binary plays its installed content.
TEST_F(InstalledGame, PlaysTheFirstStageByItsSolutionFromOutsideTheSourceTree) {
    TempDir elsewhere;
    RunSetup setup{elsewhere.path(), {}, {}};
    RunResult help = RunProgram({Binary().string(), "--help"}, setup);
    // The default must follow the prefix, which was chosen only at install time.
    EXPECT_THAT(help.output,
                ::testing::HasSubstr("(default: " + (Prefix() / "share/pomki").string() + ")"));

    const fs::path dump = elsewhere.path() / "dump.json";
    // Taken from the source tree, since the solutions are not installed.
    const fs::path solution = fs::path(POMKI_CONTENT_DIR) / "solutions" / "stage_1.txt";
    // Data and cache go to the temporary folder too, so the run neither reads nor changes those of
    // the user running the tests.
    RunResult play = RunProgram(
        {Binary().string(), "--headless", "--scene", "stage_1", "--frames", "600", "--input",
         solution.string(), "--data-dir", (elsewhere.path() / "data").string(), "--cache-dir",
         (elsewhere.path() / "cache").string(), "--dump", dump.string()},
        setup);
    ASSERT_EQ(play.exitCode, 0) << play.output;
    const std::string state = ReadFile(dump);
    EXPECT_THAT(state, ::testing::HasSubstr("\"scene\": \"Result\""))
        << "cleared, on to the result";
    // Matched as plain text, so these checks also depend on the dump's spacing after the colon.
    EXPECT_THAT(state, ::testing::HasSubstr("\"ClearStage\": 1"));
    EXPECT_THAT(state, ::testing::HasSubstr("\"CurrentGotSeeds\": 3"));
}

TEST(BuiltGame, StillPlaysTheSourceTreesContent) {
    RunResult help = RunPomki({"--help"});
    EXPECT_THAT(help.output, ::testing::HasSubstr(std::string("(default: ") + POMKI_CONTENT_DIR));
}

}  // namespace
}  // namespace pomki::test

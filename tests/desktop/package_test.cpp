/*
 * Builds the Debian package with CPack and examines it with the system's package tools, without
 * installing it. The suite's setup makes the package once and keeps its path, the command's result
 * and the machine's architecture in static members that the tests read. The dependency test goes
 * the other way round: it starts from the libraries the game's binary names, asks dpkg which
 * packages own them, and looks for those in the control file.
 */
#include <gmock/gmock.h>

#include <filesystem>
#include <regex>
#include <set>

#include "desktop/desktop_test_support.h"
#include "support/run_pomki.h"
#include "support/temp_dir.h"

namespace pomki::test {
namespace {

namespace fs = std::filesystem;

// The Debian package made by `cpack -G DEB`, built into a temporary folder.
class DebianPackage : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        out_ = std::make_unique<TempDir>();
        made_ = RunProgram({POMKI_CPACK, "-G", "DEB", "--config",
                            std::string(POMKI_BUILD_TREE) + "/CPackConfig.cmake", "-B",
                            out_->path().string()});
        // The output ends in a newline, which has to go: the name is later compared whole and
        // built into the owner match.
        arch_ = RunProgram({"dpkg", "--print-architecture"}).output;
        while (!arch_.empty() && arch_.back() == '\n') arch_.pop_back();
        // CPack may leave its working folder beside the package, so the file is picked by
        // extension. If nothing was made, deb_ stays empty and SetUp reports it.
        for (const auto& entry : fs::directory_iterator(out_->path())) {
            if (entry.path().extension() == ".deb") deb_ = entry.path();
        }
    }
    static void TearDownTestSuite() { out_.reset(); }
    void SetUp() override {
        ASSERT_EQ(made_.exitCode, 0) << made_.output;
        ASSERT_FALSE(deb_.empty()) << made_.output;
    }
    static std::string Field(const char* name) {
        RunResult r = RunProgram({"dpkg-deb", "--field", deb_.string(), name});
        // Not an ASSERT, which needs a function returning void; the test goes on with whatever was
        // printed.
        EXPECT_EQ(r.exitCode, 0) << r.output;
        while (!r.output.empty() && r.output.back() == '\n') r.output.pop_back();
        return r.output;
    }
    // Package names in a Depends field ("a (>= 1), b | c" gives a, b, c).
    static std::set<std::string> Names(const std::string& depends) {
        std::set<std::string> names;
        // A name counts only at the start or after a comma or bar, which keeps version text out:
        // "libc6 (>= 2.34), libfoo | libbar" gives libc6, libfoo and libbar.
        const std::regex name(R"((?:^|[,|]\s*)([a-z0-9][a-z0-9+.-]+))");
        for (auto it = std::sregex_iterator(depends.begin(), depends.end(), name);
             it != std::sregex_iterator(); ++it) {
            // Group 1 is the name without the separator before it.
            names.insert((*it)[1]);
        }
        return names;
    }

    static std::unique_ptr<TempDir> out_;
    static RunResult made_;
    static fs::path deb_;
    static std::string arch_;
};
std::unique_ptr<TempDir> DebianPackage::out_;
RunResult DebianPackage::made_;
fs::path DebianPackage::deb_;
std::string DebianPackage::arch_;

TEST_F(DebianPackage, IsTheGameForThisMachine) {
    EXPECT_EQ(Field("Package"), "pomki");
    EXPECT_EQ(Field("Section"), "games");
    EXPECT_EQ(Field("Architecture"), arch_);
    EXPECT_THAT(deb_.filename().string(), ::testing::StartsWith("pomki_"));
}

// Every library the game's binary loads comes from a package the control file depends on, and
// so does the font it looks up at run time.
TEST_F(DebianPackage, DependsOnWhatTheGameLoads) {
    const std::set<std::string> depends = Names(Field("Depends"));
    EXPECT_THAT(depends, ::testing::Contains("fonts-motoya-l-maruberi"));

    // The dynamic section lists only the libraries the binary asks for itself, not those that they
    // load in turn.
    RunResult dynamic = RunProgram({"readelf", "--dynamic", POMKI_BINARY});
    ASSERT_EQ(dynamic.exitCode, 0) << dynamic.output;
    // From "(NEEDED) Shared library: [libc.so.6]" this captures libc.so.6.
    const std::regex needed(R"(\(NEEDED\)\s+Shared library: \[([^\]]+)\])");
    int libraries = 0;
    for (const std::string& line : Lines(dynamic.output)) {
        std::smatch m;
        if (!std::regex_search(line, m, needed)) continue;
        ++libraries;
        RunResult owners = RunProgram({"dpkg", "--search", "*/" + m[1].str()});
        ASSERT_EQ(owners.exitCode, 0) << m[1] << ": " << owners.output;
        // "libsdl2-2.0-0:amd64: /usr/lib/x86_64-linux-gnu/libSDL2-2.0.so.0"; other
        // architectures' copies (libc6-i386: /lib32/libc.so.6) are not what the game loads.
        std::set<std::string> ours;
        for (const std::string& owner : Lines(owners.output)) {
            const std::string package = owner.substr(0, owner.find(':'));
            // For "libsdl2-2.0-0:amd64: /usr/..." the package is 13 characters long and the 7
            // after it are ":amd64:", a match. For "libc6-i386: /lib32/..." they are ": /lib3", so
            // the line is passed over. A line without a colon leaves nothing to compare and fails
            // as well.
            if (owner.compare(package.size(), arch_.size() + 2, ":" + arch_ + ":") == 0) {
                ours.insert(package);
            }
        }
        // A package owning several matching paths counts once in the set; no owner, or two
        // different ones, stops the test.
        ASSERT_EQ(ours.size(), 1u) << m[1] << ": " << owners.output;
        EXPECT_THAT(depends, ::testing::Contains(*ours.begin())) << m[1];
    }
    // Without this, the loop would pass with nothing checked if no line matched the pattern.
    EXPECT_GE(libraries, 5) << dynamic.output;
    for (const char* library : {"libsdl2-2.0-0", "libsdl2-ttf-2.0-0", "libsdl2-image-2.0-0",
                                "libsqlite3-0", "libbox2d2"}) {
        EXPECT_THAT(depends, ::testing::Contains(library));
    }
}

TEST_F(DebianPackage, InstallsTheGameUnderUsr) {
    RunResult listing = RunProgram({"dpkg-deb", "--contents", deb_.string()});
    ASSERT_EQ(listing.exitCode, 0) << listing.output;
    for (const char* file : {"./usr/bin/pomki", "./usr/share/pomki/scenes/Home.yaml",
                             "./usr/share/pomki/StageSetting/SceneNameMapping.yaml",
                             "./usr/share/applications/pomki.desktop",
                             "./usr/share/icons/hicolor/48x48/apps/pomki.png",
                             "./usr/share/icons/hicolor/256x256/apps/pomki.png"}) {
        // The space before and the newline after pin the whole path, so a longer name such as
        // ./usr/bin/pomki-extra would not do.
        EXPECT_THAT(listing.output, ::testing::HasSubstr(std::string(" ") + file + "\n")) << file;
    }
}

}  // namespace
}  // namespace pomki::test

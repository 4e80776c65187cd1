/*
 * Checks that a file written atomically is seen either whole and new or exactly as it was, whether
 * the write succeeds, is aborted, fails or dies with its process. The tests put an old file in a
 * temporary folder, write over it, then read it back and count the folder's entries, which exposes
 * a forgotten temporary file. Two of them fork a child, because a killed process and a file size
 * limit can't be tried in the test process itself.
 */
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/files/atomic_file.h"
#include "support/run_pomki.h"
#include "support/temp_dir.h"

namespace pomki::test {
namespace {

namespace fs = std::filesystem;

void Put(const fs::path& file, const std::string& text) {
    std::ofstream(file, std::ios::binary) << text;
}

// Counts files, links and folders alike, but does not go down into subfolders.
int FilesIn(const fs::path& dir) {
    int n = 0;
    for ([[maybe_unused]] const auto& e : fs::directory_iterator(dir)) ++n;
    return n;
}

TEST(AtomicFileTest, ReplacesTheTargetWholeAndLeavesNoTemporaryFile) {
    TempDir dir;
    fs::path file = dir.path() / "stage_3.png";
    Put(file, "old picture");
    std::string error;
    ASSERT_TRUE(WriteFileAtomically(file, "new picture, longer", &error)) << error;
    EXPECT_EQ(ReadFile(file), "new picture, longer");
    EXPECT_EQ(FilesIn(dir.path()), 1);
}

TEST(AtomicFileTest, UntilCommittedReadersSeeTheOldFile) {
    TempDir dir;
    fs::path file = dir.path() / "2-movie.mp4";
    Put(file, "old movie");
    std::string error;
    std::optional<AtomicFile> out = AtomicFile::Create(file, &error);
    ASSERT_TRUE(out) << error;
    ASSERT_TRUE(out->Write("half a new mo", &error));
    EXPECT_EQ(ReadFile(file), "old movie");
    EXPECT_TRUE(IsAtomicFileTemporary(out->temporaryPath()));
    // The temporary file lies beside its target and so on the same file system, which a rename
    // needs in order to replace a file in one step.
    EXPECT_EQ(out->temporaryPath().parent_path(), dir.path());
    // Aborting removes the temporary file, so the count below is back to the old movie alone.
    out->Abort();
    EXPECT_EQ(ReadFile(file), "old movie");
    EXPECT_EQ(FilesIn(dir.path()), 1);
}

TEST(AtomicFileTest, AKillMidWriteKeepsTheOldFile) {
    TempDir dir;
    fs::path file = dir.path() / "stage_1.png";
    Put(file, "good picture");
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        std::optional<AtomicFile> out = AtomicFile::Create(file, nullptr);
        // The child checks nothing itself, since a failed expectation there would not reach the
        // parent's test result. If no file was created, the parent's count of two fails instead.
        if (out) {
            out->Write(std::string(100000, 'x'), nullptr);
        }
        _exit(0);  // dies without committing or cleaning up, as a killed game would
    }
    int status = 0;
    // The writer must be dead before the folder is looked at, or its file would still count as in
    // use when stale ones are cleared.
    waitpid(child, &status, 0);
    EXPECT_EQ(ReadFile(file), "good picture");
    // What the dead process left has a temporary name nothing lists as a game file, and the
    // next start clears it; a running writer's file stays.
    EXPECT_EQ(FilesIn(dir.path()), 2);
    for (const auto& e : fs::directory_iterator(dir.path())) {
        if (e.path() == file) continue;
        EXPECT_TRUE(IsAtomicFileTemporary(e.path())) << e.path();
    }
    // This writer belongs to the running test process. With it the folder holds three files: the
    // picture, the dead child's file and this one. Clearing removes one and leaves two.
    std::optional<AtomicFile> live = AtomicFile::Create(dir.path() / "stage_2.png", nullptr);
    ASSERT_TRUE(live);
    EXPECT_EQ(RemoveStaleTemporaries(dir.path()), 1);
    EXPECT_EQ(FilesIn(dir.path()), 2);  // the picture and the live writer's file
    EXPECT_TRUE(fs::exists(live->temporaryPath()));
}

TEST(AtomicFileTest, NothingIsWrittenThroughASymlinkOrOverAFolder) {
    TempDir dir;
    fs::path outside = dir.path() / "outside.txt";
    Put(outside, "not the game's");
    fs::create_directory(dir.path() / "data");
    fs::path link = dir.path() / "data" / "stage_2.png";
    // The link leads to a file that exists and can be written, so a write that followed it would
    // succeed and show up as changed text in the outside file.
    fs::create_symlink(outside, link);
    fs::create_directory(dir.path() / "data" / "stage_4.png");

    std::string error;
    EXPECT_FALSE(WriteFileAtomically(link, "picture", &error));
    EXPECT_NE(error.find("symbolic link"), std::string::npos) << error;
    EXPECT_EQ(ReadFile(outside), "not the game's");
    EXPECT_TRUE(fs::is_symlink(link));

    // The text of the first failure has to go, or the check below would pass on it even if this
    // call gave no reason.
    error.clear();
    EXPECT_FALSE(WriteFileAtomically(dir.path() / "data" / "stage_4.png", "picture", &error));
    EXPECT_FALSE(error.empty());
    EXPECT_EQ(FilesIn(dir.path() / "data"), 2);  // the link and the folder, no temporary file
}

TEST(AtomicFileTest, AMissingFolderOrSourceIsAnErrorNotACrash) {
    TempDir dir;
    std::string error;
    EXPECT_FALSE(WriteFileAtomically(dir.path() / "none" / "a.gif", "x", &error));
    EXPECT_NE(error.find("cannot create"), std::string::npos) << error;
    error.clear();
    // The copy must fail on its source without leaving an empty target behind, and the error names
    // the file that was missing.
    EXPECT_FALSE(CopyFileAtomically(dir.path() / "absent.mp4", dir.path() / "1-movie.mp4", &error));
    EXPECT_NE(error.find("absent.mp4"), std::string::npos) << error;
    EXPECT_FALSE(fs::exists(dir.path() / "1-movie.mp4"));
}

TEST(AtomicFileTest, AWriteThatRunsOutOfSpaceKeepsTheOldFileAndLeavesNothing) {
    TempDir dir;
    Put(dir.path() / "session.mp4", std::string(300000, 'm'));
    Put(dir.path() / "4-movie.mp4", "older attempt");
    // A child whose files may not grow past 100 kB: its writes fail as on a full disk.
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // By default this signal ends a process that writes past its limit. Ignored, it lets the
        // write return an error, which is the path under test.
        signal(SIGXFSZ, SIG_IGN);
        // The source has 300000 bytes and the limit is 100000, so the copy can't complete. The
        // limit is set after the fork and holds for the child alone.
        rlimit limit{100000, 100000};
        setrlimit(RLIMIT_FSIZE, &limit);
        std::string error;
        bool ok =
            CopyFileAtomically(dir.path() / "session.mp4", dir.path() / "4-movie.mp4", &error);
        // The exit status carries the verdict to the parent: 0 if the copy failed with the
        // expected reason, 1 if it succeeded or failed with another.
        _exit(!ok && error.find("cannot write") != std::string::npos ? 0 : 1);
    }
    int status = 0;
    waitpid(child, &status, 0);
    // The exit code means something only if the child ended by itself, so a child killed by a
    // signal stops the test here.
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "the copy failed with the write's reason";
    EXPECT_EQ(ReadFile(dir.path() / "4-movie.mp4"), "older attempt");
    EXPECT_EQ(FilesIn(dir.path()), 2) << "no temporary file left";
}

TEST(AtomicFileTest, CopiesByteForByteOverAnOlderFile) {
    TempDir dir;
    std::string bytes;
    // As 7 is odd, 256 steps in a row give each byte value once, zeros and line ends among them,
    // so a copy that treated the data as text would show.
    for (int i = 0; i < 300000; ++i) bytes.push_back(static_cast<char>(i * 7));
    Put(dir.path() / "session.mp4", bytes);
    Put(dir.path() / "3-movie.mp4", "older attempt");
    std::string error;
    ASSERT_TRUE(CopyFileAtomically(dir.path() / "session.mp4", dir.path() / "3-movie.mp4", &error))
        << error;
    EXPECT_EQ(ReadFile(dir.path() / "3-movie.mp4"), bytes);
    EXPECT_EQ(FilesIn(dir.path()), 2);
}

}  // namespace
}  // namespace pomki::test

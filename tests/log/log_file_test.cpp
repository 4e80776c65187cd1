/*
 * Checks that the log file is appended to, moved aside once large, and refused when its path is a
 * symbolic link. Each test has its own temporary directory, while the log is shared by the whole
 * process.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/log/log.h"
#include "support/run_pomki.h"
#include "support/temp_dir.h"

namespace pomki::test {
namespace {

namespace fs = std::filesystem;

class LogFileTest : public ::testing::Test {
  protected:
    LogFileTest() { Log::SetConsole(false); }
    // This body runs before dir_ is destroyed, so the file is closed while its directory still
    // exists.
    ~LogFileTest() override {
        Log::CloseFile();
        Log::SetConsole(true);
    }
    TempDir dir_;
};

TEST_F(LogFileTest, AppendsWhileSmallAndKeepsTheOlderCopyOnceLarge) {
    fs::path file = dir_.path() / "pomki.log";
    Log::OpenFile(file);
    Log::Info("first run");
    Log::OpenFile(file);
    Log::Info("second run");
    Log::CloseFile();
    EXPECT_EQ(ReadFile(file), "first run\nsecond run\n");

    // The file holds 21 bytes here. The 1,048,576 x's and a newline take it past 1 MiB, so the
    // next OpenFile moves it over the old pomki.log.1.
    std::ofstream(file, std::ios::app) << std::string(1 << 20, 'x') << '\n';
    std::ofstream(dir_.path() / "pomki.log.1") << "the oldest";
    Log::OpenFile(file);
    Log::Info("a new run");
    Log::CloseFile();
    EXPECT_EQ(ReadFile(file), "a new run\n");
    std::string older = ReadFile(dir_.path() / "pomki.log.1");
    EXPECT_EQ(older.substr(0, 20), "first run\nsecond run");
    EXPECT_GT(older.size(), 1u << 20);
}

TEST_F(LogFileTest, IsNotWrittenThroughALink) {
    fs::path outside = dir_.path() / "outside.txt";
    std::ofstream(outside) << "someone else's";
    fs::create_directory(dir_.path() / "data");
    fs::create_symlink(outside, dir_.path() / "data" / "pomki.log");
    LogCapture capture;
    Log::OpenFile(dir_.path() / "data" / "pomki.log");
    Log::Info("a line");
    Log::CloseFile();
    EXPECT_EQ(ReadFile(outside), "someone else's");
    EXPECT_TRUE(capture.Contains("cannot open the log file"));
}

}  // namespace
}  // namespace pomki::test

#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <stdexcept>
#include <string>

#include "platform/log/log.h"
#include "platform/store/kv_store.h"

namespace pomki {

// A fresh folder for one test, removed with everything in it afterwards.
class TempDir {
  public:
    TempDir() {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "pomki-store-XXXXXX").string();
        if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
        path_ = pattern;
    }
    ~TempDir() {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::filesystem::path& path() const { return path_; }

  private:
    std::filesystem::path path_;
};

inline std::string ReadBytes(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void WriteBytes(const std::filesystem::path& file, const std::string& bytes) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

inline int CountLines(const LogCapture& log, LogLevel level) {
    int n = 0;
    for (const LogCapture::Line& line : log.lines()) n += line.level == level;
    return n;
}

// A store file in its own temporary folder.
class StoreTest : public ::testing::Test {
  protected:
    std::filesystem::path File() const { return dir_.path() / "save.db"; }
    const std::filesystem::path& Dir() const { return dir_.path(); }

    // Opens File(), which must be healthy or absent: no warning, no error.
    // Throws (failing the test) rather than hand back no store.
    std::unique_ptr<KvStore> OpenHealthy() {
        LogCapture log;
        std::unique_ptr<KvStore> store = KvStore::Open(File());
        EXPECT_EQ(CountLines(log, LogLevel::Warning), 0);
        EXPECT_EQ(CountLines(log, LogLevel::Error), 0);
        if (!store) throw std::runtime_error("no store at " + File().string());
        return store;
    }

  private:
    TempDir dir_;
};

}  // namespace pomki

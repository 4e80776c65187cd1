#pragma once

// Shared by the fuzz targets: each target hands libFuzzer's bytes to one of
// the game's readers. A reader may refuse its input (a LoadError, a false
// result); anything else (a crash, a hang, another exception, a sanitizer
// report) is a fault that libFuzzer keeps as a reproducer.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>

namespace pomki::fuzz {

// A private copy of the game's content folder, made once per process and
// removed at exit; targets write the file under test into it.
const std::filesystem::path& ContentCopy();

// Writes `size` bytes to `file`, replacing what it held.
void WriteFile(const std::filesystem::path& file, const uint8_t* data, size_t size);

// Quiet logs: a fuzzer runs millions of refusals.
void QuietLog();

}  // namespace pomki::fuzz

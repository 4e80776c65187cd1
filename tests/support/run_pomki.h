#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace pomki::test {

// The game binary run as a player's shell would run it.
struct RunResult {
    int exitCode;
    std::string output;  // standard output and error
};

// Runs the built game with `args` (each passed as one argument) and waits for it.
RunResult RunPomki(const std::vector<std::string>& args);

// A whole file as bytes; empty when it cannot be read.
std::string ReadFile(const std::filesystem::path& p);

}  // namespace pomki::test

#pragma once

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

namespace pomki::test {

// The game binary run as a player's shell would run it.
struct RunResult {
    int exitCode;
    std::string output;  // standard output and error
};

// Runs the built game with `args` (each passed as one argument) and waits for it.
RunResult RunPomki(const std::vector<std::string>& args);

// Where and how a program runs: its folder and the environment it sees beyond the test's own.
struct RunSetup {
    std::filesystem::path workingDir;  // empty: the test's own
    std::vector<std::pair<std::string, std::string>> setEnv;
    std::vector<std::string> unsetEnv;
};
// Runs `argv` (argv[0] a path, or a name looked up in PATH) and waits for it; output is standard
// output and error together.
RunResult RunProgram(const std::vector<std::string>& argv, const RunSetup& setup = {});

// A whole file as bytes; empty when it cannot be read.
std::string ReadFile(const std::filesystem::path& p);

}  // namespace pomki::test

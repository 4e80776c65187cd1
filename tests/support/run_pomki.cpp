/*
 * Runs a program to its end and returns its exit code with everything it printed, either through
 * the shell or by fork and exec with a folder and environment of its own. Both ways read the
 * output to its end before collecting the exit status, so a child that prints more than a pipe
 * holds is not left blocked. A child that did not exit normally gives -1.
 */
#include "support/run_pomki.h"

#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstdio>
#include <fstream>
#include <sstream>

namespace pomki::test {

RunResult RunPomki(const std::vector<std::string>& args) {
    std::string command = POMKI_BINARY;
    for (const std::string& a : args) command += " '" + a + "'";
    command += " 2>&1";
    RunResult r{-1, ""};
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return r;
    std::array<char, 4096> buf;
    size_t n;
    while ((n = fread(buf.data(), 1, buf.size(), pipe)) > 0) r.output.append(buf.data(), n);
    int status = pclose(pipe);
    r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return r;
}

RunResult RunProgram(const std::vector<std::string>& argv, const RunSetup& setup) {
    RunResult r{-1, ""};
    if (argv.empty()) return r;
    int out[2];
    if (pipe(out) != 0) return r;
    const pid_t child = fork();
    if (child < 0) return r;
    if (child == 0) {
        dup2(out[1], STDOUT_FILENO);
        dup2(out[1], STDERR_FILENO);
        close(out[0]);
        close(out[1]);
        if (!setup.workingDir.empty() && chdir(setup.workingDir.c_str()) != 0) _exit(126);
        for (const auto& [name, value] : setup.setEnv) setenv(name.c_str(), value.c_str(), 1);
        for (const std::string& name : setup.unsetEnv) unsetenv(name.c_str());
        std::vector<char*> args;
        for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
        args.push_back(nullptr);
        execvp(args[0], args.data());
        // Reached only when execvp fails; _exit ends the child without running the test process's
        // exit handlers or flushing its copied buffers.
        _exit(127);
    }
    // If the parent kept this end open, read would never report the end of the output and the loop
    // would not finish.
    close(out[1]);
    std::array<char, 4096> buf;
    for (;;) {
        const ssize_t n = read(out[0], buf.data(), buf.size());
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        r.output.append(buf.data(), static_cast<size_t>(n));
    }
    close(out[0]);
    int status = 0;
    waitpid(child, &status, 0);
    r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return r;
}

std::string ReadFile(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

}  // namespace pomki::test

#include "platform/native/process_launch.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string_view>

#include "platform/log/log.h"

namespace pomki {
namespace {

std::string FindOnPath(const std::string& program) {
    if (program.find('/') != std::string::npos)
        return access(program.c_str(), X_OK) == 0 ? program : std::string();
    const char* path = std::getenv("PATH");
    std::string_view dirs = path ? path : "/usr/local/bin:/usr/bin:/bin";
    while (!dirs.empty()) {
        size_t colon = dirs.find(':');
        std::string_view dir = dirs.substr(0, colon);
        dirs = colon == std::string_view::npos ? std::string_view() : dirs.substr(colon + 1);
        std::string candidate = (dir.empty() ? std::string(".") : std::string(dir)) + "/" + program;
        if (access(candidate.c_str(), X_OK) == 0) return candidate;
    }
    return {};
}

}  // namespace

bool LaunchDetached(const std::string& program, const std::string& argument) {
    const std::string file = FindOnPath(program);
    if (file.empty()) {
        Log::Warning("cannot start " + program + ": not found on PATH");
        return false;
    }
    // Everything the children need is made before fork: between fork and exec
    // only async-signal-safe calls are allowed (the game has other threads).
    std::string arg0 = program;
    std::string arg1 = argument;
    char* argv[] = {arg0.data(), arg1.data(), nullptr};
    int report[2];  // the grandchild writes errno here when exec fails
    if (pipe2(report, O_CLOEXEC) != 0) {
        Log::Warning("cannot start " + program + ": " + std::strerror(errno));
        return false;
    }
    pid_t child = fork();
    if (child < 0) {
        Log::Warning("cannot start " + program + ": " + std::strerror(errno));
        close(report[0]);
        close(report[1]);
        return false;
    }
    if (child == 0) {
        // The middle process exits at once, so the program is adopted by init
        // and never waits as a zombie of the game.
        close(report[0]);
        pid_t grandchild = fork();
        if (grandchild != 0) _exit(grandchild < 0 ? 1 : 0);
        setsid();
        // Keep the report pipe (close-on-exec) and the standard streams; the
        // game's store and log files are not the program's business.
        close_range(3, report[1] - 1, 0);
        close_range(report[1] + 1, ~0U, 0);
        execv(file.c_str(), argv);
        int err = errno;
        ssize_t ignored = write(report[1], &err, sizeof err);
        (void)ignored;
        _exit(127);
    }
    close(report[1]);
    int status = 0;
    while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    int err = 0;
    ssize_t n;
    while ((n = read(report[0], &err, sizeof err)) < 0 && errno == EINTR) {
    }
    close(report[0]);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        Log::Warning("cannot start " + program + ": fork failed");
        return false;
    }
    if (n == static_cast<ssize_t>(sizeof err)) {
        Log::Warning("cannot start " + file + ": " + std::strerror(err));
        return false;
    }
    return true;
}

}  // namespace pomki

// The window's two budgets, read off the real game in a real window (an X server without a GPU:
// Xvfb, started here when DISPLAY is not set):
// - a stage at rest costs at most 0.15 of a core: the game's CPU time (all its threads) over
//   ten seconds after a three-second start, divided by the wall time;
// - a 1080 × 1920 window holds 60 fps: the milliseconds of a frame (input and logic, physics,
//   drawing, presenting, from --frame-times) while a stage's solution is played, median and p95.
// The X server's own share over the same seconds is shown beside the game's (it copies what is
// presented). Cases run round-robin; the table shows medians over the rounds.
//   build/bench/window_budgets [ROUNDS] [--pomki PATH]   (default: the game built beside it)
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace {

namespace fs = std::filesystem;

double WindowBenchMedian(std::vector<double> v) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

double WindowBenchPercentile(std::vector<double> v, double p) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    return v[std::min(v.size() - 1, static_cast<size_t>(p * static_cast<double>(v.size())))];
}

// User + system CPU seconds of a process (all its threads), from /proc.
double CpuSeconds(pid_t pid) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const size_t close = text.rfind(')');
    if (close == std::string::npos) return 0;
    std::istringstream fields(text.substr(close + 2));
    std::string f;
    double utime = 0, stime = 0;
    for (int i = 3; i <= 15 && fields >> f; ++i) {
        if (i == 14) utime = std::atof(f.c_str());
        if (i == 15) stime = std::atof(f.c_str());
    }
    return (utime + stime) / static_cast<double>(sysconf(_SC_CLK_TCK));
}

// Starts a program by its path, its output dropped (the game's log goes to its data folder).
pid_t Spawn(const std::vector<std::string>& args) {
    std::vector<char*> argv;
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t quiet;
    posix_spawn_file_actions_init(&quiet);
    posix_spawn_file_actions_addopen(&quiet, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&quiet, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    const int failed = posix_spawn(&pid, argv[0], &quiet, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&quiet);
    return failed != 0 ? 0 : pid;
}

int WaitFor(pid_t pid) {
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

struct WindowCase {
    std::string what;
    std::string scene;
    int width, height;  // the window, in points
    std::string input;  // a solution to play, or none (at rest)
    bool rest;          // the figure is the share of a core; else frame milliseconds
    double budget;
};

struct WindowFigures {
    double share = 0, xShare = 0;  // at rest
    double median = 0, p95 = 0;    // frames while playing
};

WindowFigures PlayWindowCase(const std::string& pomki, const WindowCase& c, const fs::path& dir,
                             pid_t xServer) {
    fs::remove_all(dir);
    fs::create_directories(dir / "data");
    // The window opens at the size a player left it at.
    std::ofstream(dir / "data" / "window.yaml")
        << "width: " << c.width << "\nheight: " << c.height << "\n";
    const fs::path times = dir / "frames.csv";
    constexpr int kStartSeconds = 3, kRestSeconds = 10;
    const int frames = c.rest ? (kStartSeconds + kRestSeconds + 1) * 60 : 900;
    std::vector<std::string> args = {pomki,
                                     "--scene",
                                     c.scene,
                                     "--frames",
                                     std::to_string(frames),
                                     "--data-dir",
                                     (dir / "data").string(),
                                     "--cache-dir",
                                     (dir / "cache").string(),
                                     "--frame-times",
                                     times.string(),
                                     "--no-record"};
    if (!c.input.empty()) {
        args.push_back("--input");
        args.push_back(c.input);
    }
    WindowFigures out;
    const pid_t game = Spawn(args);
    if (game == 0) {
        std::fprintf(stderr, "%s: the game did not start\n", c.what.c_str());
        return out;
    }
    if (c.rest) {
        std::this_thread::sleep_for(std::chrono::seconds(kStartSeconds));
        const double cpu0 = CpuSeconds(game), x0 = xServer ? CpuSeconds(xServer) : 0;
        const auto t0 = std::chrono::steady_clock::now();
        std::this_thread::sleep_for(std::chrono::seconds(kRestSeconds));
        const double cpu1 = CpuSeconds(game), x1 = xServer ? CpuSeconds(xServer) : 0;
        const double wall =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        out.share = (cpu1 - cpu0) / wall;
        out.xShare = (x1 - x0) / wall;
    }
    if (WaitFor(game) != 0) std::fprintf(stderr, "%s: the run failed\n", c.what.c_str());
    std::ifstream in(times);
    std::string line;
    std::getline(in, line);  // header
    std::vector<double> ms;
    while (std::getline(in, line)) {
        long frame = 0;
        double a = 0, b = 0, d = 0, p = 0;
        if (std::sscanf(line.c_str(), "%ld,%lf,%lf,%lf,%lf", &frame, &a, &b, &d, &p) == 5 &&
            frame > 1)
            ms.push_back(a + b + d + p);
    }
    out.median = WindowBenchMedian(ms);
    out.p95 = WindowBenchPercentile(ms, 0.95);
    return out;
}

// An X server of our own on a free display, when there is none.
pid_t StartXServer() {
    for (int n = 57; n < 90; ++n) {
        if (fs::exists("/tmp/.X11-unix/X" + std::to_string(n))) continue;
        const std::string display = ":" + std::to_string(n);
        const pid_t pid =
            Spawn({"/usr/bin/Xvfb", display, "-screen", "0", "1280x2000x24", "-nolisten", "tcp"});
        if (pid == 0) return 0;
        for (int i = 0; i < 50 && !fs::exists("/tmp/.X11-unix/X" + std::to_string(n)); ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
        setenv("DISPLAY", display.c_str(), 1);
        return pid;
    }
    return 0;
}

// The X server serving DISPLAY, to measure its share: ours, or one found by its display.
pid_t FindXServer(const std::string& display) {
    for (const auto& entry : fs::directory_iterator("/proc")) {
        const std::string name = entry.path().filename().string();
        if (name.find_first_not_of("0123456789") != std::string::npos) continue;
        std::ifstream in(entry.path() / "cmdline");
        std::string cmd((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        std::replace(cmd.begin(), cmd.end(), '\0', ' ');
        if (cmd.find("Xvfb " + display + " ") != std::string::npos) return std::stoi(name);
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    int rounds = 3;
    std::string pomki = (fs::path(argv[0]).parent_path() / ".." / "src" / "pomki").string();
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--pomki" && i + 1 < argc) {
            pomki = argv[++i];
        } else {
            rounds = std::max(1, std::atoi(a.c_str()));
        }
    }
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    pid_t ours = 0;
    if (!std::getenv("DISPLAY")) ours = StartXServer();
    const char* display = std::getenv("DISPLAY");
    if (!display) {
        std::fprintf(stderr, "no display, and Xvfb did not start\n");
        return 1;
    }
    const pid_t xServer = ours ? ours : FindXServer(display);

    const std::string solution = std::string(POMKI_CONTENT_DIR) + "/solutions/stage_4.txt";
    const double kRest = 0.15, kFrame = 16.7;
    const std::vector<WindowCase> cases = {
        {"stage_1 at rest, 360 x 640: share of a core", "stage_1", 360, 640, "", true, kRest},
        {"stage_1 at rest, 1080 x 1920: share of a core", "stage_1", 1080, 1920, "", true, kRest},
        {"stage_4 at rest, 360 x 640: share of a core", "stage_4", 360, 640, "", true, kRest},
        {"stage_4 solution, 1080 x 1920: frame ms", "stage_4", 1080, 1920, solution, false, kFrame},
    };
    char pattern[] = "/tmp/pomki-window-XXXXXX";
    const fs::path dir = mkdtemp(pattern);
    std::vector<std::vector<WindowFigures>> runs(cases.size());
    for (int round = 0; round < rounds; ++round) {
        for (size_t i = 0; i < cases.size(); ++i) {
            runs[i].push_back(PlayWindowCase(pomki, cases[i], dir / std::to_string(i), xServer));
        }
    }
    fs::remove_all(dir);
    if (ours) {
        kill(ours, SIGTERM);
        WaitFor(ours);
    }

    std::printf("%-50s %9s %9s %8s %7s\n", "case (median of rounds)", "figure", "X server",
                "budget", "ratio");
    for (size_t i = 0; i < cases.size(); ++i) {
        const WindowCase& c = cases[i];
        std::vector<double> figure, x, p95;
        for (const WindowFigures& f : runs[i]) {
            figure.push_back(c.rest ? f.share : f.median);
            x.push_back(f.xShare);
            p95.push_back(f.p95);
        }
        const double m = WindowBenchMedian(figure);
        std::printf("%-50s %9.3f %9.3f %8.2f %7.3f%s\n", c.what.c_str(), m,
                    c.rest ? WindowBenchMedian(x) : 0.0, c.budget, m / c.budget,
                    m <= c.budget ? "" : "  over");
        if (!c.rest) {
            const double q = WindowBenchMedian(p95);
            std::printf("%-50s %9.3f %9s %8.2f %7.3f%s\n", "  the same, p95", q, "", c.budget,
                        q / c.budget, q <= c.budget ? "" : "  over");
        }
    }
    return 0;
}

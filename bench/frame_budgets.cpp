// The frame budgets under the worst input a player gives, read the way a player's frames are:
// the real runner plays recorded inputs (bench/inputs/, the stages' solutions) with
// --frame-times, and each case's figure is taken from that file. Cases run round-robin, so a
// slow moment of the machine hits all of them; the table shows the median over the rounds and
// its ratio to the budget (held at 1 or below).
//   build/bench/frame_budgets [ROUNDS] [TEXT] [--stages all|NAME,NAME,...]
// Stages are played from their first frame to the result: fade in, play, the clear (its
// screenshot) and the fade out, up to the frame the result loads. By default stage_1..5;
// `--stages all` plays every stage of the scene-name list. TEXT (or `--only TEXT`) keeps the
// cases whose name holds it ("draw p95").
#include <stdlib.h>
#include <yaml-cpp/yaml.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "bench_world.h"
#include "core/scene_names.h"
#include "platform/graphics/render_system.h"
#include "platform/input/input_script.h"
#include "platform/log/log.h"
#include "platform/runner/options.h"
#include "platform/runner/runner.h"

namespace pomki {
namespace {

// One frame of --frame-times.
struct FrameRow {
    double logic = 0, physics = 0, draw = 0, present = 0;
    double LogicPhysics() const { return logic + physics; }
    double Whole() const { return logic + physics + draw + present; }
};

using Rows = std::vector<FrameRow>;

double Percentile(std::vector<double> v, double p) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    size_t i = std::min(v.size() - 1, static_cast<size_t>(p * static_cast<double>(v.size())));
    return v[i];
}

double Median(std::vector<double> v) {
    return Percentile(std::move(v), 0.5);
}

template <class F>
std::vector<double> Column(const Rows& rows, F f, size_t from = 0, size_t to = ~size_t{0}) {
    std::vector<double> out;
    for (size_t i = from; i < std::min(to, rows.size()); ++i) out.push_back(f(rows[i]));
    return out;
}

// What one case measures of one run, in milliseconds.
struct Case {
    std::string what;
    std::string scene;
    std::string input;  // a file under bench/inputs/ or content/solutions/, or none
    int frames;
    bool draw;
    double budget;
    std::function<double(const Rows&)> figure;
};

std::string Bench(const char* name) {
    return std::string(POMKI_BENCH_INPUTS) + "/" + name;
}
std::string Solution(const char* stage) {
    return std::string(POMKI_CONTENT_DIR) + "/solutions/" + stage + ".txt";
}

// The frames a stage's solution takes to reach the result, found without drawing (the
// simulation does not depend on it) by playing it as the runner does; `limit` when it never does.
int FramesToResult(const std::string& stage, int limit) {
    BenchWorld bench;
    World& world = *bench.world;
    if (RenderSystem* render = RenderSystem::Of(&world)) render->SetDrawing(false);
    if (!world.LoadSceneNow(stage)) return limit;
    InputScript script = InputScript::Load(Solution(stage.c_str()));
    while (world.frameCount() < limit) {
        script.Feed(world);
        world.Frame(1.0 / 60.0);
        if (SceneManager::activeSceneName() == SceneName::RESULT)
            return static_cast<int>(world.frameCount());
    }
    return limit;
}

// The shipped stages, in play order.
std::vector<std::string> AllStages() {
    std::vector<std::string> out;
    const YAML::Node file =
        YAML::LoadFile(std::string(POMKI_CONTENT_DIR) + "/StageSetting/SceneNameMapping.yaml");
    for (const YAML::Node& n : file["sceneNames"]) out.push_back(n.as<std::string>());
    return out;
}

std::vector<std::string> SplitNames(const std::string& list) {
    std::vector<std::string> out;
    std::stringstream in(list);
    for (std::string name; std::getline(in, name, ',');) {
        if (!name.empty()) out.push_back(name);
    }
    return out;
}

Rows Play(const Case& c, const std::filesystem::path& dir) {
    std::filesystem::remove_all(dir);
    RunnerOptions o;
    o.headless = true;
    o.noRender = !c.draw;
    o.contentDir = POMKI_CONTENT_DIR;
    o.scene = c.scene;
    o.frames = c.frames;
    o.inputFile = c.input;
    o.dataDir = dir / "data";
    o.cacheDir = dir / "cache";
    o.frameTimesFile = dir / "frames.csv";
    if (RunGame(o) != 0) std::fprintf(stderr, "%s: the run failed\n", c.what.c_str());
    Rows rows;
    std::ifstream in(o.frameTimesFile);
    std::string line;
    std::getline(in, line);  // header
    while (std::getline(in, line)) {
        FrameRow r;
        long frame = 0;
        if (std::sscanf(line.c_str(), "%ld,%lf,%lf,%lf,%lf", &frame, &r.logic, &r.physics, &r.draw,
                        &r.present) == 5)
            rows.push_back(r);
    }
    return rows;
}

// Play's frames: from the second on (the first carries loading the scene, the start's budget).
auto P99LogicPhysics = [](const Rows& r) {
    return Percentile(Column(
                          r, [](const FrameRow& f) { return f.LogicPhysics(); }, 1),
                      0.99);
};
auto MaxLogicPhysics = [](const Rows& r) {
    return Percentile(Column(
                          r, [](const FrameRow& f) { return f.LogicPhysics(); }, 1),
                      1.0);
};
auto P95Draw = [](const Rows& r) {
    return Percentile(Column(r, [](const FrameRow& f) { return f.draw; }), 0.95);
};
auto MaxWhole = [](const Rows& r) {
    return Percentile(Column(r, [](const FrameRow& f) { return f.Whole(); }), 1.0);
};
auto FirstFrame = [](const Rows& r) { return r.empty() ? 0.0 : r.front().Whole(); };
// The longest whole frame from the second on: the scene changes a recorded input makes.
auto LongestAfterFirst = [](const Rows& r) {
    return Percentile(Column(
                          r, [](const FrameRow& f) { return f.Whole(); }, 1),
                      1.0);
};
// The median logic + physics of frames `from` to `to` (counted from 1).
auto MedianLogicPhysics = [](size_t from, size_t to) {
    return [from, to](const Rows& r) {
        return Median(Column(
            r, [](const FrameRow& f) { return f.LogicPhysics(); }, from - 1, to));
    };
};
// Logic + physics of frame `at` (counted from 1).
auto LogicPhysicsAt = [](size_t at) {
    return [at](const Rows& r) { return r.size() >= at ? r[at - 1].LogicPhysics() : 0.0; };
};

}  // namespace
}  // namespace pomki

int main(int argc, char** argv) {
    using namespace pomki;
    int rounds = 5;
    std::vector<std::string> stages = {"stage_1", "stage_2", "stage_3", "stage_4", "stage_5"};
    std::string only;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--stages" && i + 1 < argc) {
            const std::string list = argv[++i];
            stages = list == "all" ? AllStages() : SplitNames(list);
        } else if (arg == "--only" && i + 1 < argc) {
            only = argv[++i];
        } else if (std::atoi(arg.c_str()) > 0) {
            rounds = std::atoi(arg.c_str());
        } else if (!arg.starts_with("--")) {
            only = arg;
        } else {
            std::fprintf(stderr,
                         "usage: frame_budgets [ROUNDS] [TEXT] [--stages all|NAME,NAME,...] "
                         "[--only TEXT]\n");
            return 2;
        }
    }
    Log::SetConsole(false);
    std::string pattern =
        (std::filesystem::temp_directory_path() / "pomki-budgets-XXXXXX").string();
    const std::filesystem::path dir = mkdtemp(pattern.data());

    const double kLogicP99 = 2, kLogicMax = 4, kDrawP95 = 4, kFrame = 16.7, kHomeFirst = 60;
    std::vector<Case> cases = {
        // Two 6-second scribbles at 0.05 units a frame; lifts at frames 363 and 732.
        {"slow scribbles: logic+physics p99", "stage_6", Bench("slow_scribbles.txt"), 900, false,
         kLogicP99, P99LogicPhysics},
        {"slow scribbles: logic+physics max", "stage_6", Bench("slow_scribbles.txt"), 900, false,
         kLogicMax, MaxLogicPhysics},
        {"slow scribbles: the second lift", "stage_6", Bench("slow_scribbles.txt"), 900, false,
         kLogicMax, LogicPhysicsAt(732)},
        {"slow scribbles: the frame after it", "stage_6", Bench("slow_scribbles.txt"), 900, false,
         kLogicP99, LogicPhysicsAt(733)},
        // The starter stage: its flat ground and its two rocks, which fall on the pile when play
        // starts (stage_6, where this pile was first recorded, is now a water stage).
        {"24 lines and rocks: logic+physics p99", "StarterStage", Bench("line_pile.txt"), 600,
         false, kLogicP99, P99LogicPhysics},
        {"24 lines and rocks: logic+physics max", "StarterStage", Bench("line_pile.txt"), 600,
         false, kLogicMax, MaxLogicPhysics},
        // The last four seconds, once the pile has been drawn.
        {"24 lines and rocks: logic+physics median, settled", "StarterStage",
         Bench("line_pile.txt"), 600, false, kLogicP99, MedianLogicPhysics(361, 600)},
        {"Home: first frame", "Home", "", 60, true, kHomeFirst, FirstFrame},
        {"Home: draw p95", "Home", "", 300, true, kDrawP95, P95Draw},
        {"Home to stage select: longest frame", "Home", Bench("home_to_stage_select.txt"), 300,
         true, kFrame, LongestAfterFirst},
        // The other scene changes a player makes, each read as its longest frame after the first.
        {"Home to options: longest frame", "Home", Bench("home_to_option.txt"), 300, true, kFrame,
         LongestAfterFirst},
        {"stage select to a group to stage 1: longest frame", "StageSelect",
         Bench("stage_select_to_stage.txt"), 420, true, kFrame, LongestAfterFirst},
        {"stage 1 cleared, result, next stage: longest frame", "stage_1",
         Bench("stage_1_clear_to_next.txt"), 800, true, kFrame, LongestAfterFirst},
        {"stage 1 cleared, result, retry: longest frame", "stage_1",
         Bench("stage_1_clear_to_retry.txt"), 800, true, kFrame, LongestAfterFirst},
        {"stage 4 retried in play: longest frame", "stage_4", Bench("stage_retry.txt"), 300, true,
         kFrame, LongestAfterFirst},
        {"stage select: draw p95", "StageSelect", "", 300, true, kDrawP95, P95Draw},
        {"options: draw p95", "Option", "", 300, true, kDrawP95, P95Draw},
        {"result: draw p95", "Result", "", 300, true, kDrawP95, P95Draw},
    };
    // Longer than any stage's time limit, its clear and its fade.
    constexpr int kStageFrameLimit = 1800;
    for (const std::string& stage : stages) {
        if (!only.empty() && (stage + ": draw p95").find(only) == std::string::npos &&
            (stage + ": longest frame").find(only) == std::string::npos)
            continue;
        const int frames = FramesToResult(stage, kStageFrameLimit);
        if (frames == kStageFrameLimit)
            std::fprintf(stderr, "%s: the solution does not reach the result in %d frames\n",
                         stage.c_str(), frames);
        cases.push_back({stage + ": draw p95, solution to the result", stage,
                         Solution(stage.c_str()), frames, true, kDrawP95, P95Draw});
        cases.push_back({stage + ": longest frame after the first", stage, Solution(stage.c_str()),
                         frames, true, kFrame, [](const Rows& r) {
                             return Percentile(
                                 Column(
                                     r, [](const FrameRow& f) { return f.Whole(); }, 1),
                                 1.0);
                         }});
    }
    if (!only.empty()) {
        std::erase_if(cases, [&](const Case& c) { return c.what.find(only) == std::string::npos; });
    }

    std::vector<std::vector<double>> runs(cases.size());
    for (int round = 0; round < rounds; ++round) {
        // Cases that read the same run share one play of it.
        std::map<std::tuple<std::string, std::string, int, bool>, Rows> played;
        for (size_t i = 0; i < cases.size(); ++i) {
            const Case& c = cases[i];
            auto [it, fresh] = played.try_emplace({c.scene, c.input, c.frames, c.draw});
            if (fresh) it->second = Play(c, dir / std::to_string(i));
            runs[i].push_back(c.figure(it->second));
        }
    }
    std::filesystem::remove_all(dir);

    std::printf("%-52s %10s %8s %7s\n", "case (median of rounds)", "ms", "budget", "ratio");
    for (size_t i = 0; i < cases.size(); ++i) {
        const Case& c = cases[i];
        double m = Median(runs[i]);
        std::printf("%-52s %10.3f %8.1f %7.3f%s\n", c.what.c_str(), m, c.budget, m / c.budget,
                    m <= c.budget ? "" : "  over");
    }
    return 0;
}

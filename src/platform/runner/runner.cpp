/*
 * Runs one game from its options to the exit code: folders and log first, then the input script
 * and the content check, then the world, the window, the systems and the start scene, and last the
 * frame loop. Each stage returns at once when it fails, so a later one can count on what came
 * before. Ad answers, dialog answers and screenshots are handed over before the scene loads,
 * because the load and the first frame may already need them. A windowed run advances by measured
 * time, a headless one by a fixed step.
 */
#include "platform/runner/runner.h"

#include "platform/core/registry.h"

#include <SDL.h>

#include <cstdio>

#include "platform/ads/ad_provider_setting.h"
#include "platform/ads/ad_service.h"
#include "platform/ads/scripted_ad_network.h"
#include "platform/content/load_error.h"
#include "platform/content/state_dump.h"
#include "platform/core/runtime_load.h"
#include "platform/core/system_registry.h"
#include "platform/core/world.h"
#include "platform/files/atomic_file.h"
#include "platform/graphics/render_system.h"
#include "platform/input/input_script.h"
#include "platform/log/log.h"
#include "platform/native/native_dialog.h"
#include "platform/native/native_system.h"
#include "platform/render/font_lookup.h"
#include "platform/runner/content_location.h"
#include "platform/runner/desktop_window.h"
#include "platform/runner/frame_times.h"
#include "platform/runner/start_failure.h"

namespace pomki {
namespace {

// Handed to every headless frame however long it takes to compute, so 120 frames pass 2 seconds in
// total on a slow machine and a fast one alike.
constexpr double kHeadlessFrame = 1.0 / 60.0;

// Shown once at start when the game plays on with a store that is gone at exit.
constexpr const char* kSaveNotKeptMessage =
    "データを保存できません。今回のプレイの進みぐあいは、ゲームを終えると消えます。";

// A folder that is there already counts as success, since create_directories reports no error for
// it; missing parents are made too.
bool MakeFolder(const std::filesystem::path& dir) {
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    if (ec) Log::Error("cannot create the folder " + dir.string() + ": " + ec.message());
    return !ec;
}

// A failure here comes after the game has been played, so it only turns the exit code into 1.
bool WriteDump(World& world, const std::filesystem::path& file) {
    std::string error;
    if (WriteFileAtomically(file, DumpState(world).ToString(true) + '\n', &error)) return true;
    Log::Error("cannot write the dump " + file.string() + ": " + error);
    return false;
}

}  // namespace

// Needs argc of at least 1, as the program name in argv[0] is skipped. The usage text goes to
// standard error with code 2 after a bad argument, but to standard output with 0 when it was asked
// for.
int RunGame(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    std::string error;
    std::optional<RunnerOptions> options = ParseRunnerOptions(args, error);
    if (!options) {
        std::fprintf(stderr, "pomki: %s\n%s", error.c_str(), RunnerUsage().c_str());
        return 2;
    }
    if (options->help) {
        std::fputs(RunnerUsage().c_str(), stdout);
        return 0;
    }
    return RunGame(*options);
}

int RunGame(const RunnerOptions& options) {
    if (!MakeFolder(options.dataDir) || !MakeFolder(options.cacheDir)) return 1;
    // Half files of a run that was killed while writing: never shown, removed here.
    RemoveStaleTemporaries(options.dataDir);
    RemoveStaleTemporaries(options.dataDir / "thumbnails");
    Log::OpenFile(options.dataDir / "pomki.log");

    // Stays empty without an input file, and the loop then feeds nothing. A file that cannot be
    // loaded ends the run before a window appears.
    std::optional<InputScript> script;
    if (!options.inputFile.empty()) {
        try {
            script = InputScript::Load(options.inputFile);
        } catch (const LoadError& e) {
            Log::Error(e.what());
            return 2;
        }
    }

    const bool windowed = !options.headless;
    if (!LooksLikeContent(options.contentDir)) {
        ReportStartFailure("The game's content is not in " + options.contentDir.string() +
                               "; reinstall Pomki, or name the folder with --content DIR.",
                           windowed);
        return 1;
    }

    WorldSettings settings;
    settings.contentDir = options.contentDir;
    settings.dataDir = options.dataDir;
    settings.cacheDir = options.cacheDir;
    // Declared first so it goes last: the window outlives the world's renderer drawing into it.
    DesktopWindow window;
    // Held by pointer so that the end of the run can destroy it at a chosen moment, before the log
    // file closes.
    auto worldOwner = std::make_unique<World>(settings);
    World& world = *worldOwner;

    // The game's load-time requests (its screen resolution) come before the window opens.
    RuntimeLoad::RunAll();
    if (windowed) {
        DesktopWindow::Request request;
        request.screenWidth = world.screenWidth();
        request.screenHeight = world.screenHeight();
        request.fullScreen = world.fullScreen();
        request.refreshRate = world.preferredRefreshRate();
        request.dataDir = options.dataDir;
        std::string failure;
        if (!window.Open(request, failure)) {
            ReportStartFailure(failure, windowed);
            return 1;
        }
        window.NoteSize(world);
    }
    PlatformOptions platform;
    platform.headless = options.headless;
    if (!options.headless) platform.window = &window;
    platform.record = options.record.value_or(!options.headless);
    // The native, ad and render lookups below rely on the systems made here.
    SystemRegistry::CreateAll(world, platform);
    if (NativeSystem* native = NativeSystem::Of(&world)) {
        for (bool answer : options.dialogAnswers) native->ScriptAnswer(answer);
    }
    // Told at the start, not found out after a clear that was never kept.
    if (!world.saveKept()) NativeDialog::ShowDialog(kSaveNotKeptMessage, {});

    if (AdService* ads = AdService::Of(&world)) {
        // Scripted answers win over a named provider: with one entry in `adLoads` and `adProvider`
        // set to "none", the scripted network is used. All load and show strings are gathered into
        // the one `script`. With neither option the ad service keeps the network it has.
        if (!options.adLoads.empty() || !options.adShows.empty()) {
            ScriptedAdNetwork::Script script;
            std::string unused;
            for (const std::string& a : options.adLoads)
                ScriptedAdNetwork::ParseLoads(a, script, unused);
            for (const std::string& a : options.adShows)
                ScriptedAdNetwork::ParseShows(a, script, unused);
            ads->SetNetwork(std::make_unique<ScriptedAdNetwork>(std::move(script)));
        } else if (!options.adProvider.empty()) {
            ads->SetNetwork(AdProviderSetting::MakeNetwork(options.adProvider));
        }
    }

    RenderSystem* render = RenderSystem::Of(&world);
    if (!render) return 1;  // SDL said why
    // Without a font for the game's Japanese texts the game would show empty boxes; the log
    // has named the package to install, the player sees it too.
    if (!render->text()) {
        // Only the box: the sentence is in the log by now, and ReportStartFailure would write it a
        // second time.
        if (windowed) ShowStartFailureBox(NoJapaneseFontSentence(), window.sdlWindow());
        return 1;
    }
    if (options.noRender) render->SetDrawing(false);
    // Registered before the loop, so a shot of frame 1 is still possible.
    for (const ScreenshotRequest& shot : options.screenshots) {
        render->RequestScreenshot(shot.file, shot.frame);
    }

    // Without a file name this stays unopened, and its Close at the end must then succeed for the
    // run to exit with 0.
    FrameTimesFile frameTimes;
    const bool measure = !options.frameTimesFile.empty();
    if (measure) {
        if (!frameTimes.Open(options.frameTimesFile)) return 1;
        world.SetMeasureFrameCost(true);
    }

    std::string why;
    std::optional<FrameStopwatch> loadWatch;
    if (measure) loadWatch.emplace();
    if (!world.LoadSceneNow(options.scene, &why)) return 3;
    // The first frame a player waits for includes loading the first scene.
    double startMs = loadWatch ? loadWatch->ElapsedMs() : 0;

    // Taken after the load, so the load does not count as time passed in the first frame.
    uint64_t last = SDL_GetPerformanceCounter();
    const double ticks = static_cast<double>(SDL_GetPerformanceFrequency());
    // With `frames` at 3 the loop ends once frameCount reaches 3; with 0 only a quit request or
    // PollEvents returning false ends it.
    while (!world.quitRequested() && (options.frames == 0 || world.frameCount() < options.frames)) {
        std::optional<FrameStopwatch> inputWatch;
        if (measure) inputWatch.emplace();
        double inputMs = 0;
        // Fed ahead of Frame, so scripted input counts for the frame about to run.
        if (script) script->Feed(world);
        double dt = kHeadlessFrame;
        if (!options.headless) {
            if (!window.PollEvents(world)) break;
            if (inputWatch) inputMs = inputWatch->ElapsedMs();
            // Real time, paced to the target frame rate; a stall counts as one long frame.
            int fps = world.targetFrameRate() > 0 ? world.targetFrameRate() : 60;
            double target = 1.0 / fps;
            double elapsed = (SDL_GetPerformanceCounter() - last) / ticks;
            // At 60 frames a second with 5 ms used, 11.67 ms are left and the cast makes that a
            // wait of 11. The clock is read again afterwards, so dt holds the time that really
            // passed, the wait included.
            if (elapsed < target) SDL_Delay(static_cast<Uint32>((target - elapsed) * 1000.0));
            uint64_t now = SDL_GetPerformanceCounter();
            // A stall of 3 seconds advances the game by 0.1, and as `last` moves on to `now`, the
            // rest is dropped rather than caught up later.
            dt = std::min((now - last) / ticks, 0.1);
            last = now;
        } else if (inputWatch) {
            inputMs = inputWatch->ElapsedMs();
        }
        world.Frame(dt);  // the render system draws, takes screenshots and presents
        // The load goes into the first row only: 400 ms of loading and 2 ms of input give 402,
        // then startMs is cleared. inputMs was read before the pacing wait, so the wait is not in
        // it.
        if (measure) frameTimes.Write(world.frameCount(), inputMs + startMs, world.lastFrameCost());
        startMs = 0;
    }

    int code = 0;
    // Needs the world alive, so it comes before the reset below. A failed dump does not stop the
    // remaining steps.
    if (!options.dumpFile.empty() && !WriteDump(world, options.dumpFile)) code = 1;
    if (!frameTimes.Close()) code = 1;
    // The world goes while the log is still open, so whatever its teardown logs can reach the
    // file.
    worldOwner.reset();
    Log::CloseFile();
    return code;
}

}  // namespace pomki

#pragma once

#include <ctime>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "capture/movie_labels.h"
#include "capture/recording_sdk.h"
#include "core/game_manager.h"
#include "platform/core/registry.h"
#include "platform/core/system_registry.h"
#include "platform/input/input_script.h"
#include "platform/recorder/recorder_system.h"
#include "support/world_fixture.h"

namespace pomki::test {

// A stage played the way the runner plays it, with the recorder on and the wall clock fixed at
// 15:04:05 on 3 March.
class CaptureStageTest : public WorldTest {
  protected:
    CaptureStageTest() : WorldTest(POMKI_CONTENT_DIR) {
        MakeSystems(true);
        std::filesystem::create_directories(dataDir());
        GameManager::retried = false;
        MovieLabels::SetClock([] {
            std::tm t{};
            t.tm_year = 2026 - 1900;
            t.tm_mon = 2;
            t.tm_mday = 3;
            t.tm_hour = 15;
            t.tm_min = 4;
            t.tm_sec = 5;
            return t;
        });
    }
    ~CaptureStageTest() override {
        MovieLabels::SetClock(nullptr);
        RecordingSdk::Install(nullptr);
        GameManager::retried = false;
    }

    // The game closed and started again over the same data, recording or not.
    void RestartGame(bool record) {
        Restart();
        MakeSystems(record);
    }
    void MakeSystems(bool record) {
        PlatformOptions options;
        options.record = record;
        SystemRegistry::CreateAll(*world_, options);
    }

    const std::filesystem::path& dataDir() const { return world_->settings().dataDir; }
    std::filesystem::path sessions() const { return world_->settings().cacheDir / "sessions"; }
    GameManager* gm() { return GameManager::Instance(); }
    bool Load(const std::string& scene) { return world_->LoadSceneNow(scene); }

    // One frame with `script` fed; true when it was drawn while recording (a movie frame).
    bool Step(InputScript& script) {
        script.Feed(*world_);
        world_->Frame(1.0 / 60.0);
        return RecordingSdk::IsRecording();
    }
    // Frames without input; returns how many were recorded.
    int PlayCounting(int frames) {
        InputScript none = InputScript::Parse("", "none");
        int recorded = 0;
        for (int i = 0; i < frames; ++i) recorded += Step(none);
        return recorded;
    }
    // Plays `script` (frames counted from the stage's load) until the stage ends, then a second
    // for its movie to be stopped and saved; returns the frames recorded.
    int PlayUntilEnd(InputScript script) {
        int recorded = 0;
        for (int i = 0; i < 20 * 60 && gm()->gameState <= GameState::Started; ++i)
            recorded += Step(script);
        return recorded + PlayCounting(60);
    }
    // The stage's authored solution, its frames counted from now.
    int PlaySolution(const std::string& scene) {
        std::ifstream in(std::filesystem::path(POMKI_CONTENT_DIR) / "solutions" / (scene + ".txt"));
        std::string line, text;
        while (std::getline(in, line)) {
            if (line.empty() || line[0] == '#') continue;
            size_t space = line.find(' ');
            text += std::to_string(std::stoll(line.substr(0, space)) + world_->frameCount()) +
                    line.substr(space) + "\n";
        }
        return PlayUntilEnd(InputScript::Parse(text, scene));
    }
    int FilesIn(const std::filesystem::path& dir) const {
        int n = 0;
        std::error_code ec;
        for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(dir, ec)) ++n;
        return n;
    }
};

}  // namespace pomki::test

#pragma once

#include <string>

#include "capture/recording_sdk.h"
#include "core/game_manager.h"
#include "game/stage/stage_fixture.h"
#include "navigation/escape_manager.h"
#include "navigation/ui_load_scene.h"
#include "platform/native/native_system.h"

namespace pomki::test {

// A recorder that records until it is told to stop, then says so.
class FakeRecorder : public RecordingSdk::Recorder {
  public:
    bool recording = false;
    int stops = 0;
    bool IsReadyForRecording() const override { return true; }
    int64_t StartRecording() override {
        recording = true;
        return stops + 1;
    }
    bool IsRecording() const override { return recording; }
    void StopRecording() override {
        recording = false;
        ++stops;
        RecordingSdk::recordingStopped().Invoke(RecordedAttempt{stops, {}});
    }
};

// The game's real content and systems, headless; tests that need a bare
// screen build an empty scene of its name themselves.
class NavigationTest : public StageTest {
  protected:
    ~NavigationTest() override { RecordingSdk::Install(nullptr); }

    // An empty scene named `name` holding the navigation object.
    UILoadScene* OpenScene(const std::string& name) {
        world_->ResetActiveScene(name);
        return AddNavigation();
    }
    // The navigation object a screen carries: UILoadScene and EscapeManager.
    UILoadScene* AddNavigation() {
        GameObject* o = world_->CreateObject("Navigation");
        o->AddComponent<EscapeManager>();
        return o->AddComponent<UILoadScene>();
    }
    std::string scene() const { return world_->activeScene().name(); }
    NativeSystem& native() { return *NativeSystem::Of(world_.get()); }
    void BackKey() {
        world_->input().BackKeyDown();
        Frames(1);
    }
};

}  // namespace pomki::test

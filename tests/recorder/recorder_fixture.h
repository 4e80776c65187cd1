#pragma once

#include <filesystem>
#include <memory>
#include <vector>

#include "platform/core/registry.h"
#include "platform/core/system_registry.h"
#include "platform/engine_audio/audio_source.h"
#include "platform/engine_audio/audio_system.h"
#include "platform/recorder/recorder_system.h"
#include "support/world_fixture.h"

namespace pomki::test {

// The game's platform systems, headless, with the recorder on, over an empty scene.
class RecorderTest : public WorldTest {
  protected:
    RecorderTest() : WorldTest(POMKI_CONTENT_DIR) {
        PlatformOptions options;
        options.record = true;
        SystemRegistry::CreateAll(*world_, options);
        std::filesystem::create_directories(dataDir());  // as the runner makes it
        world_->ResetActiveScene("Recorded");
    }

    const std::filesystem::path& dataDir() const { return world_->settings().dataDir; }
    RecorderSystem& recorder() { return *world_->GetSystem<RecorderSystem>(); }
    // A looping clip playing, so the movie has something to hear.
    void PlaySound() {
        GameObject* object = world_->CreateObject("Music");
        auto* source = object->AddComponent<engine::AudioSource>();
        source->SetClip(AudioSystem::current()->LoadClip("Lilac"));
        source->SetLoop(true);
        source->Play();
    }
};

}  // namespace pomki::test

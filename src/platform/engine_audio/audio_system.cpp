#include "platform/engine_audio/audio_system.h"

#include "platform/core/registry.h"

#include <memory>
#include <string>

#include "platform/core/system_registry.h"
#include "platform/core/world.h"
#include "platform/engine_audio/clip_library.h"
#include "platform/log/log.h"

namespace pomki {

AudioSystem::AudioSystem(World& world, bool headless) : world_(world), output_(mixer_, headless) {}

AudioSystem::~AudioSystem() = default;

AudioSystem* AudioSystem::current() {
    World* world = World::current();
    return world ? world->GetSystem<AudioSystem>() : nullptr;
}

ClipPtr AudioSystem::LoadClip(std::string_view name) const {
    Content* content = world_.content();
    std::filesystem::path file =
        content ? ClipLibrary::FileOf(*content, name) : std::filesystem::path();
    if (file.empty()) {
        Log::Error("no clip \"" + std::string(name) + "\" in clips/");
        return nullptr;
    }
    return ClipLibrary::Load(file);
}

// Audio moves on at the start of the frame, by the frame's unscaled time: the
// time of the frame has passed before any of its hooks run, so Update and the
// routines see every source where it is now (a clip that ended during the
// frame already reads as stopped), and a source started in this frame counts
// from here. Unscaled, because sound does not slow down with the game: a
// jingle still ends while the game is paused at time scale 0.
void AudioSystem::BeginFrame() {
    output_.Update(world_.unscaledDeltaTime());
}

// Last in the frame's order of systems; its place among them does not matter.
POMKI_REGISTER_SYSTEM(AudioSystem, 300, [](World& world, const PlatformOptions& options) {
    return std::make_unique<AudioSystem>(world, options.headless);
});

}  // namespace pomki

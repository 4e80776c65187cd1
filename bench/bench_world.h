#pragma once

#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <string>

#include "platform/core/system_registry.h"
#include "platform/core/world.h"
#include "platform/log/log.h"

namespace pomki {

// A world over the game's content, its systems made as the runner makes them, whose data and
// cache live in a fresh temporary folder that goes with it: where a benchmark plays a scene.
struct BenchWorld {
    std::filesystem::path dir;
    std::unique_ptr<World> world;

    BenchWorld() {
        Log::SetConsole(false);
        std::string pattern =
            (std::filesystem::temp_directory_path() / "pomki-bench-XXXXXX").string();
        dir = mkdtemp(pattern.data());
        world =
            std::make_unique<World>(WorldSettings{POMKI_CONTENT_DIR, dir / "data", dir / "cache"});
        SystemRegistry::CreateAll(*world, PlatformOptions{});
    }
    ~BenchWorld() {
        world.reset();
        std::filesystem::remove_all(dir);
    }
    BenchWorld(const BenchWorld&) = delete;
    BenchWorld& operator=(const BenchWorld&) = delete;
};

}  // namespace pomki

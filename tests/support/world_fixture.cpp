/*
 * Builds a world over the test's temporary folder with console logging off, and steps it at 60
 * frames per second.
 */
#include "support/world_fixture.h"

#include "platform/log/log.h"

namespace pomki::test {

WorldTest::WorldTest(std::filesystem::path content) : content_(std::move(content)) {
    Log::SetConsole(false);
    Restart();
}

WorldTest::~WorldTest() {
    world_.reset();
    Log::SetConsole(true);
}

void WorldTest::Restart() {
    // Closed first: assigning alone would build the new world while the old one still existed.
    world_.reset();
    WorldSettings s;
    s.contentDir = content_;
    s.dataDir = dir_.path() / "data";
    s.cacheDir = dir_.path() / "cache";
    world_ = std::make_unique<World>(s);
}

void WorldTest::Frames(int n) {
    for (int i = 0; i < n; ++i) world_->Frame(1.0 / 60.0);
}

}  // namespace pomki::test

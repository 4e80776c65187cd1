// A scene file as the loader reads it: built in the staging area with the
// game's real templates, its references resolved, then thrown away.
#include "fuzz_support.h"
#include "platform/content/content.h"
#include "platform/content/load_error.h"
#include "platform/core/world.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace pomki;
    static World* world = [] {
        fuzz::QuietLog();
        WorldSettings settings;
        settings.contentDir = fuzz::ContentCopy();
        return new World(settings);  // lives for the process
    }();
    fuzz::WriteFile(fuzz::ContentCopy() / "scenes" / "Fuzz.yaml", data, size);
    try {
        StagedObjects staged = world->content()->BuildScene("Fuzz");
    } catch (const LoadError&) {
        // refused: what a bad file should get
    }
    return 0;
}

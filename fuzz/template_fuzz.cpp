// A template file as the loader checks it: built once in a scratch area.
// Templates are cached by name, so each input gets a fresh content folder view.
#include <memory>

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
        return new World(settings);
    }();
    (void)world;
    fuzz::WriteFile(fuzz::ContentCopy() / "templates" / "Fuzz.yaml", data, size);
    Content content(fuzz::ContentCopy());
    try {
        content.LoadTemplate("Fuzz");
    } catch (const LoadError&) {
    }
    return 0;
}

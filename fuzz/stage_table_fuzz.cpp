// The stage table and the scene-name list, checked against each other and the
// scenes. The first byte picks the file the rest replaces (even: the table,
// odd: the list); the other keeps the game's own.
#include <fstream>
#include <iterator>
#include <string>

#include "core/stage_settings.h"
#include "fuzz_support.h"
#include "platform/content/content.h"
#include "platform/content/load_error.h"
#include "platform/core/world.h"

namespace {

std::string Original(const char* name) {
    std::ifstream in(std::string(POMKI_CONTENT_DIR) + "/StageSetting/" + name, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace pomki;
    if (size == 0) return 0;
    static const std::string table = Original("StageSettings.yaml");
    static const std::string list = Original("SceneNameMapping.yaml");
    fuzz::QuietLog();
    const std::filesystem::path folder = fuzz::ContentCopy() / "StageSetting";
    const bool replacesTable = data[0] % 2 == 0;
    fuzz::WriteFile(folder / "StageSettings.yaml",
                    replacesTable ? data + 1 : reinterpret_cast<const uint8_t*>(table.data()),
                    replacesTable ? size - 1 : table.size());
    fuzz::WriteFile(folder / "SceneNameMapping.yaml",
                    replacesTable ? reinterpret_cast<const uint8_t*>(list.data()) : data + 1,
                    replacesTable ? list.size() : size - 1);
    WorldSettings settings;
    settings.contentDir = fuzz::ContentCopy();
    World world(settings);  // a fresh one: resources are cached per content folder
    try {
        StageSettings::Load();
    } catch (const LoadError&) {
    }
    try {
        SceneNameMapping::Load();
    } catch (const LoadError&) {
    }
    return 0;
}

/*
 * When the game loads with a damaged save, renames each known scene's screenshot and thumbnail
 * into a folder named after the damaged copy. File names are built from SceneNameMapping, so other
 * files in the data folder stay. A move that fails is logged and not counted, and the loop goes
 * on.
 */
#include "save/damaged_save_pictures.h"

#include <string>
#include <system_error>

#include "core/stage_settings.h"
#include "platform/core/runtime_load.h"
#include "platform/core/world.h"
#include "platform/log/log.h"

namespace pomki {

namespace fs = std::filesystem;

namespace {

// Moves `from` into the folder `to` when it is a plain file; true when moved.
bool MoveInto(const fs::path& from, const fs::path& to) {
    std::error_code ec;
    // A stage without a picture ends here with no log. symlink_status does not follow links, so a
    // link is left in place as well.
    if (!fs::is_regular_file(fs::symlink_status(from, ec))) return false;
    fs::create_directories(to, ec);
    // Skipped when the folder could not be made; the check below then reports whichever step
    // failed.
    if (!ec) fs::rename(from, to / from.filename(), ec);
    if (ec) {
        Log::Error("cannot set " + from.string() + " aside: " + ec.message());
        return false;
    }
    return true;
}

void OnLoad() {
    World* world = World::current();
    if (!world) return;
    const fs::path copy = world->damagedSave();
    if (copy.empty()) return;
    SetStagePicturesAside(world->settings().dataDir, copy);
}

}  // namespace

int SetStagePicturesAside(const fs::path& dataDir, const fs::path& damagedCopy) {
    std::shared_ptr<const SceneNameMapping> names = SceneNameMapping::LoadOrLog();
    if (!names || dataDir.empty() || damagedCopy.empty()) return 0;
    fs::path aside = damagedCopy;
    // += extends the last name instead of adding a folder level: "save.bad" becomes
    // "save.bad-pictures".
    aside += "-pictures";
    int moved = 0;
    for (const std::string& scene : names->sceneNames) {
        const std::string file = scene + ".png";
        moved += MoveInto(dataDir / file, aside) ? 1 : 0;
        moved += MoveInto(dataDir / "thumbnails" / file, aside / "thumbnails") ? 1 : 0;
    }
    if (moved > 0)
        Log::Info("set " + std::to_string(moved) + " stage pictures aside in " + aside.string());
    return moved;
}

POMKI_ON_RUNTIME_LOAD(DamagedSavePictures, &OnLoad);

}  // namespace pomki

/*
 * Checks a media file and hands it to the player through the clipboard and the file manager. Share
 * works only with the resolved path that Inside returns, not with the one it was given. The
 * outcome is filled in before the headless test, so a run without a desktop reports the same
 * result. `shared` says that the file passed the check; a clipboard or file manager that fails
 * afterwards is only logged.
 */
#include "platform/share/share_service.h"

#include <SDL.h>

#include <algorithm>

#include <system_error>

#include "platform/core/time.h"
#include "platform/core/world.h"
#include "platform/log/log.h"
#include "platform/native/native_system.h"
#include "platform/native/process_launch.h"

namespace pomki {
namespace fs = std::filesystem;

fs::path ShareService::Inside(const fs::path& folder, const fs::path& file, std::string* why) {
    auto refuse = [&](const std::string& reason) {
        if (why) *why = reason;
        return fs::path();
    };
    std::error_code ec;
    const fs::path root = fs::canonical(folder, ec);
    if (ec) return refuse("the data folder " + folder.string() + " is not there");
    // Tested on the path as given, because canonical follows the link and would hide it.
    if (fs::is_symlink(fs::symlink_status(file, ec))) return refuse("it is a symbolic link");
    fs::path target = fs::canonical(file, ec);
    if (ec) return refuse("there is no such file");
    // Inside means the folder's parts are the first parts of the file's.
    auto [rootEnd, targetAt] =
        std::mismatch(root.begin(), root.end(), target.begin(), target.end());
    // For the folder /a/data, /a/data/m.mp4 has a part left over and is inside. /a/database/m.mp4
    // differs at the third part, though a plain text prefix would match. Nothing left over means
    // the path is the folder itself.
    if (rootEnd != root.end() || targetAt == target.end())
        return refuse("it is outside the data folder " + root.string());
    if (!fs::is_regular_file(fs::status(target, ec))) return refuse("it is not a file");
    return target;
}

ShareService::Outcome ShareService::Share(const std::string& text, const std::string& address,
                                          const fs::path& mediaFile) {
    Outcome outcome;
    std::string why;
    outcome.file = Inside(Application::persistentDataPath(), mediaFile, &why);
    if (outcome.file.empty()) {
        Log::Warning("not sharing " + mediaFile.string() + ": " + why);
        return outcome;
    }
    outcome.clipboard = text;
    // Without an address no blank line is left: "Hi" gives "Hi", then the path on the next line.
    if (!address.empty()) outcome.clipboard += "\n" + address;
    outcome.clipboard += "\n" + outcome.file.string();
    outcome.shared = true;

    NativeSystem* native = NativeSystem::Of(World::current());
    if (!native || native->headless()) {
        Log::Info("headless: would share \"" + text + "\" with " + outcome.file.string());
        return outcome;
    }
    Log::Info("sharing " + outcome.file.string());
    if (SDL_SetClipboardText(outcome.clipboard.c_str()) != 0)
        Log::Warning(std::string("the share text is not on the clipboard: ") + SDL_GetError());
    // The folder, not the movie: the player picks the file up from the file manager.
    if (!LaunchDetached("xdg-open", outcome.file.parent_path().string()))
        Log::Warning("the folder of " + outcome.file.string() + " cannot be shown");
    return outcome;
}

}  // namespace pomki

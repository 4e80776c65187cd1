/*
 * Turns a clip name into a file under clips/ and a file into a decoded clip; the second step keeps
 * its results in a map for the whole run.
 */
#include "platform/engine_audio/clip_library.h"

#include <map>
#include <string>

#include "platform/content/content.h"

namespace pomki {

std::filesystem::path ClipLibrary::FileOf(const Content& content, std::string_view name) {
    std::string resource = "clips/" + std::string(name);
    std::filesystem::path file = content.ResourceFile(resource, ".ogg");
    if (file.empty()) file = content.ResourceFile(resource, ".wav");
    return file;
}

ClipPtr ClipLibrary::Load(const std::filesystem::path& file) {
    // Failures are kept too (as nullptr), so a broken file is reported once.
    static std::map<std::string, ClipPtr> clips;
    // Normalised so that "a/./b.ogg" and "a/b.ogg" share one entry.
    std::string key = file.lexically_normal().string();
    auto it = clips.find(key);
    if (it == clips.end()) it = clips.emplace(key, AudioClip::Load(file)).first;
    return it->second;
}

}  // namespace pomki

/*
 * Keeps one uploaded texture per picture id, refreshed when the picture's version changes and
 * dropped once it has gone unused for more than keepFrames frames.
 */
#include "platform/graphics/texture_uploads.h"

#include "platform/graphics/texture2d.h"

namespace pomki {

const Texture* TextureUploads::Get(SDL_Renderer* renderer, const Texture2D& picture) {
    if (picture.image().empty()) return nullptr;
    auto [it, added] = entries_.try_emplace(picture.id());
    Entry& e = it->second;
    if (added || e.version != picture.version()) {
        const bool sameSize = e.texture && e.texture.width() == picture.width() &&
                              e.texture.height() == picture.height();
        if (!sameSize || !e.texture.Update(picture.image())) {
            e.texture = Texture::FromImage(renderer, picture.image());
        }
        // Recorded even when the upload failed, so a bad picture is not tried again every frame,
        // only after its pixels change.
        e.version = picture.version();
    }
    e.lastUsed = frame_;
    return e.texture ? &e.texture : nullptr;
}

void TextureUploads::EndFrame(int keepFrames) {
    ++frame_;
    std::erase_if(entries_,
                  [&](const auto& kv) { return frame_ - kv.second.lastUsed > keepFrames; });
}

}  // namespace pomki

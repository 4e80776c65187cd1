/*
 * Makes and reads back reduced PNG copies of screenshots, with file times deciding whether a copy
 * is current. Load tries the copy first; otherwise it decodes the full picture, queues a fresh
 * copy through WriteLater and returns its own shrunken image, so its caller does not depend on
 * that write.
 */
#include "capture/stage_thumbnail.h"

#include <algorithm>
#include <system_error>

#include "platform/graphics/screen_capture.h"
#include "platform/log/log.h"

namespace pomki {

std::filesystem::path StageThumbnail::PathFor(const std::filesystem::path& picture) {
    return picture.parent_path() / "thumbnails" / picture.filename();
}

Image StageThumbnail::Shrink(const Image& picture) {
    // The factor drops for low pictures: 1280 rows give min(4, 8) = 4 and a copy of 320 rows, 400
    // rows give 2 and 200 rows, and 300 rows give 1, which returns the picture unchanged.
    const int factor = std::min(kFactor, picture.height / kSmallHeight);
    if (factor <= 1) return picture;
    // Integer division drops up to factor - 1 columns and rows at the far edges, which keeps each
    // block below inside the source.
    Image small(picture.width / factor, picture.height / factor);
    const int area = factor * factor;
    for (int y = 0; y < small.height; ++y) {
        for (int x = 0; x < small.width; ++x) {
            int sum[4] = {0, 0, 0, 0};
            for (int dy = 0; dy < factor; ++dy) {
                const uint8_t* row =
                    &picture.rgba[(static_cast<size_t>(y * factor + dy) * picture.width +
                                   static_cast<size_t>(x) * factor) *
                                  4];
                // dx counts bytes, four to a pixel, so dx % 4 picks the channel. At factor 4 a sum
                // is at most 16 * 255 = 4080, and dividing by area brings it back into 0..255.
                for (int dx = 0; dx < factor * 4; ++dx) sum[dx % 4] += row[dx];
            }
            small.Set(x, y,
                      {static_cast<uint8_t>(sum[0] / area), static_cast<uint8_t>(sum[1] / area),
                       static_cast<uint8_t>(sum[2] / area), static_cast<uint8_t>(sum[3] / area)});
        }
    }
    return small;
}

namespace {

bool MakeFolderFor(const std::filesystem::path& file) {
    std::error_code ec;
    std::filesystem::create_directories(file.parent_path(), ec);
    if (!ec) return true;
    Log::Error("no folder for thumbnails: " + file.parent_path().string() + " (" + ec.message() +
               ")");
    return false;
}

}  // namespace

bool StageThumbnail::Write(const std::filesystem::path& picture, const Image& pixels) {
    std::filesystem::path file = PathFor(picture);
    return MakeFolderFor(file) && Shrink(pixels).SavePng(file);
}

bool StageThumbnail::WriteLater(const std::filesystem::path& picture, const Image& pixels) {
    std::filesystem::path file = PathFor(picture);
    if (!MakeFolderFor(file)) return false;
    ScreenCapture::WritePicture(Shrink(pixels), file);
    return true;
}

std::optional<Image> StageThumbnail::Load(const std::filesystem::path& picture) {
    std::error_code ec;
    auto pictureTime = std::filesystem::last_write_time(picture, ec);
    if (ec) return std::nullopt;
    std::filesystem::path thumb = PathFor(picture);
    auto thumbTime = std::filesystem::last_write_time(thumb, ec);
    // A missing copy sets ec and an outdated one fails the comparison; a current copy that cannot
    // be decoded also falls through to the full picture.
    if (!ec && thumbTime >= pictureTime) {
        if (std::optional<Image> small = Image::LoadPng(thumb)) return small;
    }
    std::optional<Image> full = Image::LoadPng(picture);
    if (!full) return std::nullopt;
    WriteLater(picture, *full);
    return Shrink(*full);
}

}  // namespace pomki

// Lays screenshots of the stages out on one labelled sheet, so the whole game can be reviewed in
// one look. Reads a list with one stage a line, fields separated by "|":
//     TITLE|CAPTION|PICTURE|PICTURE...
// and writes OUT.png: a cell per stage, its pictures side by side, shrunk by area averaging,
// under its title and caption (drawn with the game's own font and text renderer). A picture
// that cannot be read leaves a grey box in its place, so a missing shot is seen, not skipped.
//   pomki_contact_sheet LIST OUT.png [COLUMNS]
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "platform/render/affine.h"
#include "platform/render/draw_list.h"
#include "platform/render/font_lookup.h"
#include "platform/render/image.h"
#include "platform/render/rect.h"
#include "platform/render/render_target.h"
#include "platform/render/text.h"

namespace pomki {
namespace {

// A 360 x 640 screenshot at a third of its size.
constexpr int kThumbWidth = 120;
constexpr int kThumbHeight = 213;
constexpr int kGap = 6;       // between the pictures of one stage
constexpr int kPadding = 14;  // around each cell
constexpr int kLabelHeight = 40;
constexpr int kMaxColumns = 20;
constexpr Rgba8 kPaper{246, 238, 220, 255};
constexpr Rgba8 kInk{74, 59, 44, 255};
constexpr Rgba8 kMissing{170, 170, 170, 255};

struct Entry {
    std::string title;
    std::string caption;
    std::vector<std::string> pictures;
};

std::vector<std::string> Split(const std::string& line, char sep) {
    std::vector<std::string> parts;
    std::stringstream in(line);
    std::string part;
    while (std::getline(in, part, sep)) parts.push_back(part);
    return parts;
}

std::optional<std::vector<Entry>> ReadList(const std::string& file) {
    std::ifstream in(file);
    if (!in) return std::nullopt;
    std::vector<Entry> entries;
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty()) continue;
        std::vector<std::string> parts = Split(line, '|');
        if (parts.size() < 3) {
            std::fprintf(stderr, "pomki_contact_sheet: %s: not TITLE|CAPTION|PICTURE...: %s\n",
                         file.c_str(), line.c_str());
            return std::nullopt;
        }
        entries.push_back({parts[0], parts[1], {parts.begin() + 2, parts.end()}});
    }
    return entries;
}

// Each output pixel is the mean of the source pixels its box covers, so thin lines and dots
// stay visible at a third of the size instead of dropping out between samples.
void PasteShrunk(const Image& source, Image& sheet, int left, int top) {
    for (int y = 0; y < kThumbHeight; ++y) {
        const int y0 = y * source.height / kThumbHeight;
        const int y1 = std::max(y0 + 1, (y + 1) * source.height / kThumbHeight);
        for (int x = 0; x < kThumbWidth; ++x) {
            const int x0 = x * source.width / kThumbWidth;
            const int x1 = std::max(x0 + 1, (x + 1) * source.width / kThumbWidth);
            int r = 0, g = 0, b = 0, n = 0;
            for (int sy = y0; sy < y1; ++sy) {
                for (int sx = x0; sx < x1; ++sx) {
                    const Rgba8 c = source.At(sx, sy);
                    r += c.r;
                    g += c.g;
                    b += c.b;
                    ++n;
                }
            }
            sheet.Set(left + x, top + y,
                      {static_cast<uint8_t>(r / n), static_cast<uint8_t>(g / n),
                       static_cast<uint8_t>(b / n), 255});
        }
    }
}

void FillBox(Image& sheet, int left, int top, int width, int height, Rgba8 color) {
    for (int y = top; y < top + height; ++y)
        for (int x = left; x < left + width; ++x) sheet.Set(x, y, color);
}

int Run(const std::string& listFile, const std::string& outFile, int columns) {
    std::optional<std::vector<Entry>> entries = ReadList(listFile);
    if (!entries || entries->empty()) {
        std::fprintf(stderr, "pomki_contact_sheet: nothing to lay out from %s\n", listFile.c_str());
        return 1;
    }
    size_t perCell = 1;
    for (const Entry& e : *entries) perCell = std::max(perCell, e.pictures.size());
    const int pictures = static_cast<int>(perCell);
    const int cellWidth = pictures * kThumbWidth + (pictures - 1) * kGap + kPadding;
    const int cellHeight = kLabelHeight + kThumbHeight + kPadding;
    const int count = static_cast<int>(entries->size());
    columns = std::min(columns, count);
    const int rows = (count + columns - 1) / columns;
    const int width = columns * cellWidth + kPadding;
    const int height = rows * cellHeight + kPadding;

    auto target = SoftwareTarget::Create(width, height);
    std::optional<FontFile> font = FindJapaneseFont();
    if (!target || !font) {
        std::fprintf(stderr, "pomki_contact_sheet: %s\n",
                     font ? "cannot make the drawing surface" : NoJapaneseFontSentence().c_str());
        return 1;
    }
    std::unique_ptr<TextRenderer> text = TextRenderer::Create(target->renderer(), *font);
    if (!text) return 1;

    // The labels first, drawn by the renderer; the pictures are pasted over the read-back.
    target->Clear(kPaper);
    DrawList draw;
    const Affine toPixels = Affine::ScreenToPixels(height);
    for (int i = 0; i < count; ++i) {
        const Entry& e = (*entries)[i];
        const float left = static_cast<float>(kPadding + (i % columns) * cellWidth);
        const float top = static_cast<float>(height - kPadding - (i / columns) * cellHeight);
        const float w = static_cast<float>(cellWidth - kPadding);
        draw.Text(*text, e.title, {.size = 17, .color = kInk}, {left, top - 20, w, 20}, toPixels);
        draw.Text(*text, e.caption, {.size = 12, .color = kInk}, {left, top - 38, w, 16}, toPixels);
    }
    draw.Flush(*target);
    Image sheet = target->ReadPixels();

    int missing = 0;
    for (int i = 0; i < count; ++i) {
        const Entry& e = (*entries)[i];
        const int left = kPadding + (i % columns) * cellWidth;
        const int top = kPadding + (i / columns) * cellHeight + kLabelHeight;
        for (size_t p = 0; p < e.pictures.size(); ++p) {
            const int x = left + static_cast<int>(p) * (kThumbWidth + kGap);
            std::optional<Image> shot = Image::LoadPng(e.pictures[p]);
            if (shot && !shot->empty()) {
                PasteShrunk(*shot, sheet, x, top);
            } else {
                FillBox(sheet, x, top, kThumbWidth, kThumbHeight, kMissing);
                ++missing;
            }
        }
    }
    if (!sheet.SavePng(outFile)) return 1;
    std::printf("%s: %d stages, %d pictures missing\n", outFile.c_str(), count, missing);
    return 0;
}

}  // namespace
}  // namespace pomki

int main(int argc, char** argv) {
    if (argc < 3 || argc > 4) {
        std::fprintf(stderr, "usage: %s LIST OUT.png [COLUMNS]\n", argv[0]);
        return 2;
    }
    const int columns = argc == 4 ? std::atoi(argv[3]) : 8;
    if (columns < 1 || columns > pomki::kMaxColumns) {
        std::fprintf(stderr, "pomki_contact_sheet: columns must be 1 to %d\n", pomki::kMaxColumns);
        return 2;
    }
    return pomki::Run(argv[1], argv[2], columns);
}

/*
 * Parses a text script into events ordered by frame and replays them into a world's input. Parse
 * checks line by line and throws at the first bad one; Load reads a file and hands its text to
 * Parse. Feed walks the events with the cursor next_, which never moves back, so it expects one
 * call before each frame with frame numbers rising. A tap leaves its release in pendingReleases_
 * for a later call.
 */
#include "platform/input/input_script.h"

#include <algorithm>
#include <charconv>
#include <fstream>
#include <sstream>

#include "platform/camera/camera.h"
#include "platform/content/load_error.h"
#include "platform/core/world.h"
#include "platform/input/pointer_target.h"
#include "platform/input/window_events.h"
#include "platform/log/log.h"

namespace pomki {
namespace {

struct Word {
    std::string_view text;
    int column;  // from 1
};

// The words are views into the given line and are valid only while its buffer lives. Columns count
// bytes: in "5 tap a/b" the words start at 1, 3 and 7. A carriage return counts as blank, so files
// with CRLF line ends parse the same.
std::vector<Word> SplitWords(std::string_view line) {
    std::vector<Word> words;
    size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t' || line[i] == '\r')) ++i;
        if (i >= line.size()) break;
        size_t start = i;
        while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r') ++i;
        words.push_back({line.substr(start, i - start), static_cast<int>(start) + 1});
    }
    return words;
}

// Succeeds only if the whole word is a number that fits T. For an int, "12x" and "1.5" fail
// because from_chars stops before the end of the word; a leading plus sign is refused too.
template <class T>
bool ParseNumber(std::string_view s, T& out) {
    auto res = std::from_chars(s.data(), s.data() + s.size(), out);
    return res.ec == std::errc() && res.ptr == s.data() + s.size();
}

}  // namespace

InputScript InputScript::Parse(const std::string& text, const std::string& file) {
    InputScript script;
    script.file_ = file;
    std::istringstream in(text);
    std::string raw;
    int lineNo = 0;
    while (std::getline(in, raw)) {
        ++lineNo;
        std::string_view line = raw;
        // Cutting the tail keeps the columns of the remaining words right. It also means a widget
        // path cannot contain '#'.
        if (size_t hash = line.find('#'); hash != std::string_view::npos)
            line = line.substr(0, hash);
        std::vector<Word> w = SplitWords(line);
        if (w.empty()) continue;
        // This always throws, so code after a failed check is not reached and may rely on what was
        // checked.
        auto fail = [&](const Word& at, const std::string& why) {
            throw LoadError(file, lineNo, at.column, why);
        };
        Event e{};
        e.line = lineNo;
        if (!ParseNumber(w[0].text, e.frame) || e.frame < 1)
            fail(w[0], "expected a frame number from 1");
        if (w.size() < 2) fail(w[0], "expected an event after the frame number");
        std::string_view kind = w[1].text;
        if (kind == "down" || kind == "move" || kind == "up") {
            e.kind = kind == "down" ? Kind::Down : kind == "move" ? Kind::Move : Kind::Up;
            if (w.size() != 4) fail(w[1], std::string(kind) + " takes X and Y (world units)");
            if (!ParseNumber(w[2].text, e.world.x)) fail(w[2], "expected a number");
            if (!ParseNumber(w[3].text, e.world.y)) fail(w[3], "expected a number");
        } else if (kind == "key") {
            if (w.size() != 3 || w[2].text != "escape") fail(w[1], "the only key is \"escape\"");
            e.kind = Kind::BackKey;
        } else if (kind == "tap") {
            if (w.size() != 3) fail(w[1], "tap takes the path of a UI widget");
            e.kind = Kind::Tap;
            e.path = w[2].text;
        } else if (kind == "focus-lost" || kind == "focus-gained") {
            // Two words are already certain here, so any other count means w[2] exists and can be
            // pointed at.
            if (w.size() != 2) fail(w[2], std::string(kind) + " takes nothing more");
            e.kind = kind == "focus-lost" ? Kind::FocusLost : Kind::FocusGained;
        } else if (kind == "resize") {
            if (w.size() != 4) fail(w[1], "resize takes a width and a height in pixels");
            for (size_t i : {size_t{2}, size_t{3}}) {
                int& side = i == 2 ? e.width : e.height;
                if (!ParseNumber(w[i].text, side) || side < 1 || side > kLargestWindowSide) {
                    fail(w[i], "expected a whole number of pixels from 1 to " +
                                   std::to_string(kLargestWindowSide));
                }
            }
            e.kind = Kind::Resize;
        } else {
            fail(w[1], "unknown event \"" + std::string(kind) +
                           "\" (down, move, up, key, tap, focus-lost, focus-gained, resize)");
        }
        script.events_.push_back(std::move(e));
    }
    // The sort must be stable to keep line order within a frame: "10 down", "3 key", "10 up"
    // becomes 3 key, 10 down, 10 up.
    std::stable_sort(script.events_.begin(), script.events_.end(),
                     [](const Event& a, const Event& b) { return a.frame < b.frame; });
    return script;
}

InputScript InputScript::Load(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) throw LoadError(file.string(), 0, 0, "cannot read the input file");
    std::stringstream text;
    text << in.rdbuf();
    return Parse(text.str(), file.string());
}

void InputScript::Feed(World& world) {
    int64_t frame = world.frameCount() + 1;
    Input& input = world.input();
    // Due releases go in before this frame's events. With taps on frames 5 and 6, the first is
    // lifted and then the second pressed; the other way round, the late release would end the new
    // press. Comparing with <= still delivers a release whose exact frame was skipped.
    for (auto it = pendingReleases_.begin(); it != pendingReleases_.end();) {
        if (it->first <= frame) {
            input.PointerUp(it->second);
            it = pendingReleases_.erase(it);
        } else {
            ++it;
        }
    }
    while (next_ < events_.size() && events_[next_].frame < frame) ++next_;  // frames already past
    for (; next_ < events_.size() && events_[next_].frame == frame; ++next_) {
        const Event& e = events_[next_];
        // The kinds handled before the camera lookup, taps included, do not depend on a main
        // camera.
        if (e.kind == Kind::BackKey) {
            input.BackKeyDown();
            continue;
        }
        if (e.kind == Kind::FocusLost) {
            WindowEvents::FocusLost(world);
            continue;
        }
        if (e.kind == Kind::FocusGained) {
            WindowEvents::FocusGained(world);
            continue;
        }
        if (e.kind == Kind::Resize) {
            WindowEvents::Resized(world, e.width, e.height);
            continue;
        }
        if (e.kind == Kind::Tap) {
            GameObject* o = world.activeScene().FindPath(e.path);
            // The persistent scene is searched when the active one has no such path. A missing
            // object, an inactive one and one without a PointerTarget component all leave target
            // null and end in the same log line.
            if (!o) o = world.persistentScene().FindPath(e.path);
            PointerTarget* target = nullptr;
            if (o && o->activeInHierarchy()) {
                for (const auto& c : o->components()) {
                    if ((target = dynamic_cast<PointerTarget*>(c.get()))) break;
                }
            }
            if (!target) {
                Log::Error(file_ + ":" + std::to_string(e.line) +
                           ": tap: no active UI widget at \"" + e.path + "\"");
                continue;
            }
            // The point is kept for the release, so a widget that moves in between is still
            // released where it was pressed.
            Vector2 at = target->ScreenCenter();
            input.PointerDown(at);
            pendingReleases_.emplace_back(frame + 1, at);
            continue;
        }
        Vector2 screen = e.world;
        // The camera is used as it stands when the event is fed, so equal script coordinates can
        // land on different pixels once it has moved.
        if (const Camera* cam = Camera::main()) {
            screen = cam->WorldToScreenPoint(Vector3(e.world)).xy();
        } else {
            Log::Error(file_ + ":" + std::to_string(e.line) +
                       ": no main camera to place the pointer");
            continue;
        }
        if (e.kind == Kind::Down) input.PointerDown(screen);
        if (e.kind == Kind::Move) input.PointerMove(screen);
        if (e.kind == Kind::Up) input.PointerUp(screen);
    }
}

}  // namespace pomki

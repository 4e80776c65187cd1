#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/core/math.h"

namespace pomki {

class World;

// Scripted input for the runner: one event per line, "FRAME EVENT ARGS",
// '#' starts a comment. Frames count from 1 (the first frame the game runs).
//   down X Y / move X Y / up X Y   the pointer, at world coordinates,
//                                  converted through the main camera
//   key escape                     the back key
//   tap PATH                       a click at the centre of the UI widget at
//                                  PATH (pointer down, and up a frame later)
//   focus-lost / focus-gained      the window loses or regains the focus (the
//                                  game pauses while it is away)
//   resize W H                     the window's drawable size, in pixels
class InputScript {
  public:
    enum class Kind { Down, Move, Up, BackKey, Tap, FocusLost, FocusGained, Resize };
    // Largest side a script may give a window: headless, the picture is drawn that large.
    static constexpr int kLargestWindowSide = 4096;
    struct Event {
        int64_t frame;
        Kind kind;
        Vector2 world;
        std::string path;
        int line;
        int width = 0;  // resize
        int height = 0;
    };

    // Throws LoadError naming the file, line and column of a bad line.
    static InputScript Parse(const std::string& text, const std::string& file);
    static InputScript Load(const std::filesystem::path& file);

    const std::vector<Event>& events() const { return events_; }
    const std::string& file() const { return file_; }

    // Feeds the events of the frame about to run (world.frameCount() + 1)
    // into the world's input. A tap on a missing widget logs an error.
    void Feed(World& world);

  private:
    std::vector<Event> events_;  // ordered by frame, then by line
    std::string file_;
    size_t next_ = 0;
    std::vector<std::pair<int64_t, Vector2>> pendingReleases_;
};

}  // namespace pomki

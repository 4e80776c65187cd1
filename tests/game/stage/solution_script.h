#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/core/math.h"

namespace pomki::test {

// A stage solution (a runner input script, "FRAME EVENT ARGS" a line) taken
// apart and put together again: moved to start at another frame, or drawn
// along other points with its other events (taps, keys) kept in step.

inline std::string ReadText(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The same events with every frame moved on by `base`: a script whose frames
// count from a stage's first frame, played on a stage that opened after
// `base` frames of the run.
inline std::string OffsetFrames(const std::string& script, int64_t base) {
    std::istringstream in(script);
    std::ostringstream out;
    for (std::string line; std::getline(in, line);) {
        std::istringstream words(line);
        int64_t frame = 0;
        if (!(words >> frame)) continue;  // comments and blank lines
        std::string rest;
        std::getline(words, rest);
        out << base + frame << rest << "\n";
    }
    return out.str();
}

// How many strokes (down ... up) a script draws.
inline int CountStrokes(const std::string& script) {
    std::istringstream in(script);
    int strokes = 0;
    for (std::string line; std::getline(in, line);) {
        std::istringstream words(line);
        int64_t frame = 0;
        std::string event;
        if (words >> frame >> event && event == "down") ++strokes;
    }
    return strokes;
}

// The script with its i-th stroke replaced by one through `strokes[i]`, begun
// on the frame the original began, a point every frame no more than `step`
// apart; the events after a stroke move by as many frames as it grew.
inline std::string RedrawStrokes(const std::string& script,
                                 const std::vector<std::vector<Vector2>>& strokes,
                                 float step = 0.2f) {
    std::istringstream in(script);
    std::ostringstream out;
    int64_t shift = 0;
    int64_t downFrame = 0;
    size_t index = 0;
    bool inStroke = false;
    for (std::string line; std::getline(in, line);) {
        std::istringstream words(line);
        int64_t frame = 0;
        std::string event;
        if (!(words >> frame >> event)) continue;
        if (event == "down") {
            inStroke = true;
            downFrame = frame;
            continue;
        }
        if (inStroke && event == "move") continue;
        if (inStroke && event == "up") {
            inStroke = false;
            if (index >= strokes.size() || strokes[index].empty()) {
                ++index;
                continue;
            }
            const std::vector<Vector2>& points = strokes[index++];
            int64_t at = downFrame + shift;
            out << at << " down " << points[0].x << " " << points[0].y << "\n";
            for (size_t i = 1; i < points.size(); ++i) {
                const Vector2 from = points[i - 1], to = points[i];
                const float length = std::hypot(to.x - from.x, to.y - from.y);
                const int parts = std::max(1, static_cast<int>(std::ceil(length / step)));
                for (int k = 1; k <= parts; ++k) {
                    const float t = static_cast<float>(k) / static_cast<float>(parts);
                    out << ++at << " move " << from.x + (to.x - from.x) * t << " "
                        << from.y + (to.y - from.y) * t << "\n";
                }
            }
            out << ++at << " up " << points.back().x << " " << points.back().y << "\n";
            shift = at - frame;
            continue;
        }
        std::string rest;
        std::getline(words, rest);
        out << frame + shift << " " << event << rest << "\n";
    }
    return out.str();
}

}  // namespace pomki::test

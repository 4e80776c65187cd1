/*
 * Parses written-out ad answers into a Script and plays them back one by one. ParseLoads and
 * ParseShows share ParseList, which splits the text and passes each item to a lambda that knows
 * the answer's form. At run time AnswerLoad and AnswerShow step through the lists with Next, each
 * with its own counter per format, so loads don't use up shows.
 */
#include "platform/ads/scripted_ad_network.h"

#include <charconv>

namespace pomki {
namespace {

// Frames a scripted "watch" waits after the end before the player closes.
constexpr int64_t kCloseAfterEndFrames = 30;

// The whole text must be a number: "30x", an empty text and a value too large for int64_t are
// refused, and so is "-1", which parses but is negative.
bool ParseFrames(std::string_view text, int64_t& frames) {
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), frames);
    return ec == std::errc() && end == text.data() + text.size() && frames >= 0;
}

bool ParseKind(std::string_view text, AdFormat& format) {
    if (text == "banner")
        format = AdFormat::Banner;
    else if (text == "interstitial")
        format = AdFormat::Interstitial;
    else if (text == "reward")
        format = AdFormat::RewardedVideo;
    else
        return false;
    return true;
}

// Splits "KIND=A,B,C" and hands each answer to `one`.
template <class One>
bool ParseList(const std::string& text, AdFormat& format, std::string& error, One one) {
    // The format is set before the first item is handed on, as the "watch" answer of ParseShows
    // depends on it.
    size_t eq = text.find('=');
    if (eq == std::string::npos || !ParseKind(std::string_view(text).substr(0, eq), format)) {
        error = "expected KIND=ANSWERS with KIND banner, interstitial or reward: \"" + text + "\"";
        return false;
    }
    std::string_view rest = std::string_view(text).substr(eq + 1);
    if (rest.empty()) {
        error = "no answers in \"" + text + "\"";
        return false;
    }
    // An empty item in the middle, as in "30,,40", goes to `one`, which refuses it; a comma at the
    // end leaves no item to hand on, so it is caught below.
    while (!rest.empty()) {
        size_t comma = rest.find(',');
        std::string_view item = rest.substr(0, comma);
        if (!one(item)) {
            error = "bad answer \"" + std::string(item) + "\" in \"" + text + "\"";
            return false;
        }
        if (comma == std::string_view::npos) break;
        rest = rest.substr(comma + 1);
        if (rest.empty()) {
            error = "an empty answer at the end of \"" + text + "\"";
            return false;
        }
    }
    return true;
}

// Returns null for a format with no answers, leaving the caller to use its default. The counter
// runs on past the end and the index is clamped: a list of two gives answers 0, 1, 1, 1.
template <class T>
const T* Next(const std::map<AdFormat, std::vector<T>>& lists, std::map<AdFormat, size_t>& next,
              AdFormat format) {
    auto it = lists.find(format);
    if (it == lists.end() || it->second.empty()) return nullptr;
    size_t& i = next[format];
    const T& answer = it->second[std::min(i, it->second.size() - 1)];
    ++i;
    return &answer;
}

}  // namespace

bool ScriptedAdNetwork::ParseLoads(const std::string& text, Script& script, std::string& error) {
    AdFormat format{};
    // Collected apart from the script, so a bad item leaves it untouched; a second text for the
    // same kind adds to the end of its list.
    std::vector<LoadAnswer> answers;
    bool ok = ParseList(text, format, error, [&](std::string_view item) {
        LoadAnswer a;
        if (item == "fail") {
            a = {false, 1, "No fill"};
        } else if (item.starts_with("fail:")) {
            a.filled = false;
            a.message = "No fill";
            if (!ParseFrames(item.substr(5), a.frames)) return false;
        } else if (!ParseFrames(item, a.frames)) {
            return false;
        }
        answers.push_back(a);
        return true;
    });
    if (ok) {
        auto& list = script.loads[format];
        list.insert(list.end(), answers.begin(), answers.end());
    }
    return ok;
}

bool ScriptedAdNetwork::ParseShows(const std::string& text, Script& script, std::string& error) {
    AdFormat format{};
    std::vector<ShowAnswer> answers;
    bool ok = ParseList(text, format, error, [&](std::string_view item) {
        ShowAnswer a;
        if (item == "watch") {
            // The wait depends on the format captured by reference: a rewarded video runs
            // kRewardedVideoFrames, an interstitial or banner kInterstitialCloseDelayFrames, each
            // plus 30 frames.
            a.frames = (format == AdFormat::RewardedVideo ? kRewardedVideoFrames
                                                          : kInterstitialCloseDelayFrames) +
                       kCloseAfterEndFrames;
        } else if (!item.starts_with("close:") || !ParseFrames(item.substr(6), a.frames)) {
            return false;
        }
        answers.push_back(a);
        return true;
    });
    if (ok) {
        auto& list = script.shows[format];
        list.insert(list.end(), answers.begin(), answers.end());
    }
    return ok;
}

LoadAnswer ScriptedAdNetwork::AnswerLoad(AdFormat format, const std::string&, const AdRequest&) {
    if (const LoadAnswer* a = Next(script_.loads, nextLoad_, format)) return *a;
    return {true, kDefaultLoadFrames, {}};
}

std::optional<ShowAnswer> ScriptedAdNetwork::AnswerShow(AdFormat format) {
    if (const ShowAnswer* a = Next(script_.shows, nextShow_, format)) return *a;
    // The same length as a scripted "watch", so a kind without a list behaves like one that lists
    // "watch" alone.
    int64_t length =
        format == AdFormat::RewardedVideo ? kRewardedVideoFrames : kInterstitialCloseDelayFrames;
    return ShowAnswer{length + kCloseAfterEndFrames};
}

}  // namespace pomki

/*
 * Turns the command-line words into a RunnerOptions, or into an error sentence and no options at
 * all. Defaults are filled in first, then one pass from left to right overwrites them. An option
 * with a single value therefore keeps its last mention, while screenshots, dialog answers and ad
 * scripts add up in the order given. Rules that tie two options together are checked after the
 * pass, so the order of the words does not matter to them. Paths given by the user are stored
 * without checking that they exist.
 */
#include "platform/runner/options.h"

#include <charconv>
#include <cstdlib>

#include "platform/ads/scripted_ad_network.h"
#include "platform/runner/content_location.h"

namespace pomki {
namespace {

// The XDG variable wins, then HOME with the fallback below it, then the system's temporary folder.
// A variable that is set but empty counts as unset. With HOME=/home/me and no XDG_DATA_HOME, the
// data folder is /home/me/.local/share/pomki.
std::filesystem::path HomeFolder(const char* xdgVariable, const char* fallback) {
    if (const char* xdg = std::getenv(xdgVariable); xdg && *xdg)
        return std::filesystem::path(xdg) / "pomki";
    if (const char* home = std::getenv("HOME"); home && *home) {
        return std::filesystem::path(home) / fallback / "pomki";
    }
    return std::filesystem::temp_directory_path() / "pomki";
}

}  // namespace

std::string RunnerUsage() {
    // Built at each call because the default content folder it prints depends on where the binary
    // is.
    return "usage: pomki [options]\n"
           "  --headless          no window and no audio device; every frame is 1/60 s\n"
           "  --content DIR       the content folder (default: " +
           DefaultContentDir().string() +
           ")\n"
           "  --scene NAME        start in this scene instead of \"Home\"\n"
           "  --frames N          quit after N frames\n"
           "  --input FILE        scripted input: \"FRAME EVENT ARGS\" per line\n"
           "  --data-dir DIR      the persistent-data folder (save data, log, screenshots)\n"
           "  --cache-dir DIR     the temporary-cache folder\n"
           "  --dump FILE         write the state as JSON at exit\n"
           "  --screenshot FRAME:FILE\n"
           "                      save the screen as a PNG at the end of that frame (from 1);\n"
           "                      may be given several times\n"
           "  --no-render         headless: draw nothing (same simulation, much faster); a\n"
           "                      screenshot asked for is refused\n"
           "  --frame-times FILE  write one CSV row per frame: frame, then milliseconds of\n"
           "                      input + logic, physics, drawing and presenting\n"
           "  --dialog-answer yes|no\n"
           "                      headless: the answer to the next select dialog (yes confirms);\n"
           "                      may be given several times, used in order; without one a\n"
           "                      dialog is answered no\n"
           "  --record, --no-record\n"
           "                      record every stage attempt as a movie (default: with a\n"
           "                      window yes, headless no)\n"
           "  --ads house|none|script\n"
           "                      the ad provider: our house ads, none (every load fails) or\n"
           "                      scripted answers (default: script headless, else the build\n"
           "                      setting Settings/AdProvider)\n"
           "  --ad-load KIND=ANSWERS\n"
           "                      scripted answers to the loads of banner, interstitial or\n"
           "                      reward, in order: N (filled after N frames), fail, fail:N;\n"
           "                      the last repeats (default 30)\n"
           "  --ad-show KIND=ANSWERS\n"
           "                      how scripted shows end: watch, or close:N (closed by the\n"
           "                      player after N frames; a video closed before its end gives\n"
           "                      no reward); the last repeats (default watch)\n"
           "  --help              this text\n";
}

// The words must not include the program's own name, since the first one is already read as an
// option. On failure the result is empty and `error` holds the sentence to show; parsing stops at
// the first bad word.
std::optional<RunnerOptions> ParseRunnerOptions(const std::vector<std::string>& args,
                                                std::string& error) {
    RunnerOptions o;
    o.contentDir = DefaultContentDir();
    o.dataDir = HomeFolder("XDG_DATA_HOME", ".local/share");
    o.cacheDir = HomeFolder("XDG_CACHE_HOME", ".cache");
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Takes the next word and moves i onto it, so the loop does not read it again as an
        // option. The word is taken whatever it looks like: "--scene --headless" asks for a scene
        // called "--headless".
        auto value = [&](std::string& out) {
            if (i + 1 >= args.size()) {
                error = a + " needs a value";
                return false;
            }
            out = args[++i];
            return true;
        };
        std::string v;
        if (a == "--headless") {
            o.headless = true;
        } else if (a == "--help" || a == "-h") {
            // Parsing goes on after this, so a bad option later on the line still gives an error
            // instead of the help.
            o.help = true;
        } else if (a == "--content") {
            if (!value(v)) return std::nullopt;
            o.contentDir = v;
        } else if (a == "--scene") {
            if (!value(o.scene)) return std::nullopt;
        } else if (a == "--frames") {
            if (!value(v)) return std::nullopt;
            auto res = std::from_chars(v.data(), v.data() + v.size(), o.frames);
            // from_chars stops quietly at the first character that is not part of a number, so
            // "12x" yields 12; comparing res.ptr with the end refuses it. A number too large for
            // the type sets res.ec, and "0" or "-5" fails the last test.
            if (res.ec != std::errc() || res.ptr != v.data() + v.size() || o.frames < 1) {
                error = "--frames needs a whole number from 1, not \"" + v + "\"";
                return std::nullopt;
            }
        } else if (a == "--input") {
            if (!value(v)) return std::nullopt;
            o.inputFile = v;
        } else if (a == "--data-dir") {
            if (!value(v)) return std::nullopt;
            o.dataDir = v;
        } else if (a == "--cache-dir") {
            if (!value(v)) return std::nullopt;
            o.cacheDir = v;
        } else if (a == "--dump") {
            if (!value(v)) return std::nullopt;
            o.dumpFile = v;
        } else if (a == "--screenshot") {
            if (!value(v)) return std::nullopt;
            ScreenshotRequest shot;
            // The first colon splits the value, so the file name may contain more of them:
            // "90:out:1.png" is frame 90 and file "out:1.png".
            const size_t colon = v.find(':');
            const char* end = colon == std::string::npos ? nullptr : v.data() + colon;
            // Without a colon an empty range is parsed, which only yields an error, and the !end
            // test below refuses the value. The final test there catches a missing file name, as
            // in "90:".
            auto res = std::from_chars(v.data(), end ? end : v.data(), shot.frame);
            if (!end || res.ec != std::errc() || res.ptr != end || shot.frame < 1 ||
                colon + 1 == v.size()) {
                error = "--screenshot needs FRAME:FILE with a whole frame number from 1, not \"" +
                        v + "\"";
                return std::nullopt;
            }
            shot.file = v.substr(colon + 1);
            o.screenshots.push_back(std::move(shot));
        } else if (a == "--no-render") {
            o.noRender = true;
        } else if (a == "--frame-times") {
            if (!value(v)) return std::nullopt;
            o.frameTimesFile = v;
        } else if (a == "--record" || a == "--no-record") {
            // Three states are kept: yes, no, and unset when neither word is given, which leaves
            // the default to the reader of the options.
            o.record = a == "--record";
        } else if (a == "--dialog-answer") {
            if (!value(v)) return std::nullopt;
            if (v != "yes" && v != "no") {
                error = "--dialog-answer needs yes or no, not \"" + v + "\"";
                return std::nullopt;
            }
            o.dialogAnswers.push_back(v == "yes");
        } else if (a == "--ads") {
            if (!value(v)) return std::nullopt;
            if (v != "house" && v != "none" && v != "script") {
                error = "--ads needs house, none or script, not \"" + v + "\"";
                return std::nullopt;
            }
            o.adProvider = v;
        } else if (a == "--ad-load" || a == "--ad-show") {
            if (!value(v)) return std::nullopt;
            // The script is parsed into a throwaway only to find mistakes before the game starts;
            // what is stored is the text itself, one entry for each time the option is given.
            ScriptedAdNetwork::Script check;
            std::string why;
            bool ok = a == "--ad-load" ? ScriptedAdNetwork::ParseLoads(v, check, why)
                                       : ScriptedAdNetwork::ParseShows(v, check, why);
            if (!ok) {
                error = a;
                error += ": " + why;
                return std::nullopt;
            }
            (a == "--ad-load" ? o.adLoads : o.adShows).push_back(v);
        } else {
            error = "unknown option \"" + a + "\"";
            return std::nullopt;
        }
    }
    // Ad scripts without --ads pass this test, and adProvider stays empty. Only a provider named
    // outright as house or none contradicts them.
    if ((!o.adLoads.empty() || !o.adShows.empty()) && !o.adProvider.empty() &&
        o.adProvider != "script") {
        error =
            "--ad-load and --ad-show answer for the scripted provider, not --ads " + o.adProvider;
        return std::nullopt;
    }
    // The checks from here on run in order and the first that fails is the one reported, so
    // --no-render with --screenshot but no --headless complains about the missing --headless.
    if (o.noRender && !o.headless) {
        error = "--no-render needs --headless: a window always shows the game";
        return std::nullopt;
    }
    if (o.noRender && !o.screenshots.empty()) {
        error = "--screenshot cannot be taken with --no-render: nothing is drawn";
        return std::nullopt;
    }
    // An unset record counts as no here, so --no-render alone is accepted and only an explicit
    // --record is refused.
    if (o.noRender && o.record.value_or(false)) {
        error = "--record cannot record with --no-render: nothing is drawn";
        return std::nullopt;
    }
    return o;
}

}  // namespace pomki

#pragma once

#include "platform/content/yaml_fwd.h"

#include <condition_variable>
#include <filesystem>
#include <memory>
#include <mutex>
#include <set>
#include <thread>
#include <vector>

namespace pomki {

// Parses the scene files a player may open next on a worker thread, so the frame that loads
// one does not wait for the parse (a large menu scene takes tens of milliseconds), and frees
// the trees the loader is done with there too.
//
// The loader says which files it wants (Want: the scenes the last scene's calls name); the
// worker parses them in that order, and the loader takes a parsed file back when it loads that
// scene (Take). The tree is the one the loader would parse itself, so nothing a scene does
// depends on whether it was fetched ahead. A file that changed since it was parsed, or failed to
// parse, is not handed out: the loader parses it again and reports its own errors. Files no
// longer wanted are dropped, so only the next scenes' trees are held. The worker starts with the
// first wish and never logs. Main thread only, apart from the worker.
//
// Given a templates folder, the worker also parses the templates a parsed scene places (and
// those they place), which the loader takes the same way the first time it needs one
// (Take): a stage places a dozen, whose parse took 7 ms of the frame that opened it. They are
// kept while a scene that places them is wanted.
class ScenePrefetcher {
  public:
    explicit ScenePrefetcher(std::filesystem::path templatesDir = {});
    ~ScenePrefetcher();  // waits for a parse under way, then stops
    ScenePrefetcher(const ScenePrefetcher&) = delete;
    ScenePrefetcher& operator=(const ScenePrefetcher&) = delete;

    // Replaces the files wanted; trees of files no longer wanted are dropped.
    void Want(std::vector<std::filesystem::path> files);
    // The parsed tree of `file` into `out`, waiting when its parse is under way; false when it
    // is not parsed (not wanted, not reached yet, failed, or changed since). It is handed out once.
    bool Take(const std::filesystem::path& file, YAML::Node& out);
    // Hands a tree the loader is done with to the worker, which frees it (a large one takes
    // as long to free as to build a scene from); `doc` is left empty. No other handle into the
    // tree may be used after this.
    void Release(YAML::Node& doc);
    // The files wanted now.
    std::vector<std::filesystem::path> wanted() const;
    // Whether `file` is parsed and waiting to be taken.
    bool parsed(const std::filesystem::path& file) const;

  private:
    struct Parsed;

    void Run();
    // The template files a tree places, by "template: NAME" at any depth.
    void CollectTemplates(const YAML::Node& node, std::vector<std::filesystem::path>& out) const;
    // Wanted, or placed by a tree held (templates placing templates, a few deep).
    bool Held(const std::filesystem::path& file, int depth = 0) const;

    mutable std::mutex mutex_;
    std::condition_variable wake_;    // the worker: a new wish, a tree to free, or the stop
    std::condition_variable parsed_;  // Take: the parse under way ended
    std::vector<std::filesystem::path> wanted_;
    std::vector<std::unique_ptr<Parsed>> done_;
    std::vector<std::unique_ptr<YAML::Node>> released_;
    std::filesystem::path parsing_;  // the file the worker is on, if any
    const std::filesystem::path templatesDir_;
    // Templates the loader has asked for: it keeps them for the run, so they are not parsed again.
    std::set<std::filesystem::path> taken_;
    bool stopping_ = false;
    std::thread worker_;
};

}  // namespace pomki

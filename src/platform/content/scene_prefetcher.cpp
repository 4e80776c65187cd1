/*
 * Moves parsing and freeing of YAML trees to one worker thread. Want sets the wishes, Run parses
 * them into done_, and Take moves a finished tree out; unwanted or used trees go back through
 * released_ to be freed. These lists are shared under mutex_, which the worker lets go of while it
 * parses or frees. wake_ tells the worker there is something to do, and parsed_ tells a waiting
 * Take that a parse has ended.
 */
#include "platform/content/scene_prefetcher.h"

#include <yaml-cpp/yaml.h>

#include <algorithm>
#include <system_error>

#include "platform/content/content.h"

namespace pomki {

namespace {

// What tells a file that was edited since it was parsed.
struct Stamp {
    std::filesystem::file_time_type time{};
    std::uintmax_t size = 0;
    bool operator==(const Stamp&) const = default;
};

// With an error code, a file that cannot be read gives the library's error values instead of an
// exception, so a file deleted after its parse no longer matches its stamp.
Stamp StampOf(const std::filesystem::path& file) {
    std::error_code ec;
    Stamp s;
    s.time = std::filesystem::last_write_time(file, ec);
    s.size = std::filesystem::file_size(file, ec);
    return s;
}

// Whether `file` lies in the folder `dir` (at any depth), by their parts.
bool PrefetcherInside(const std::filesystem::path& dir, const std::filesystem::path& file) {
    // Without this check an empty folder would have no parts to compare and would contain every
    // file.
    if (dir.empty()) return false;
    auto d = dir.begin();
    for (auto f = file.begin(); d != dir.end(); ++d, ++f) {
        // Comparing whole parts keeps "a/bc/x.yaml" out of "a/b", which a comparison of text
        // prefixes would let in.
        if (f == file.end() || *f != *d) return false;
    }
    return true;
}

}  // namespace

struct ScenePrefetcher::Parsed {
    std::filesystem::path file;
    Stamp stamp;
    // A failed parse gets an entry as well, which keeps the worker from trying the same file again
    // and again.
    bool ok = false;
    YAML::Node doc;
    std::vector<std::filesystem::path> templates;  // what it places
};

ScenePrefetcher::ScenePrefetcher(std::filesystem::path templatesDir)
    : templatesDir_(std::move(templatesDir)) {}

// Climbs from a file to the trees that place it: if wanted S places A and A places B, B is held
// through A and then S. The depth limit ends the climb when templates place each other. The caller
// must hold mutex_.
bool ScenePrefetcher::Held(const std::filesystem::path& file, int depth) const {
    if (std::find(wanted_.begin(), wanted_.end(), file) != wanted_.end()) return true;
    if (depth >= 4) return false;
    return std::any_of(done_.begin(), done_.end(), [&](const std::unique_ptr<Parsed>& p) {
        return p->file != file &&
               std::find(p->templates.begin(), p->templates.end(), file) != p->templates.end() &&
               Held(p->file, depth + 1);
    });
}

void ScenePrefetcher::CollectTemplates(const YAML::Node& node,
                                       std::vector<std::filesystem::path>& out) const {
    if (node.IsSequence()) {
        for (const YAML::Node& item : node) CollectTemplates(item, out);
        return;
    }
    if (!node.IsMap()) return;
    for (const auto& kv : node) {
        if (kv.first.IsScalar() && kv.first.Scalar() == "template" && kv.second.IsScalar()) {
            const std::string& name = kv.second.Scalar();
            // A bad name is skipped silently here; building the scene reports it.
            if (!Content::ValidName(name)) continue;
            // Files are matched by comparing paths, so Take finds this one only if the loader
            // spells it the same way.
            std::filesystem::path file = templatesDir_ / (name + ".yaml");
            if (std::find(out.begin(), out.end(), file) == out.end()) out.push_back(file);
        } else if (kv.second.IsMap() || kv.second.IsSequence()) {
            CollectTemplates(kv.second, out);
        }
    }
}

ScenePrefetcher::~ScenePrefetcher() {
    {
        std::lock_guard lock(mutex_);
        // Set under the lock, so the worker cannot miss it between testing its condition and going
        // to sleep.
        stopping_ = true;
    }
    wake_.notify_all();
    if (worker_.joinable()) worker_.join();
}

void ScenePrefetcher::Want(std::vector<std::filesystem::path> files) {
    {
        std::lock_guard lock(mutex_);
        wanted_ = std::move(files);
        // Trees no longer wanted are freed on the worker too: dropping a menu's tree here would
        // cost the frame that opens the next scene as much as building one.
        std::vector<bool> held;
        // The answers are gathered before anything moves, because Held walks done_ and would meet
        // null pointers once entries have been moved out.
        for (const std::unique_ptr<Parsed>& p : done_) held.push_back(Held(p->file));
        std::vector<std::unique_ptr<Parsed>> kept;
        for (size_t i = 0; i < done_.size(); ++i) {
            if (held[i]) {
                kept.push_back(std::move(done_[i]));
            } else {
                // The new handle shares the tree, so destroying the old entry below does not free
                // it on this thread.
                released_.push_back(std::make_unique<YAML::Node>(done_[i]->doc));
            }
        }
        done_ = std::move(kept);
        if ((!wanted_.empty() || !released_.empty()) && !worker_.joinable())
            worker_ = std::thread([this] { Run(); });
    }
    wake_.notify_all();
}

bool ScenePrefetcher::Take(const std::filesystem::path& file, YAML::Node& out) {
    std::unique_ptr<Parsed> parsed;
    {
        std::unique_lock lock(mutex_);
        // Waits only if the worker is on this very file. The wish is removed after the wait, since
        // Run keeps a finished tree only while it is held.
        parsed_.wait(lock, [&] { return parsing_ != file; });
        // Taken or not, it is not parsed again for this wish; a template not at all.
        std::erase(wanted_, file);
        if (PrefetcherInside(templatesDir_, file)) taken_.insert(file);
        auto it = std::find_if(done_.begin(), done_.end(),
                               [&](const std::unique_ptr<Parsed>& p) { return p->file == file; });
        if (it == done_.end()) return false;
        parsed = std::move(*it);
        done_.erase(it);
    }
    // The file is checked after the lock is gone, so the disk access does not hold up the worker.
    if (!parsed->ok || parsed->stamp != StampOf(file)) return false;
    // reset points the handle at the new tree; an assignment would write into the tree it referred
    // to before.
    out.reset(parsed->doc);
    return true;
}

void ScenePrefetcher::Release(YAML::Node& doc) {
    auto handle = std::make_unique<YAML::Node>();
    handle->reset(doc);  // shares the tree: this is now the only handle the loader has left
    // The caller's handle is dropped before the worker can see the other one, so the last handle,
    // and with it the tree, goes on the worker.
    doc.reset();
    {
        std::lock_guard lock(mutex_);
        released_.push_back(std::move(handle));
        if (!worker_.joinable()) worker_ = std::thread([this] { Run(); });
    }
    wake_.notify_all();
}

bool ScenePrefetcher::parsed(const std::filesystem::path& file) const {
    std::lock_guard lock(mutex_);
    return std::any_of(done_.begin(), done_.end(),
                       [&](const std::unique_ptr<Parsed>& p) { return p->file == file; });
}

std::vector<std::filesystem::path> ScenePrefetcher::wanted() const {
    std::lock_guard lock(mutex_);
    return wanted_;
}

void ScenePrefetcher::Run() {
    std::unique_lock lock(mutex_);
    for (;;) {
        std::filesystem::path next;
        auto notParsed = [&](const std::filesystem::path& f) {
            return std::none_of(done_.begin(), done_.end(),
                                [&](const std::unique_ptr<Parsed>& p) { return p->file == f; });
        };
        // The scenes first, in the order wanted; then the templates the parsed ones place.
        auto pick = [&] {
            next.clear();
            for (const std::filesystem::path& f : wanted_) {
                if (notParsed(f)) {
                    next = f;
                    return true;
                }
            }
            for (const std::unique_ptr<Parsed>& p : done_) {
                for (const std::filesystem::path& t : p->templates) {
                    if (notParsed(t) && Held(t) && taken_.count(t) == 0) {
                        next = t;
                        return true;
                    }
                }
            }
            return false;
        };
        // pick also fills next. It is not called when stopping or when there are trees to free,
        // but both cases leave this pass before next is used.
        wake_.wait(lock, [&] { return stopping_ || !released_.empty() || pick(); });
        if (!released_.empty()) {
            std::vector<std::unique_ptr<YAML::Node>> trees;
            // The trees are taken out under the lock and destroyed without it. The loop then
            // starts over, as the wishes may have changed meanwhile.
            trees.swap(released_);
            lock.unlock();
            trees.clear();
            lock.lock();
            continue;
        }
        if (stopping_) break;
        // Set before the lock is released, so a Take for this file knows to wait.
        parsing_ = next;
        auto parsed = std::make_unique<Parsed>();
        parsed->file = parsing_;
        lock.unlock();
        // The stamp is taken before reading: if the file changes during the parse, Take sees a
        // different stamp and refuses the tree.
        parsed->stamp = StampOf(parsed->file);
        try {
            parsed->doc = Content::ParseFile(parsed->file);
            parsed->ok = true;
            if (!templatesDir_.empty()) CollectTemplates(parsed->doc, parsed->templates);
        } catch (...) {
            // The loader parses it again and says what is wrong, on its own thread.
            parsed->ok = false;
        }
        lock.lock();
        // A tree of a file no longer wanted is not kept.
        if (Held(parsed->file)) done_.push_back(std::move(parsed));
        // Cleared only after the result is stored, under the same lock, so a Take that wakes finds
        // the tree if it was kept.
        parsing_.clear();
        parsed_.notify_all();
    }
}

}  // namespace pomki

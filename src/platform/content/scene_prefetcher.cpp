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

Stamp StampOf(const std::filesystem::path& file) {
    std::error_code ec;
    Stamp s;
    s.time = std::filesystem::last_write_time(file, ec);
    s.size = std::filesystem::file_size(file, ec);
    return s;
}

}  // namespace

struct ScenePrefetcher::Parsed {
    std::filesystem::path file;
    Stamp stamp;
    bool ok = false;
    YAML::Node doc;
};

ScenePrefetcher::ScenePrefetcher() = default;

ScenePrefetcher::~ScenePrefetcher() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    if (worker_.joinable()) worker_.join();
}

void ScenePrefetcher::Want(std::vector<std::filesystem::path> files) {
    {
        std::lock_guard lock(mutex_);
        wanted_ = std::move(files);
        std::erase_if(done_, [&](const std::unique_ptr<Parsed>& p) {
            return std::find(wanted_.begin(), wanted_.end(), p->file) == wanted_.end();
        });
        if (!wanted_.empty() && !worker_.joinable()) worker_ = std::thread([this] { Run(); });
    }
    wake_.notify_all();
}

bool ScenePrefetcher::Take(const std::filesystem::path& file, YAML::Node& out) {
    std::unique_ptr<Parsed> parsed;
    {
        std::unique_lock lock(mutex_);
        parsed_.wait(lock, [&] { return parsing_ != file; });
        // Taken or not, it is not parsed again for this wish.
        std::erase(wanted_, file);
        auto it = std::find_if(done_.begin(), done_.end(),
                               [&](const std::unique_ptr<Parsed>& p) { return p->file == file; });
        if (it == done_.end()) return false;
        parsed = std::move(*it);
        done_.erase(it);
    }
    if (!parsed->ok || parsed->stamp != StampOf(file)) return false;
    out.reset(parsed->doc);
    return true;
}

void ScenePrefetcher::Release(YAML::Node& doc) {
    auto handle = std::make_unique<YAML::Node>();
    handle->reset(doc);  // shares the tree: this is now the only handle the loader has left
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
        auto next = wanted_.end();
        wake_.wait(lock, [&] {
            next = std::find_if(wanted_.begin(), wanted_.end(), [&](const auto& f) {
                return std::none_of(done_.begin(), done_.end(),
                                    [&](const std::unique_ptr<Parsed>& p) { return p->file == f; });
            });
            return stopping_ || next != wanted_.end() || !released_.empty();
        });
        if (!released_.empty()) {
            std::vector<std::unique_ptr<YAML::Node>> trees;
            trees.swap(released_);
            lock.unlock();
            trees.clear();
            lock.lock();
            continue;
        }
        if (stopping_) break;
        parsing_ = *next;
        auto parsed = std::make_unique<Parsed>();
        parsed->file = parsing_;
        lock.unlock();
        parsed->stamp = StampOf(parsed->file);
        try {
            parsed->doc = Content::ParseFile(parsed->file);
            parsed->ok = true;
        } catch (...) {
            // The loader parses it again and says what is wrong, on its own thread.
            parsed->ok = false;
        }
        lock.lock();
        // A tree of a file no longer wanted is not kept.
        if (std::find(wanted_.begin(), wanted_.end(), parsed->file) != wanted_.end()) {
            done_.push_back(std::move(parsed));
        }
        parsing_.clear();
        parsed_.notify_all();
    }
}

}  // namespace pomki

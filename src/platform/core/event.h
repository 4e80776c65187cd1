#pragma once

#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "platform/core/tracked.h"

namespace pomki {

// A typed multicast list: subscribers are called in the order they were
// added; invoking an empty list does nothing. A subscriber added with an
// owner is skipped once its owner has been destroyed, so a list may outlive
// the components listening to it. Subscribers added during an invocation are
// first called by the next one.
template <class... Args>
class Event {
  public:
    using Handler = std::function<void(Args...)>;

    void Add(Handler handler) { handlers_.push_back({{}, false, std::move(handler)}); }
    void Add(const Tracked* owner, Handler handler) {
        // Lists that live long (across scene loads) would otherwise keep every
        // departed subscriber; drop them here, never in the middle of an invocation.
        if (invoking_ == 0)
            std::erase_if(handlers_,
                          [](const Entry& e) { return e.owned && (!e.owner || !*e.owner); });
        handlers_.push_back({owner->lifeToken(), true, std::move(handler)});
    }
    Event& operator+=(Handler handler) {
        Add(std::move(handler));
        return *this;
    }

    void Invoke(Args... args) {
        ++invoking_;
        size_t count = handlers_.size();
        for (size_t i = 0; i < count && i < handlers_.size(); ++i) {
            Entry& e = handlers_[i];
            if (e.owned && (!e.owner || !*e.owner)) continue;
            Handler h = e.handler;  // the list may grow while it runs
            h(args...);
        }
        --invoking_;
    }

    bool empty() const { return handlers_.empty(); }
    size_t size() const { return handlers_.size(); }
    void Clear() { handlers_.clear(); }

  private:
    struct Entry {
        std::shared_ptr<Tracked*> owner;
        bool owned;
        Handler handler;
    };
    std::vector<Entry> handlers_;
    int invoking_ = 0;
};

}  // namespace pomki

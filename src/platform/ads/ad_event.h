#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <utility>
#include <vector>

namespace pomki {

// One subscription to an ad event, ended by Reset() or when it goes. Reset waits for a call of
// the handler that is running on the ad thread, so once it returns the handler is never called
// again: a component that resets its subscriptions in OnDestroy is never called dead.
class AdSubscription {
  public:
    AdSubscription() = default;
    explicit AdSubscription(std::function<void()> remove) : remove_(std::move(remove)) {}
    AdSubscription(AdSubscription&& other) noexcept : remove_(std::exchange(other.remove_, {})) {}
    AdSubscription& operator=(AdSubscription&& other) noexcept {
        if (this != &other) {
            Reset();
            remove_ = std::exchange(other.remove_, {});
        }
        return *this;
    }
    AdSubscription(const AdSubscription&) = delete;
    AdSubscription& operator=(const AdSubscription&) = delete;
    ~AdSubscription() { Reset(); }

    void Reset() {
        if (auto remove = std::exchange(remove_, {})) remove();
    }
    bool active() const { return static_cast<bool>(remove_); }

  private:
    std::function<void()> remove_;
};

// An ad SDK's event: subscribed to on the main thread, raised on the ad thread. Handlers run
// under the event's lock, in subscription order, so they must be short and must not touch the
// event itself (the game's handlers only set atomic flags).
template <class... Args>
class AdEvent {
  public:
    using Handler = std::function<void(Args...)>;

    AdEvent() : shared_(std::make_shared<Shared>()) {}
    AdEvent(const AdEvent&) = delete;
    AdEvent& operator=(const AdEvent&) = delete;

    [[nodiscard]] AdSubscription Subscribe(Handler handler) {
        std::lock_guard lock(shared_->mutex);
        uint64_t id = shared_->nextId++;
        shared_->handlers.emplace_back(id, std::move(handler));
        std::weak_ptr<Shared> weak = shared_;
        return AdSubscription([weak, id] {
            if (auto shared = weak.lock()) {
                std::lock_guard lock(shared->mutex);
                std::erase_if(shared->handlers, [id](const auto& h) { return h.first == id; });
            }
        });
    }

    void Invoke(Args... args) {
        std::lock_guard lock(shared_->mutex);
        for (const auto& [id, handler] : shared_->handlers) handler(args...);
    }

    size_t subscribers() const {
        std::lock_guard lock(shared_->mutex);
        return shared_->handlers.size();
    }

  private:
    struct Shared {
        mutable std::mutex mutex;
        std::vector<std::pair<uint64_t, Handler>> handlers;
        uint64_t nextId = 1;
    };
    std::shared_ptr<Shared> shared_;
};

}  // namespace pomki

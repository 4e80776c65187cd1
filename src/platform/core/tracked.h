#pragma once

#include <memory>

namespace pomki {

// Base of everything a reference may outlive (objects and components). The
// token is shared with every Ref; destruction clears it, so a Ref to a
// destroyed thing reads as absent instead of dangling.
class Tracked {
  public:
    Tracked() : token_(std::make_shared<Tracked*>(this)) {}
    Tracked(const Tracked&) = delete;
    Tracked& operator=(const Tracked&) = delete;
    virtual ~Tracked() { *token_ = nullptr; }

    const std::shared_ptr<Tracked*>& lifeToken() const { return token_; }
    // Marks this as gone for every Ref now; the memory may live a little longer.
    void Retire() { *token_ = nullptr; }
    bool retired() const { return *token_ == nullptr; }

  private:
    std::shared_ptr<Tracked*> token_;
};

// What `->` and `*` give for a reference without a live target: after an
// error line naming the type, a stand-in that belongs to no scene (its fields
// read as their defaults, writes reach nothing the game shows), never a null
// dereference. Defined in object_inl.h for objects and components.
template <class T>
T* AbsentRefStandIn();

// A reference to an object or component that reads as absent once its target
// has been destroyed. Cheap to copy; compare with nullptr or test as a bool.
template <class T>
class Ref {
  public:
    Ref() = default;
    Ref(std::nullptr_t) {}  // NOLINT: a null reference reads naturally
    Ref(T* target) {        // NOLINT: built from a plain pointer where one is at hand
        if (target) token_ = static_cast<const Tracked*>(target)->lifeToken();
    }

    T* get() const {
        if (!token_ || !*token_) return nullptr;
        return static_cast<T*>(*token_);
    }
    T* operator->() const {
        T* target = get();
        return target ? target : AbsentRefStandIn<T>();
    }
    T& operator*() const { return *operator->(); }
    explicit operator bool() const { return get() != nullptr; }
    bool operator==(std::nullptr_t) const { return get() == nullptr; }
    bool operator==(const T* other) const { return get() == other; }
    bool operator==(const Ref& other) const { return get() == other.get(); }
    // Set to a target that has since been destroyed (unlike one never set).
    bool expired() const { return token_ && !*token_; }
    // Names this live target: told by the token alone, without reading through it.
    bool Names(const T& target) const {
        return token_ == static_cast<const Tracked&>(target).lifeToken();
    }
    // Holds the same token as `other` (the same target, or both never set).
    bool SameAs(const Ref& other) const { return token_ == other.token_; }
    void reset() { token_.reset(); }

  private:
    std::shared_ptr<Tracked*> token_;
};

}  // namespace pomki

#pragma once

#include <cstdint>
#include <type_traits>

namespace pomki {

class Collider2D;
class Component;
class Collision2D;

// The contact and trigger hooks of Component, one bit each. A class's
// ClassInfo records which of them it overrides, so that the physics calls a
// component only with what it listens for and builds no collision record for
// the many that listen for nothing (renderers, the physics' own components).
enum ContactHook : std::uint8_t {
    kHookCollisionEnter = 1 << 0,
    kHookCollisionStay = 1 << 1,
    kHookCollisionExit = 1 << 2,
    kHookTriggerEnter = 1 << 3,
    kHookTriggerStay = 1 << 4,
    kHookTriggerExit = 1 << 5,
};
using ContactHooks = std::uint8_t;

namespace contact_hooks_detail {
using CollisionHook = void (Component::*)(const Collision2D&);
using TriggerHook = void (Component::*)(Collider2D&);
}  // namespace contact_hooks_detail

// The hooks T overrides. `&T::OnX` names Component's own hook only when
// neither T nor a base between it and Component declares one; a class that
// declares it privately or as an overload counts as listening.
template <class T>
constexpr ContactHooks ContactHooksOf() {
    using contact_hooks_detail::CollisionHook;
    using contact_hooks_detail::TriggerHook;
    ContactHooks hooks = 0;
    if (!requires { requires std::is_same_v<decltype(&T::OnCollisionEnter2D), CollisionHook>; })
        hooks |= kHookCollisionEnter;
    if (!requires { requires std::is_same_v<decltype(&T::OnCollisionStay2D), CollisionHook>; })
        hooks |= kHookCollisionStay;
    if (!requires { requires std::is_same_v<decltype(&T::OnCollisionExit2D), CollisionHook>; })
        hooks |= kHookCollisionExit;
    if (!requires { requires std::is_same_v<decltype(&T::OnTriggerEnter2D), TriggerHook>; })
        hooks |= kHookTriggerEnter;
    if (!requires { requires std::is_same_v<decltype(&T::OnTriggerStay2D), TriggerHook>; })
        hooks |= kHookTriggerStay;
    if (!requires { requires std::is_same_v<decltype(&T::OnTriggerExit2D), TriggerHook>; })
        hooks |= kHookTriggerExit;
    return hooks;
}

}  // namespace pomki

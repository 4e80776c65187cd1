#pragma once

#include <limits>
#include <span>
#include <vector>

#include "platform/core/math.h"
#include "platform/core/tracked.h"

namespace pomki {

class Collider2D;
class Rigidbody2D;

// What an overlap query looks at. Unset, it takes every layer and no triggers.
struct ContactFilter2D {
    bool useTriggers = false;
    bool useLayerMask = false;
    int layerMask = -1;  // bit (1 << layer) per layer, read when useLayerMask is set

    ContactFilter2D& SetLayerMask(int mask) {
        layerMask = mask;
        useLayerMask = true;
        return *this;
    }
};

// The first collider along a ray; reads false when nothing was hit.
struct RaycastHit2D {
    Ref<Collider2D> collider;
    Ref<Rigidbody2D> rigidbody;  // the collider's body; none for a static collider
    Vector2 point;               // where the ray meets its surface
    Vector2 normal;              // the surface's, facing the ray
    float distance = 0;          // metres from the origin
    float fraction = 0;          // distance / the ray's length

    explicit operator bool() const;
};

// The separation of two colliders, from A's side. The normal points from A
// towards B, so moving A by normal × distance makes them just touch: that
// closes the gap when they are apart (distance > 0) and pushes A out when
// they overlap (distance < 0, by the depth of the overlap).
struct ColliderDistance2D {
    float distance = 0;
    Vector2 normal;
    Vector2 pointA;  // on A's surface
    Vector2 pointB;  // on B's surface
    bool isOverlapped = false;
    // Both colliders exist, take part in the simulation and have a shape.
    bool isValid = false;
};

// The running world's 2D physics, as game code asks for it. Layer masks hold
// bit (1 << layer) for every layer they take in. Queries see colliders as
// they stand now (transforms moved since the last step included) and never
// find colliders of bodies that are not simulated, of inactive objects or
// disabled colliders. Without a physics system they find nothing.
class Physics2D {
  public:
    static constexpr int kAllLayers = -1;
    // Every layer but "Ignore Raycast" (2).
    static constexpr int kDefaultRaycastLayers = ~(1 << 2);

    static Vector2 gravity();
    static void SetGravity(Vector2 gravity);
    // Whether ray casts and OverlapBoxAll find triggers (a project setting).
    static bool queriesHitTriggers();
    static void SetQueriesHitTriggers(bool hit);
    static void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
    static bool GetIgnoreLayerCollision(int layerA, int layerB);

    // Colliders overlapping a box of full `size` centred on `point`, turned
    // by `angle` degrees counter-clockwise; each once, in a fixed order.
    static std::vector<Collider2D*> OverlapBoxAll(Vector2 point, Vector2 size, float angle,
                                                  int layerMask = kDefaultRaycastLayers);
    // Colliders overlapping `collider` (never itself) that pass the filter,
    // into `results`; returns how many it wrote.
    static int OverlapCollider(const Collider2D& collider, const ContactFilter2D& filter,
                               std::span<Ref<Collider2D>> results);
    // The nearest collider along the ray within `distance`. A collider the
    // ray starts inside of is not hit.
    static RaycastHit2D Raycast(Vector2 origin, Vector2 direction,
                                float distance = std::numeric_limits<float>::infinity(),
                                int layerMask = kDefaultRaycastLayers);
    static ColliderDistance2D Distance(const Collider2D& colliderA, const Collider2D& colliderB);

    // Brings the physics world up to date with moved transforms now.
    static void SyncTransforms();
};

}  // namespace pomki

#pragma once

#include <memory>
#include <string>

#include "platform/core/registry_fwd.h"

namespace pomki {

// How a collider's surface meets others: Coulomb friction (mixed between two
// surfaces as the square root of the product) and bounciness (the larger of
// the two wins; 0 does not bounce, 1 bounces back at full speed). Shared by
// every collider that names it, so it does not change once made.
struct PhysicsMaterial2D {
    std::string name;  // the file's name; empty for a material written inline
    float friction = 0.4f;
    float bounciness = 0.0f;

    // {friction: F, bounciness: B}, written inline in a field.
    static PhysicsMaterial2D Parse(const YAML::Node& node, LoadContext& ctx);
    // A material file (content/PhysicsMaterials/NAME.yaml), named after it.
    static std::shared_ptr<const PhysicsMaterial2D> FromYaml(const YAML::Node& node,
                                                             LoadContext& ctx);
};

using PhysicsMaterial2DRef = std::shared_ptr<const PhysicsMaterial2D>;

// A material field names a file ("sharedMaterial: Line" reads
// PhysicsMaterials/Line.yaml, shared by every user) or gives one inline
// ({friction: 0.1, bounciness: 0.5}); null or "" for none.
template <>
struct FieldCodec<PhysicsMaterial2DRef> {
    static void Read(const YAML::Node& n, PhysicsMaterial2DRef& v, LoadContext& c);
    static Json Dump(const PhysicsMaterial2DRef& v);
};

}  // namespace pomki

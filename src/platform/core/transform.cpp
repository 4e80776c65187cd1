/*
 * Stores only local values and works out world position, rotation and scale on demand by walking
 * up the owner's parents. World setters convert their argument into the parent's frame and end in
 * the local setters, which bump the version. No world value is cached, so each read costs more the
 * deeper the object sits.
 */
#include "platform/core/transform.h"

#include <cmath>

#include "platform/core/component.h"

namespace pomki {

Transform* Transform::parent() const {
    GameObject* p = owner_->parent();
    return p ? &p->transform() : nullptr;
}

int Transform::childCount() const {
    return static_cast<int>(owner_->children().size());
}

Transform* Transform::GetChild(int index) const {
    const auto& children = owner_->children();
    if (index < 0 || index >= static_cast<int>(children.size())) return nullptr;
    return &children[index]->transform();
}

// An empty path gives this transform itself. Empty parts and "." are skipped, so "a//b" equals
// "a/b". The first live child with a matching name is followed without backtracking to a later
// namesake.
Transform* Transform::Find(std::string_view path) const {
    const GameObject* at = owner_;
    while (!path.empty()) {
        size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        if (part.empty() || part == ".") continue;
        const GameObject* next = nullptr;
        for (const GameObject* child : at->children()) {
            if (!child->destroyed() && child->name() == part) {
                next = child;
                break;
            }
        }
        if (!next) return nullptr;
        at = next;
    }
    return const_cast<Transform*>(&at->transform());
}

void Transform::SetLocalPosition(Vector3 p) {
    localPosition_ = p;
    ++version_;
}
void Transform::SetLocalEulerAngles(Vector3 e) {
    localEuler_ = e;
    ++version_;
}
void Transform::SetLocalScale(Vector3 s) {
    localScale_ = s;
    ++version_;
}

Vector3 Transform::position() const {
    const Transform* p = parent();
    return p ? p->TransformPoint(localPosition_) : localPosition_;
}

// Angles are added per axis and not wrapped: a parent at 350 and a local 20 read as 370.
Vector3 Transform::eulerAngles() const {
    const Transform* p = parent();
    if (!p) return localEuler_;
    Vector3 pe = p->eulerAngles();
    return {pe.x + localEuler_.x, pe.y + localEuler_.y, pe.z + localEuler_.z};
}

Vector3 Transform::lossyScale() const {
    const Transform* p = parent();
    return p ? Vector3::Scale(p->lossyScale(), localScale_) : localScale_;
}

void Transform::SetPosition(Vector3 p) {
    const Transform* parentT = parent();
    SetLocalPosition(parentT ? parentT->InverseTransformPoint(p) : p);
}

void Transform::SetEulerAngles(Vector3 e) {
    const Transform* p = parent();
    if (!p) return SetLocalEulerAngles(e);
    Vector3 pe = p->eulerAngles();
    SetLocalEulerAngles({e.x - pe.x, e.y - pe.y, e.z - pe.z});
}

void Transform::SetRotationZ(float degrees) {
    Vector3 e = eulerAngles();
    e.z = degrees;
    SetEulerAngles(e);
}

void Transform::LookAt(Vector3 worldPosition) {
    Vector3 from = position();
    float dx = worldPosition.x - from.x, dy = worldPosition.y - from.y;
    if (dx == 0 && dy == 0) return;
    // A target one unit right and one up gives atan2(1, 1), which is 45 degrees.
    SetEulerAngles({0, 0, std::atan2(dy, dx) * mathf::kRad2Deg});
}

// Scale comes first, then rotation, then the origin; InverseTransformPoint undoes them in the
// reverse order, so the two must change together.
Vector3 Transform::TransformPoint(Vector3 local) const {
    Vector3 s = lossyScale();
    Vector2 r = mathf::Rotate({local.x * s.x, local.y * s.y}, eulerAngles().z);
    Vector3 origin = position();
    return {origin.x + r.x, origin.y + r.y, origin.z + local.z * s.z};
}

Vector3 Transform::InverseTransformPoint(Vector3 world) const {
    Vector3 origin = position();
    Vector3 s = lossyScale();
    Vector2 r = mathf::Rotate({world.x - origin.x, world.y - origin.y}, -eulerAngles().z);
    // A zero scale has no inverse, so that axis maps to 0 instead of infinity.
    auto div = [](float a, float b) { return b != 0 ? a / b : 0.0f; };
    return {div(r.x, s.x), div(r.y, s.y), div(world.z - origin.z, s.z)};
}

Vector2 Transform::TransformDirection(Vector2 local) const {
    return mathf::Rotate(local, eulerAngles().z);
}

// The sum over the chain moves when any link does: own 3 and parent 2 read as 5, and a bump to
// either gives 6.
uint64_t Transform::version() const {
    uint64_t v = version_;
    for (const Transform* p = parent(); p; p = p->parent()) v += p->version_;
    return v;
}

}  // namespace pomki

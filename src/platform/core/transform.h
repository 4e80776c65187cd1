#pragma once

#include <cstdint>
#include <string_view>

#include "platform/core/math.h"

namespace pomki {

class GameObject;

// Position, rotation and scale of an object relative to its parent. The game
// is 2D: the world transform composes the z rotation and the x/y scale; x and y
// rotations are kept as authored values only. Every change bumps `version`, so
// systems that mirror the transform (physics bodies) can tell they must follow.
class Transform {
  public:
    explicit Transform(GameObject* owner) : owner_(owner) {}

    GameObject* gameObject() const { return owner_; }
    Transform* parent() const;
    int childCount() const;
    Transform* GetChild(int index) const;
    // Descendant at a relative path ("Canvas/Timer"); inactive ones included.
    Transform* Find(std::string_view path) const;

    Vector3 localPosition() const { return localPosition_; }
    Vector3 localEulerAngles() const { return localEuler_; }
    Vector3 localScale() const { return localScale_; }
    void SetLocalPosition(Vector3 p);
    void SetLocalEulerAngles(Vector3 e);
    void SetLocalScale(Vector3 s);

    Vector3 position() const;
    Vector3 eulerAngles() const;
    float rotationZ() const { return eulerAngles().z; }
    Vector3 lossyScale() const;
    void SetPosition(Vector3 p);
    void SetEulerAngles(Vector3 e);
    void SetRotationZ(float degrees);

    // Local-to-world mapping of points and directions.
    Vector3 TransformPoint(Vector3 local) const;
    Vector3 InverseTransformPoint(Vector3 world) const;
    Vector2 TransformDirection(Vector2 local) const;
    Vector2 right() const { return TransformDirection({1, 0}); }
    Vector2 up() const { return TransformDirection({0, 1}); }

    void Translate(Vector3 delta) { SetPosition(position() + delta); }
    void Rotate(float degreesZ) { SetLocalEulerAngles(localEuler_ + Vector3{0, 0, degreesZ}); }
    // Turns by Euler angles in the object's own frame (the rotation multiplied on the right):
    // the z turn composes, x and y are added to the kept values.
    void Rotate(Vector3 eulers) { SetLocalEulerAngles(localEuler_ + eulers); }
    // Turns the object about z so that its forward axis, the local x axis (`right()`), points
    // at a world position; the world rotation becomes (0, 0, angle). The 2D world has no roll,
    // so world up is the only up there is. A target at the object's own place leaves it as is.
    void LookAt(Vector3 worldPosition);

    // Bumped by any change to this transform or one of its ancestors' values.
    uint64_t version() const;

  private:
    friend class GameObject;
    GameObject* owner_;
    Vector3 localPosition_{};
    Vector3 localEuler_{};
    Vector3 localScale_{1, 1, 1};
    uint64_t version_ = 0;
};

}  // namespace pomki

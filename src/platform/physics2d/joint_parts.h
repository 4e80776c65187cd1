#pragma once

#include "platform/core/registry_fwd.h"

namespace pomki {

// The settings structs of the joints, authored as maps ({motorSpeed: 200}).

// Drives a hinge or wheel: the turn of one body relative to the other,
// counter-clockwise positive.
struct JointMotor2D {
    float motorSpeed = 0;          // degrees per second
    float maxMotorTorque = 10000;  // N·m
};

// The range a hinge may turn through, degrees from where it stood when made.
struct JointAngleLimits2D {
    float min = 0;
    float max = 359;
};

// The spring a wheel rides on.
struct JointSuspension2D {
    float dampingRatio = 0.7f;  // 0 bounces on, 1 settles without overshoot
    float frequency = 2;        // Hz
    float angle = 90;           // world direction the wheel slides along, degrees (90: up)
};

template <>
struct FieldCodec<JointMotor2D> {
    static void Read(const YAML::Node& n, JointMotor2D& v, LoadContext& c);
    static Json Dump(const JointMotor2D& v);
};
template <>
struct FieldCodec<JointAngleLimits2D> {
    static void Read(const YAML::Node& n, JointAngleLimits2D& v, LoadContext& c);
    static Json Dump(const JointAngleLimits2D& v);
};
template <>
struct FieldCodec<JointSuspension2D> {
    static void Read(const YAML::Node& n, JointSuspension2D& v, LoadContext& c);
    static Json Dump(const JointSuspension2D& v);
};

}  // namespace pomki

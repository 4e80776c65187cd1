/*
 * Reads the joint settings structs from YAML maps and dumps them as JSON objects. Each codec gives
 * ReadFloats its key names paired with pointers into the struct, and gives Floats the same names
 * paired with values. A new field therefore has to be added to both lists to survive a round trip.
 */
#include "platform/physics2d/joint_parts.h"

#include "platform/core/registry.h"

#include <initializer_list>
#include <string>
#include <utility>

namespace pomki {
namespace {

// Reads the named floats of a settings map; any other key is refused.
void ReadFloats(const YAML::Node& n, LoadContext& c, const char* what,
                std::initializer_list<std::pair<const char*, float*>> keys) {
    // This function relies on Fail not returning: further down, target is dereferenced with no
    // other test for null.
    if (!n.IsMap()) c.Fail(n, std::string("expected ") + what);
    // Keys the map leaves out keep the value already in the struct: {motorSpeed: 200} read into a
    // default motor leaves maxMotorTorque at 10000.
    for (const auto& kv : n) {
        const std::string key = kv.first.Scalar();
        float* target = nullptr;
        for (const auto& [name, slot] : keys)
            if (key == name) target = slot;
        if (!target) c.Fail(kv.first, std::string(what) + " has no \"" + key + "\"");
        *target = codec::Scalar<float>(kv.second, c, "a number");
    }
}

Json Floats(std::initializer_list<std::pair<const char*, float>> values) {
    Json o = Json::Object();
    for (const auto& [name, value] : values) o.Set(name, Json::Float(value));
    return o;
}

}  // namespace

// The pointers lead into v itself, so keys read before a failing one have already been stored.
void FieldCodec<JointMotor2D>::Read(const YAML::Node& n, JointMotor2D& v, LoadContext& c) {
    ReadFloats(n, c, "a motor {motorSpeed, maxMotorTorque}",
               {{"motorSpeed", &v.motorSpeed}, {"maxMotorTorque", &v.maxMotorTorque}});
}
Json FieldCodec<JointMotor2D>::Dump(const JointMotor2D& v) {
    // Every field is written, defaults included, so a default motor dumps as motorSpeed 0 and
    // maxMotorTorque 10000.
    return Floats({{"motorSpeed", v.motorSpeed}, {"maxMotorTorque", v.maxMotorTorque}});
}

void FieldCodec<JointAngleLimits2D>::Read(const YAML::Node& n, JointAngleLimits2D& v,
                                          LoadContext& c) {
    ReadFloats(n, c, "limits {min, max}", {{"min", &v.min}, {"max", &v.max}});
}
Json FieldCodec<JointAngleLimits2D>::Dump(const JointAngleLimits2D& v) {
    return Floats({{"min", v.min}, {"max", v.max}});
}

void FieldCodec<JointSuspension2D>::Read(const YAML::Node& n, JointSuspension2D& v,
                                         LoadContext& c) {
    ReadFloats(
        n, c, "a suspension {dampingRatio, frequency, angle}",
        {{"dampingRatio", &v.dampingRatio}, {"frequency", &v.frequency}, {"angle", &v.angle}});
}
Json FieldCodec<JointSuspension2D>::Dump(const JointSuspension2D& v) {
    return Floats(
        {{"dampingRatio", v.dampingRatio}, {"frequency", v.frequency}, {"angle", v.angle}});
}

}  // namespace pomki

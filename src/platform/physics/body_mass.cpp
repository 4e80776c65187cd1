#include "platform/physics/body_mass.h"

namespace pomki {
namespace {

// Mass about the body origin, the way b2MassData holds it.
b2MassData Sum(const b2Body& body, bool unitDensity) {
    b2MassData total{0.0f, b2Vec2(0.0f, 0.0f), 0.0f};
    for (const b2Fixture* f = body.GetFixtureList(); f; f = f->GetNext()) {
        if (unitDensity && f->IsSensor()) continue;
        b2MassData part;
        f->GetShape()->ComputeMass(&part, unitDensity ? 1.0f : f->GetDensity());
        total.mass += part.mass;
        total.center += part.mass * part.center;
        total.I += part.I;
    }
    if (total.mass > 0.0f) total.center *= 1.0f / total.mass;
    return total;
}

}  // namespace

void ApplyBodyMass(b2Body& body, float explicitMass) {
    body.ResetMassData();
    if (!(explicitMass > 0.0f) || body.GetType() != b2_dynamicBody) return;
    b2MassData data = Sum(body, false);
    if (data.mass <= 0.0f) data = Sum(body, true);
    if (data.mass <= 0.0f) {
        data = {explicitMass, b2Vec2(0.0f, 0.0f), 0.0f};
        body.SetMassData(&data);
        return;
    }
    float spin = data.I - data.mass * b2Dot(data.center, data.center);
    float ratio = explicitMass / data.mass;
    data.I = spin * ratio + explicitMass * b2Dot(data.center, data.center);
    data.mass = explicitMass;
    // Box2D takes the spin back out in floats and asserts it stays positive;
    // where it would not, the body keeps its mass and does not turn.
    if (!(data.I - data.mass * b2Dot(data.center, data.center) > 0.0f)) data.I = 0.0f;
    body.SetMassData(&data);
}

}  // namespace pomki

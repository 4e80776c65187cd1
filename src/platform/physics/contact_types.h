#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "platform/core/math.h"
#include "platform/physics/physics_ids.h"

namespace pomki {

// Normal convention, everywhere a contact is seen from one of its shapes
// (event points as seen from side a, a shape's own contact query): the
// normal points from the other shape towards this one. A box resting on the
// ground sees a normal pointing up; the ground sees one pointing down.

// One party of a contact, as it was when the contact began. The ids read as
// absent once their body or shape is destroyed, also between a step and the
// delivery of its events; the user handles still say what they named.
struct ContactSide {
    ShapeId shape;
    BodyId body;
    UserHandle shapeUser = 0;
    UserHandle bodyUser = 0;
};

// A point where two shapes touch, seen from one of them.
struct ContactPoint {
    Vector2 point{0.0f, 0.0f};   // world position
    Vector2 normal{0.0f, 0.0f};  // unit, from the other shape towards this one
    float separation = 0.0f;     // metres, negative while the shapes overlap
    // What the solver pushed along the normal in the last step that solved
    // this contact, in N*s: a box of mass m resting on the ground gets about
    // m * 9.8 * dt. A sleeping body keeps the value it fell asleep with.
    float normalImpulse = 0.0f;
    // Along the normal turned a quarter clockwise; the same value from either side.
    float tangentImpulse = 0.0f;

    // The same point as the other shape sees it.
    ContactPoint Flipped() const {
        ContactPoint p = *this;
        p.normal = -normal;
        return p;
    }
};

// Two shapes that began, kept on or stopped touching. `a` is the shape with
// the lower slot index. The points (none for triggers and for ends) are as
// seen from a; Flipped() gives them as b sees them.
struct ContactEvent {
    ContactSide a;
    ContactSide b;
    std::uint32_t firstPoint = 0;
    std::uint32_t pointCount = 0;
    std::uint32_t origin = 0;  // which published pair the points come from
};

// Works out the points of a published solid pair, as seen from its side a.
class ContactPointSource {
  public:
    virtual void WorkOutPoints(std::uint32_t origin, std::span<ContactPoint> out) const = 0;

  protected:
    ~ContactPointSource() = default;
};

// What the last step changed, kept until the next step. Solid pairs and
// trigger pairs (either shape a sensor) are listed apart, each list in pair
// order (a's slot, then b's).
//
// The pairs touching after the step are begins and stays together: a pair's
// first step is a begin, every later one while it lasts (asleep or not) a
// stay. A pair is in ends once it stopped touching since the last report,
// also when that was because something was destroyed, disabled or moved to
// a layer that does not collide between two steps: every begin is matched by
// one end. A pair can be in ends and begins both when it separated and
// touched again between two reports (disabled and enabled): deliver ends
// first.
//
// A solid event's points are worked out when first asked for: most pairs are
// heard by nobody. Each event's place among the points is fixed when the report
// is made, so a span once handed out stays valid, and the buffer works out
// every point still unasked before anything could change what it would read
// (a body moved, a contact destroyed): a point reads the same whenever it is
// asked, until the next step.
struct ContactReport {
    std::vector<ContactEvent> begins;
    std::vector<ContactEvent> stays;
    std::vector<ContactEvent> ends;
    std::vector<ContactEvent> triggerEnters;
    std::vector<ContactEvent> triggerStays;
    std::vector<ContactEvent> triggerExits;

    std::span<const ContactPoint> PointsOf(const ContactEvent& event) const {
        std::span<ContactPoint> out =
            std::span<ContactPoint>(points).subspan(event.firstPoint, event.pointCount);
        if (!out.empty() && !workedOut[event.origin]) {
            source->WorkOutPoints(event.origin, out);
            workedOut[event.origin] = 1;
        }
        return out;
    }
    void Clear();

    // Filled by the buffer that makes the report.
    const ContactPointSource* source = nullptr;
    mutable std::vector<ContactPoint> points;
    mutable std::vector<std::uint8_t> workedOut;  // by origin
};

// One point of a shape's current contacts, seen from that shape.
struct ShapeContact {
    ShapeId shape;  // the queried shape, or for a body query the body's shape that touches
    ContactSide other;
    ContactPoint point;
};

}  // namespace pomki

#pragma once

#include <box2d/box2d.h>

#include <cstdint>
#include <functional>
#include <map>
#include <vector>

#include "platform/physics/contact_types.h"

namespace pomki {

// Collects Box2D's begin and end callbacks, which arrive inside a step (and
// inside a destroy or disable between steps), per pair of shapes; a shape
// may be several fixtures. It never calls out: after the step Publish()
// turns what it holds into the report the engine delivers from.
class ContactBuffer final : public b2ContactListener {
  public:
    // Who owns a fixture, asked once when a pair first touches.
    using SideOf = std::function<ContactSide(const b2Fixture&)>;
    explicit ContactBuffer(SideOf sideOf) : sideOf_(std::move(sideOf)) {}

    void BeginContact(b2Contact* contact) override;
    void EndContact(b2Contact* contact) override;

    void Publish();
    const ContactReport& report() const { return report_; }

    // A fixture's user data holds the slot index of its shape.
    static std::uint32_t ShapeIndexOf(const b2Fixture& fixture) {
        // Box2D offers the user data through a non-const accessor only.
        return static_cast<std::uint32_t>(const_cast<b2Fixture&>(fixture).GetUserData().pointer);
    }
    // Appends a Box2D contact's points as the shape on fixture A (or B) sees them.
    static void AppendPoints(const b2Contact& contact, bool seenFromA,
                             std::vector<ContactPoint>& out);

  private:
    struct Pair {
        ContactSide a;
        ContactSide b;
        bool trigger = false;
        bool reported = false;             // was in the last report
        std::vector<b2Contact*> touching;  // Box2D contacts touching now, in begin order
    };
    struct Ended {
        std::uint64_t key;
        ContactEvent event;
        bool trigger;
    };

    SideOf sideOf_;
    std::map<std::uint64_t, Pair> pairs_;  // by (a slot, b slot)
    std::vector<Ended> ended_;
    ContactReport report_;
};

}  // namespace pomki

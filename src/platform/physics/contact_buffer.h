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
class ContactBuffer final : public b2ContactListener, public ContactPointSource {
  public:
    // Who owns a fixture, asked once when a pair first touches.
    using SideOf = std::function<ContactSide(const b2Fixture&)>;
    explicit ContactBuffer(SideOf sideOf) : sideOf_(std::move(sideOf)) {}

    void BeginContact(b2Contact* contact) override;
    void EndContact(b2Contact* contact) override;

    // Brackets a world step: the last report is dropped as the step begins
    // (its Box2D contacts change under it), and Publish() makes the new one.
    void BeginStep();
    void Publish();
    const ContactReport& report() const { return report_; }
    // Works out every point of the report still unasked. Called before a body
    // is moved between steps; ending a contact between steps does it itself.
    void SettlePoints();
    void WorkOutPoints(std::uint32_t origin, std::span<ContactPoint> out) const override;

    // A fixture's user data holds the slot index of its shape.
    static std::uint32_t ShapeIndexOf(const b2Fixture& fixture) {
        // Box2D offers the user data through a non-const accessor only.
        return static_cast<std::uint32_t>(const_cast<b2Fixture&>(fixture).GetUserData().pointer);
    }
    // Appends a Box2D contact's points as the shape on fixture A (or B) sees them.
    static void AppendPoints(const b2Contact& contact, bool seenFromA,
                             std::vector<ContactPoint>& out);
    // The same into `out`, which has room for the manifold's points; returns how many.
    static int WritePoints(const b2Contact& contact, bool seenFromA, ContactPoint* out);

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

    // The Box2D contacts a published pair's points are read from, until asked.
    struct Source {
        const b2Contact* contact;
        bool seenFromA;
    };
    struct Origin {
        std::uint32_t firstSource;
        std::uint32_t sourceCount;
        std::uint32_t firstPoint;
        std::uint32_t pointCount;
    };

    SideOf sideOf_;
    std::vector<Source> sources_;
    std::vector<Origin> origins_;
    bool settled_ = true;  // no point of the report is left to work out
    bool stepping_ = false;
    std::map<std::uint64_t, Pair> pairs_;  // by (a slot, b slot)
    std::vector<Ended> ended_;
    ContactReport report_;
};

}  // namespace pomki

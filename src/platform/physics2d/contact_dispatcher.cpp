#include "platform/physics2d/contact_dispatcher.h"

#include "platform/core/component.h"
#include "platform/core/registry.h"
#include "platform/physics2d/collider2d.h"
#include "platform/physics2d/contact_points.h"
#include "platform/physics2d/physics_system.h"
#include "platform/physics2d/rigidbody2d.h"

namespace pomki {

ContactDispatcher::ContactDispatcher(PhysicsSystem& system) : system_(system) {}

void ContactDispatcher::Deliver(const ContactReport& report) {
    // By index: the lists do not change until the next step, but a callback
    // may make the physics world do other things meanwhile.
    for (size_t i = 0; i < report.ends.size(); ++i) Collision(report, report.ends[i], Phase::Exit);
    for (size_t i = 0; i < report.begins.size(); ++i)
        Collision(report, report.begins[i], Phase::Enter);
    for (size_t i = 0; i < report.stays.size(); ++i)
        Collision(report, report.stays[i], Phase::Stay);
    for (size_t i = 0; i < report.triggerExits.size(); ++i)
        Trigger(report.triggerExits[i], Phase::Exit);
    for (size_t i = 0; i < report.triggerEnters.size(); ++i)
        Trigger(report.triggerEnters[i], Phase::Enter);
    for (size_t i = 0; i < report.triggerStays.size(); ++i)
        Trigger(report.triggerStays[i], Phase::Stay);
}

BodyMotion ContactDispatcher::MotionAtStep(const Rigidbody2D* rb, BodyId body) const {
    // As the step began, so that a begin reports the speed of the impact.
    if (!rb) return {};
    return {rb->stepVelocity_, rb->stepAngularVelocity_, system_.server().WorldCenter(body)};
}

bool ContactDispatcher::Hears(const Component& c, ContactHook hook) {
    // The class first: most components (renderers, the physics' own) hear nothing.
    return (c.contactHooks() & hook) != 0 && !c.retired() && c.isActiveAndEnabled();
}

ContactDispatcher::Hearers ContactDispatcher::HearersOf(const Collider2D& self, Rigidbody2D* body,
                                                        ContactHook hook) {
    GameObject* own = self.gameObject();
    GameObject* bodyObject = body && body->gameObject() != own ? body->gameObject() : nullptr;
    // Most objects in contact have no component whose class hears this: that
    // costs one look at each object. Which of the rest hear is asked of each
    // component as it is called.
    bool heard = (own->contactHooks() & hook) != 0 ||
                 (bodyObject && (bodyObject->contactHooks() & hook) != 0);
    if (!heard) return {};
    return {own, bodyObject};
}

template <class Call>
void ContactDispatcher::ToHearers(const Hearers& hearers, ContactHook hook, Call&& call) {
    // Plain pointers are safe here: what a callback destroys keeps its memory
    // until the end of the frame, and reads as destroyed at once.
    for (GameObject* o : {hearers.own, hearers.body}) {
        if (!o) continue;
        // Components added by a callback wait for the next event.
        size_t count = o->components().size();
        for (size_t i = 0; i < count && !o->destroyed() && i < o->components().size(); ++i) {
            Component& c = *o->components()[i];
            if (Hears(c, hook)) call(c);
        }
    }
}

void ContactDispatcher::Collision(const ContactReport& report, const ContactEvent& event,
                                  Phase phase) {
    ContactHook hook = phase == Phase::Enter  ? kHookCollisionEnter
                       : phase == Phase::Stay ? kHookCollisionStay
                                              : kHookCollisionExit;
    for (int side = 0; side < 2; ++side) {
        const ContactSide& me = side == 0 ? event.a : event.b;
        const ContactSide& them = side == 0 ? event.b : event.a;
        // Most sides are heard by nobody, and that is known without a look at them.
        Collider2D* self = system_.HearingCollider(me.shape, me.body, hook);
        if (!self) continue;
        Rigidbody2D* selfBody = system_.RigidbodyOf(me.body);
        Hearers hearers = HearersOf(*self, selfBody, hook);
        if (!hearers.own) continue;
        Collider2D* other = system_.ColliderOf(them.shape);
        if (phase != Phase::Exit &&
            (!other || !self->isActiveAndEnabled() || !other->isActiveAndEnabled()))
            continue;
        // The record is made for the first listener only, if a callback before
        // it did not take the side away. Its points wait until one reads them.
        bool made = false;
        auto make = [&] {
            made = true;
            ContactParties parties{other, self, system_.RigidbodyOf(them.body), selfBody};
            Assign(record_.collider, parties.collider);
            Assign(record_.otherCollider, parties.otherCollider);
            Assign(record_.rigidbody, parties.rigidbody);
            Assign(record_.otherRigidbody, parties.otherRigidbody);
            Assign(record_.gameObject, other ? other->gameObject() : nullptr);
            pending_ = {&report,
                        &event,
                        side,
                        parties,
                        MotionAtStep(selfBody, me.body),
                        MotionAtStep(parties.rigidbody, them.body)};
            record_.SetPending(this, event.pointCount);
        };
        ToHearers(hearers, hook, [&](Component& c) {
            if (!made) make();
            switch (phase) {
                case Phase::Enter:
                    c.OnCollisionEnter2D(record_);
                    break;
                case Phase::Stay:
                    c.OnCollisionStay2D(record_);
                    break;
                case Phase::Exit:
                    c.OnCollisionExit2D(record_);
                    break;
            }
        });
    }
}

void ContactDispatcher::WorkOutPoints(std::vector<ContactPoint2D>& contacts,
                                      Vector2& relativeVelocity) const {
    const PendingPoints& p = pending_;
    std::span<const ContactPoint> points = p.report->PointsOf(*p.event);
    for (size_t i = 0; i < points.size(); ++i) {
        FillContactPoint(contacts[i], p.side == 0 ? points[i] : points[i].Flipped(), p.parties,
                         p.selfMotion, p.otherMotion);
    }
    relativeVelocity = points.empty() ? p.otherMotion.velocity - p.selfMotion.velocity
                                      : contacts.front().relativeVelocity;
}

void ContactDispatcher::Trigger(const ContactEvent& event, Phase phase) {
    ContactHook hook = phase == Phase::Enter  ? kHookTriggerEnter
                       : phase == Phase::Stay ? kHookTriggerStay
                                              : kHookTriggerExit;
    for (int side = 0; side < 2; ++side) {
        const ContactSide& me = side == 0 ? event.a : event.b;
        const ContactSide& them = side == 0 ? event.b : event.a;
        Collider2D* self = system_.HearingCollider(me.shape, me.body, hook);
        if (!self) continue;
        Hearers hearers = HearersOf(*self, system_.RigidbodyOf(me.body), hook);
        if (!hearers.own) continue;
        Collider2D* other = system_.ColliderOf(them.shape);
        if (!other) continue;
        if (phase != Phase::Exit && (!self->isActiveAndEnabled() || !other->isActiveAndEnabled()))
            continue;
        ToHearers(hearers, hook, [&](Component& c) {
            if (other->retired()) return;  // destroyed by an earlier listener
            switch (phase) {
                case Phase::Enter:
                    c.OnTriggerEnter2D(*other);
                    break;
                case Phase::Stay:
                    c.OnTriggerStay2D(*other);
                    break;
                case Phase::Exit:
                    c.OnTriggerExit2D(*other);
                    break;
            }
        });
    }
}

}  // namespace pomki

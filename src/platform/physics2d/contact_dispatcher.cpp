#include "platform/physics2d/contact_dispatcher.h"

#include "platform/core/component.h"
#include "platform/core/registry.h"
#include "platform/physics2d/collider2d.h"
#include "platform/physics2d/contact_points.h"
#include "platform/physics2d/joint2d.h"
#include "platform/physics2d/physics_system.h"
#include "platform/physics2d/rigidbody2d.h"

namespace pomki {

ContactDispatcher::ContactDispatcher(PhysicsSystem& system)
    : system_(system),
      physicsClasses_{&Rigidbody2D::StaticClass(), &Collider2D::StaticClass(),
                      &Joint2D::StaticClass()} {}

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

BodyMotion ContactDispatcher::MotionAtStep(BodyId body) const {
    // As the step began, so that a begin reports the speed of the impact.
    const Rigidbody2D* rb = system_.RigidbodyOf(body);
    if (!rb) return {};
    return {rb->stepVelocity_, rb->stepAngularVelocity_, system_.server().WorldCenter(body)};
}

bool ContactDispatcher::Listens(const Component& c) const {
    if (c.retired() || !c.isActiveAndEnabled()) return false;
    for (const ClassInfo* info = &c.classInfo(); info; info = info->base()) {
        for (const ClassInfo* physics : physicsClasses_)
            if (info == physics) return false;
    }
    return true;
}

bool ContactDispatcher::AnyListener(const GameObject* object) const {
    if (!object) return false;
    for (const auto& c : object->components())
        if (Listens(*c)) return true;
    return false;
}

template <class Hook>
void ContactDispatcher::ToListeners(Collider2D& self, const ContactSide& side, Hook&& hook) {
    GameObject* own = self.gameObject();
    Rigidbody2D* rb = system_.RigidbodyOf(side.body);
    GameObject* body = rb && rb->gameObject() != own ? rb->gameObject() : nullptr;
    // Most objects in contact have nobody listening: that costs no more than a look.
    if (!AnyListener(own) && !AnyListener(body)) return;
    // Plain pointers are safe here: what a callback destroys keeps its memory
    // until the end of the frame, and reads as destroyed at once.
    for (GameObject* o : {own, body}) {
        if (!o) continue;
        // Components added by a callback wait for the next event.
        size_t count = o->components().size();
        for (size_t i = 0; i < count && !o->destroyed() && i < o->components().size(); ++i) {
            Component& c = *o->components()[i];
            if (Listens(c)) hook(c);
        }
    }
}

void ContactDispatcher::Collision(const ContactReport& report, const ContactEvent& event,
                                  Phase phase) {
    for (int side = 0; side < 2; ++side) {
        const ContactSide& me = side == 0 ? event.a : event.b;
        const ContactSide& them = side == 0 ? event.b : event.a;
        Collider2D* self = system_.ColliderOf(me.shape);
        if (!self) continue;
        Collider2D* other = system_.ColliderOf(them.shape);
        if (phase != Phase::Exit &&
            (!other || !self->isActiveAndEnabled() || !other->isActiveAndEnabled()))
            continue;
        // The record is made for the first listener only: most bodies have none.
        bool made = false;
        auto make = [&] {
            made = true;
            Assign(record_.collider, other);
            Assign(record_.otherCollider, self);
            Assign(record_.rigidbody, system_.RigidbodyOf(them.body));
            Assign(record_.otherRigidbody, system_.RigidbodyOf(me.body));
            Assign(record_.gameObject, other ? other->gameObject() : nullptr);
            std::span<const ContactPoint> points = report.PointsOf(event);
            // Resized rather than cleared: the references in place are mostly the same.
            record_.contacts.resize(points.size());
            BodyMotion selfMotion = MotionAtStep(me.body);
            BodyMotion otherMotion = MotionAtStep(them.body);
            for (size_t i = 0; i < points.size(); ++i) {
                FillContactPoint(record_.contacts[i], system_,
                                 side == 0 ? points[i] : points[i].Flipped(), me.shape, me.body,
                                 them, selfMotion, otherMotion);
            }
            record_.relativeVelocity = record_.contacts.empty()
                                           ? otherMotion.velocity - selfMotion.velocity
                                           : record_.contacts.front().relativeVelocity;
        };
        ToListeners(*self, me, [&](Component& c) {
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

void ContactDispatcher::Trigger(const ContactEvent& event, Phase phase) {
    for (int side = 0; side < 2; ++side) {
        const ContactSide& me = side == 0 ? event.a : event.b;
        const ContactSide& them = side == 0 ? event.b : event.a;
        Collider2D* self = system_.ColliderOf(me.shape);
        Collider2D* other = system_.ColliderOf(them.shape);
        if (!self || !other) continue;
        if (phase != Phase::Exit && (!self->isActiveAndEnabled() || !other->isActiveAndEnabled()))
            continue;
        ToListeners(*self, me, [&](Component& c) {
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

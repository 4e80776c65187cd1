/*
 * Keeps a collider's shapes in the physics world in step with its settings, transform and attached
 * body. Setters store a value, mark the collider dirty and queue it if it is live; Refresh later
 * compares the present state with what the shapes were built from and changes only what differs.
 * Awake has to find the system first, since without it Refresh returns at once. Contact queries
 * read the world through the shape ids and keep the result until the world's contact version
 * changes.
 */
#include "platform/physics2d/collider2d.h"

#include "platform/core/registry.h"

#include <algorithm>
#include <string>

#include "platform/core/world.h"
#include "platform/log/log.h"
#include "platform/physics2d/contact_points.h"
#include "platform/physics2d/physics2d.h"
#include "platform/physics2d/physics_system.h"
#include "platform/physics2d/rigidbody2d.h"

namespace pomki {

POMKI_REGISTER(Collider2D);

namespace {

// What a surface is without a material of its own or of its body.
constexpr float kDefaultFriction = 0.4f;

}  // namespace

void Collider2D::Describe(ClassBuilder<Collider2D>& c) {
    FiniteProperty<&Collider2D::offset, &Collider2D::SetOffset>(c, "offset");
    c.Property("isTrigger", &Collider2D::isTrigger, &Collider2D::SetIsTrigger);
    FiniteProperty<&Collider2D::density, &Collider2D::SetDensity>(c, "density");
    FiniteProperty<&Collider2D::sharedMaterial, &Collider2D::SetSharedMaterial>(c,
                                                                                "sharedMaterial");
}

// Null until Awake has found a system, and again after Release or Forget, so each caller tests it.
PhysicsWorld* Collider2D::server() const {
    return system_ ? &system_->server() : nullptr;
}

// --- lifecycle ---------------------------------------------------------------

void Collider2D::Awake() {
    World* world = gameObject()->world();
    system_ = world ? world->GetSystem<PhysicsSystem>() : nullptr;
    if (system_) system_->Add(*this);
}

void Collider2D::OnEnable() {
    // Set before MarkDirty, which queues only a live collider. Shapes made during an earlier
    // enabled spell are switched back on below; on a first enable there are none until Refresh
    // builds them.
    live_ = true;
    MarkDirty();
    if (PhysicsWorld* w = server())
        for (ShapeId id : shapes_) w->SetEnabled(id, true);
}

void Collider2D::OnDisable() {
    live_ = false;
    if (PhysicsWorld* w = server())
        for (ShapeId id : shapes_) w->SetEnabled(id, false);
}

void Collider2D::OnDestroy() {
    Release();
}

void Collider2D::Release() {
    if (!system_) return;
    // system_ is cleared last because DropShapes reaches the world and the shape map through it;
    // cleared sooner, the shapes would stay behind in the world. A second call finds it null and
    // returns.
    DropShapes();
    system_->server().Destroy(ownBody_);
    ownBody_ = {};
    Attach(nullptr);
    system_->Remove(*this);
    system_ = nullptr;
}

void Collider2D::Forget() {
    system_ = nullptr;
    body_ = nullptr;
    ownBody_ = {};
    shapes_.clear();
    live_ = false;
}

// --- settings ----------------------------------------------------------------

void Collider2D::SetOffset(Vector2 offset) {
    offset_ = offset;
    GeometryChanged();
}

void Collider2D::SetIsTrigger(bool trigger) {
    isTrigger_ = trigger;
    MarkDirty();
}

void Collider2D::SetDensity(float density) {
    // Written so that NaN fails the test too: both -2 and NaN are stored as 0.
    density_ = density >= 0 ? density : 0;
    MarkDirty();
}

void Collider2D::SetSharedMaterial(PhysicsMaterial2DRef material) {
    material_ = std::move(material);
    MarkDirty();
}

void Collider2D::GeometryChanged() {
    // Tells Refresh that the outlines must be built again; a change of density or material leaves
    // the version alone and only updates the existing shapes.
    ++geometryVersion_;
    MarkDirty();
}

void Collider2D::MarkDirty() {
    dirty_ = true;
    if (system_ && live_) system_->Pending(*this);
}

Rigidbody2D* Collider2D::attachedRigidbody() const {
    // Searched afresh, so it can already name a new body while body_ keeps the old one until the
    // next Refresh.
    return FindBody();
}

Rigidbody2D* Collider2D::FindBody() const {
    // The nearest body up the hierarchy that is in the world (one being
    // destroyed is passed over).
    for (GameObject* o = gameObject(); o; o = o->parent()) {
        for (const auto& c : o->components()) {
            auto* rb = c->retired() ? nullptr : dynamic_cast<Rigidbody2D*>(c.get());
            if (rb && !rb->body_.IsNull()) return rb;
        }
    }
    return nullptr;
}

// --- queries -----------------------------------------------------------------

int Collider2D::GetContacts(std::span<ContactPoint2D> contacts) const {
    PhysicsWorld* w = server();
    if (!w) return 0;
    // The kept list serves again while world and version match and it is either complete or long
    // enough: a partial list of 4 answers a span of 3, but a span of 8 has the contacts worked out
    // anew.
    if (keptWorld_ != w || keptVersion_ != w->ContactQueryVersion() ||
        (!keptWhole_ && kept_.size() < contacts.size()))
        WorkOutContacts(*w, contacts.size());
    size_t n = std::min(contacts.size(), kept_.size());
    for (size_t i = 0; i < n; ++i) CopyContactPoint(contacts[i], kept_[i]);
    return static_cast<int>(n);
}

void Collider2D::WorkOutContacts(const PhysicsWorld& w, size_t limit) const {
    keptWorld_ = &w;
    keptVersion_ = w.ContactQueryVersion();
    keptWhole_ = true;
    size_t n = 0;
    for (ShapeId id : shapes_) {
        BodyId self = w.Body(id);
        // Read in place: nothing below asks the world for contacts.
        std::span<const ShapeContact> found = w.ContactsOf(self);
        BodyMotion selfMotion = MotionNow(w, self);
        // The points come grouped by the other shape: who it is is looked up once a group.
        ContactParties parties{nullptr, system_->ColliderOf(id), nullptr,
                               system_->RigidbodyOf(self)};
        BodyMotion otherMotion;
        const ShapeContact* last = nullptr;
        for (const ShapeContact& c : found) {
            if (c.shape != id) continue;
            // Tested only after a further contact of this shape has turned up, so with a limit of
            // 2 exactly two contacts still count as whole, and a third marks the list as partial.
            if (n >= limit) {
                keptWhole_ = false;
                break;
            }
            if (!last || c.other.shape != last->other.shape) {
                parties.collider = system_->ColliderOf(c.other.shape);
                parties.rigidbody = system_->RigidbodyOf(c.other.body);
                // A collider without a rigid body is fixed: its body never moves.
                otherMotion = parties.rigidbody ? MotionNow(w, c.other.body) : BodyMotion{};
            }
            last = &c;
            if (n == kept_.size()) kept_.emplace_back();
            FillContactPoint(kept_[n++], c.point, parties, selfMotion, otherMotion);
        }
        if (!keptWhole_) break;
    }
    // Cuts off entries left over from a longer earlier list, as the loop overwrites in place: 5
    // before and 3 now leaves 3.
    kept_.resize(n);
}

int Collider2D::OverlapCollider(const ContactFilter2D& filter,
                                std::span<Ref<Collider2D>> results) const {
    return Physics2D::OverlapCollider(*this, filter, results);
}

ColliderDistance2D Collider2D::Distance(const Collider2D& other) const {
    return Physics2D::Distance(*this, other);
}

// --- keeping the shapes in step ----------------------------------------------

void Collider2D::Attach(Rigidbody2D* body) {
    if (body == body_) return;
    if (body_) std::erase(body_->colliders_, this);
    body_ = body;
    if (body_) body_->colliders_.push_back(this);
}

void Collider2D::DropShapes() {
    if (PhysicsWorld* w = server())
        for (ShapeId id : shapes_) {
            w->Destroy(id);
            system_->MapShape(id, nullptr);
        }
    shapes_.clear();
    // No body counts as built on now, so the next Refresh that runs creates the shapes again.
    builtOn_ = {};
}

ShapeDef Collider2D::MakeDef() const {
    ShapeDef def;
    def.density = density_;
    const PhysicsMaterial2D* material = material_.get();
    if (!material && body_) material = body_->sharedMaterial().get();
    def.friction = material ? material->friction : kDefaultFriction;
    def.restitution = material ? material->bounciness : 0.0f;
    def.sensor = isTrigger_;
    def.layer = gameObject()->layer();
    return def;
}

void Collider2D::WakeOverlapping(PhysicsWorld& w, ShapeId shape) {
    // A body asleep inside a shape that appears on a fixed or kinematic body
    // would never hear of it (the world only looks at pairs with an awake
    // moving body): a beam switched on or a blast set off over a character
    // standing still must still touch it.
    if (w.GetType(w.Body(shape)) == BodyType::Dynamic) return;
    for (ShapeId other : w.OverlapShape(shape)) w.SetAwake(w.Body(other), true);
}

void Collider2D::Refresh() {
    if (!live_ || !system_) return;
    Transform& t = transform();
    uint64_t version = t.version();
    int layer = gameObject()->layer();
    if (!dirty_ && version == poseVersion_ && layer == layer_) return;
    // Taken before poseVersion_ is overwritten; it lets a settings change alone leave the static
    // body where it is.
    bool moved = version != poseVersion_;
    poseVersion_ = version;
    PhysicsWorld& w = system_->server();

    // Which body: the attached rigid body's, or a static one of its own.
    Rigidbody2D* rb = FindBody();
    Attach(rb);
    BodyId target;
    Vector2 offset(0, 0);
    float angle = 0;
    if (rb) {
        if (!ownBody_.IsNull()) {
            DropShapes();
            w.Destroy(ownBody_);
            ownBody_ = {};
        }
        target = rb->body_;
        if (rb->gameObject() != gameObject()) {
            // Where this object sits on the body's object, unscaled.
            const Transform& bt = rb->transform();
            Vector3 bp = bt.position();
            float bodyDegrees = bt.rotationZ();
            Vector3 p = t.position();
            // Turned back by the body's rotation to get the body's own axes: with the body at (2,
            // 0) turned 90 degrees and this object at (2, 3), the difference (0, 3) becomes (3,
            // 0).
            Vector2 local = mathf::Rotate({p.x - bp.x, p.y - bp.y}, -bodyDegrees);
            offset = local;
            angle = (t.rotationZ() - bodyDegrees) * mathf::kDeg2Rad;
        }
    } else {
        Vector3 p = t.position();
        Vector2 at(p.x, p.y);
        float turn = t.rotationZ() * mathf::kDeg2Rad;
        if (!w.IsValid(ownBody_)) {
            BodyDef def;
            def.type = BodyType::Static;
            def.position = at;
            def.angle = turn;
            ownBody_ = w.CreateBody(def);
        } else if (moved) {
            // Only the body moves; offset and angle stay zero on this path, so movement alone does
            // not rebuild the shapes.
            w.SetTransform(ownBody_, at, turn);
        }
        target = ownBody_;
    }
    Vector3 s = t.lossyScale();
    Vector2 scale(s.x, s.y);

    ShapeDef def = MakeDef();
    // Shapes stay on the body they were created on, so a new target means new ones. DropShapes
    // clears builtOn_, and the test below still sees a difference.
    if (target != builtOn_) DropShapes();
    bool rebuild = target != builtOn_ || builtGeometry_ != geometryVersion_ ||
                   offset != builtOffset_ || angle != builtAngle_ || scale != builtScale_;
    if (rebuild) {
        scratch_.clear();
        BuildGeometry(scratch_);
        // Outline i goes to shape i, so surplus shapes leave from the back. With 3 shapes and 2
        // outlines the last is destroyed and the first two keep their ids with new geometry.
        while (shapes_.size() > scratch_.size()) {
            w.Destroy(shapes_.back());
            system_->MapShape(shapes_.back(), nullptr);
            shapes_.pop_back();
        }
        for (size_t i = 0; i < scratch_.size(); ++i) {
            // Scaled in the object's own frame first, then placed; the other order would scale the
            // place on the body as well.
            ShapeGeometry geometry = Placed(Scaled(scratch_[i], scale), offset, angle);
            if (i < shapes_.size()) {
                w.SetGeometry(shapes_[i], geometry);
            } else {
                ShapeId id = w.CreateShape(target, geometry, def);
                system_->MapShape(id, this);
                shapes_.push_back(id);
                WakeOverlapping(w, id);
            }
        }
        builtOn_ = target;
        builtGeometry_ = geometryVersion_;
        builtOffset_ = offset;
        builtAngle_ = angle;
        builtScale_ = scale;
    }
    // Settings of shapes that were already there.
    for (ShapeId id : shapes_) {
        // Each setter is called only where the value differs, so a sync caused by movement alone
        // normally calls none of them.
        const ShapeDef* now = w.Def(id);
        if (!now) continue;
        if (now->sensor != def.sensor) w.SetSensor(id, def.sensor);
        if (now->layer != def.layer) w.SetLayer(id, def.layer);
        if (now->friction != def.friction) w.SetFriction(id, def.friction);
        if (now->restitution != def.restitution) w.SetRestitution(id, def.restitution);
        if (now->density != def.density) w.SetDensity(id, def.density);
    }
    layer_ = layer;
    dirty_ = false;
}

}  // namespace pomki

/*
 * Resolves the objects, components and fields a clip names once, in the constructor, so that
 * Sample and Fire work from stored handles and never search by path. Sample evaluates the bound
 * curves at a time and writes those results that differ from what the target holds; Fire runs one
 * event by its index. Handles are fetched anew on each use, because a target may have been
 * destroyed since binding.
 */
#include "platform/animation/clip_binding.h"

#include "platform/core/registry.h"

#include "platform/core/component.h"
#include "platform/core/operation_call.h"
#include "platform/log/log.h"

namespace pomki {

namespace {

// An empty path or "." stands for the animated object itself; other paths are searched from its
// transform. Returns null when nothing is found, and the callers do the logging.
GameObject* Resolve(GameObject& root, const std::string& path) {
    if (path.empty() || path == ".") return &root;
    Transform* t = root.transform().Find(path);
    return t ? t->gameObject() : nullptr;
}

void Missing(const AnimationClip& clip, const GameObject& root, const std::string& what) {
    Log::Warning("animation \"" + clip.name + "\" on \"" + root.path() + "\": " + what);
}

// v with one axis replaced; false when it already holds that value.
bool WithAxis(Vector3& v, int axis, float value) {
    // Axis 0 is x, 1 is y and any other value is z.
    float& slot = axis == 0 ? v.x : (axis == 1 ? v.y : v.z);
    if (slot == value) return false;
    slot = value;
    return true;
}

}  // namespace

// Curves that cannot be bound are dropped, so curves_ can be shorter than the clip's list. Events
// keep their places even when unbound.
ClipBinding::ClipBinding(AnimationClipPtr clip, GameObject& root) : clip_(std::move(clip)) {
    for (const ClipCurve& curve : clip_->curves) {
        GameObject* object = Resolve(root, curve.path);
        if (!object) {
            Missing(*clip_, root, "no object \"" + curve.path + "\"");
            continue;
        }
        // The pointer refers into the clip's own curve list, which stays alive because clip_
        // shares ownership of the clip.
        Curve bound{&curve, object, nullptr, {}};
        // A curve without a type needs only the object, so its component handle stays empty.
        if (!curve.type.empty()) {
            Component* c = FindComponentByTypeName(*object, curve.type);
            if (!c) {
                Missing(*clip_, root, "no " + curve.type + " on \"" + object->path() + "\"");
                continue;
            }
            bound.component = c;
            if (curve.channel == ClipChannel::Field) {
                // The component's own class may redeclare the field of the authored type.
                const FieldInfo* field = c->classInfo().FindField(curve.field);
                // The accessor reaches one float of the field, chosen by the curve's part; without
                // one there is nothing to write and the curve is left out.
                if (field && field->floatPart) bound.field = field->floatPart(curve.part);
                if (!bound.field) continue;
            }
        }
        curves_.push_back(std::move(bound));
    }
    for (const ClipEvent& e : clip_->events) {
        Event bound;
        GameObject* object = Resolve(root, e.path);
        if (!object) {
            Missing(*clip_, root, "no object \"" + e.path + "\" for event " + e.method);
        } else if (e.type == "GameObject") {
            bound.object = object;
        } else if (Component* c = FindComponentByTypeName(*object, e.type)) {
            bound.object = object;
            bound.component = c;
        } else {
            Missing(*clip_, root,
                    "no " + e.type + " on \"" + object->path() + "\" for event " + e.method);
        }
        // Pushed even when the target was not found, so that index i here still matches event i of
        // the clip. The empty handles make Fire do nothing for it.
        events_.push_back(std::move(bound));
    }
}

void ClipBinding::Sample(float seconds) const {
    for (const Curve& b : curves_) {
        GameObject* object = b.object.get();
        if (!object) continue;
        const ClipCurve& curve = *b.curve;
        float value = curve.curve.Evaluate(seconds);
        Transform& t = object->transform();
        switch (curve.channel) {
            case ClipChannel::Position: {
                Vector3 p = t.localPosition();
                // The whole vector is read back first, so separate x, y and z curves on one object
                // build on each other's writes.
                if (WithAxis(p, curve.axis, value)) t.SetLocalPosition(p);
                break;
            }
            case ClipChannel::Rotation: {
                Vector3 e = t.localEulerAngles();
                if (WithAxis(e, curve.axis, value)) t.SetLocalEulerAngles(e);
                break;
            }
            case ClipChannel::Scale: {
                Vector3 s = t.localScale();
                if (WithAxis(s, curve.axis, value)) t.SetLocalScale(s);
                break;
            }
            case ClipChannel::Active:
                // A float curve drives a switch here: above 0.5 is on, while 0.5 itself and
                // anything lower is off.
                if (object->activeSelf() != (value > 0.5f)) object->SetActive(value > 0.5f);
                break;
            case ClipChannel::Enabled:
                if (Component* c = b.component.get(); c && c->enabled() != (value > 0.5f)) {
                    c->SetEnabled(value > 0.5f);
                }
                break;
            case ClipChannel::Field:
                // An exact comparison is enough, as it only decides whether the setter needs to
                // run.
                if (Component* c = b.component.get(); c && b.field.get(*c) != value) {
                    b.field.set(*c, value);
                }
                break;
        }
    }
}

void ClipBinding::Fire(size_t index) const {
    if (index >= events_.size()) return;
    const ClipEvent& e = clip_->events[index];
    const Event& b = events_[index];
    if (e.type == "GameObject") {
        // The event's argument must hold a bool here; std::get throws for any other type.
        if (GameObject* o = b.object.get()) o->SetActive(std::get<bool>(e.argument));
        return;
    }
    Component* c = b.component.get();
    if (!c || !e.info) return;
    // The clip may go while the operation runs (it may load another controller).
    AnimationClipPtr keep = clip_;
    // The call gets a local copy of the argument, and no member is touched after it returns.
    Argument arg = e.argument;
    e.info->call(*c, arg);
}

}  // namespace pomki

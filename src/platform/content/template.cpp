#include "platform/content/template.h"

#include "platform/core/registry.h"

#include "platform/content/content.h"
#include "platform/content/object_builder.h"
#include "platform/core/world.h"
#include "platform/log/log.h"

namespace pomki {

Vector3 Template::localScale() const {
    // A copy refuses a scale that does not read; here it is simply the unit scale.
    try {
        const YAML::Node n = root_["scale"];
        if (!n) return {1, 1, 1};
        if (n.IsScalar()) {
            const float s = n.as<float>();
            return {s, s, s};
        }
        if (!n.IsSequence() || n.size() < 2) return {1, 1, 1};
        return {n[0].as<float>(), n[1].as<float>(), n.size() > 2 ? n[2].as<float>() : 1.0f};
    } catch (const YAML::Exception&) {
        return {1, 1, 1};
    }
}

void FieldCodec<TemplateRef>::Read(const YAML::Node& n, TemplateRef& v, LoadContext& c) {
    v = TemplateRef();
    if (n.IsNull()) return;
    std::string name = codec::Scalar<std::string>(n, c, "a template name");
    if (name.empty()) return;
    if (!c.content() || !Content::ValidName(name) ||
        c.content()->ResourceFile("templates/" + name, ".yaml").empty()) {
        c.Fail(n, "no template \"" + name + "\"");
    }
    v = TemplateRef(c.content()->LoadTemplate(name));
}

namespace {

// A not-yet-live copy of the template, its root named "<template>(Clone)";
// false (logged) when it cannot be built.
bool BuildCopy(World& world, const Template& original, StagedObjects& staged) {
    try {
        ObjectBuilder builder(*world.content(), staged);
        builder.BuildTemplate(original, nullptr);
        builder.Finish();
    } catch (const LoadError& e) {
        Log::Error(std::string("template \"") + original.name() + "\" not copied: " + e.what());
        return false;
    }
    staged.roots.front()->SetName(original.name() + "(Clone)");
    return true;
}

}  // namespace

GameObject* GameObject::Instantiate(const Template& original, Vector3 position, float rotationZ,
                                    GameObject* parent) {
    World& world = World::Get();
    StagedObjects staged;
    if (!BuildCopy(world, original, staged)) return nullptr;
    // The position and rotation asked for are world values.
    Transform& t = staged.roots.front()->transform();
    Vector3 euler = t.localEulerAngles();
    if (parent) {
        t.SetLocalPosition(parent->transform().InverseTransformPoint(position));
        euler.z = rotationZ - parent->transform().eulerAngles().z;
    } else {
        t.SetLocalPosition(position);
        euler.z = rotationZ;
    }
    t.SetLocalEulerAngles(euler);
    return world.AdoptStaged(std::move(staged), parent);
}

GameObject* GameObject::Instantiate(const Template& original, GameObject* parent) {
    // Keeps the template's own placement, relative to the parent.
    World& world = World::Get();
    StagedObjects staged;
    if (!BuildCopy(world, original, staged)) return nullptr;
    return world.AdoptStaged(std::move(staged), parent);
}

}  // namespace pomki

/*
 * Turns parsed YAML into game objects inside a staging area. Scenes and templates both go through
 * the recursive Build, which makes or places an object, then applies its values, components,
 * children and overrides in that order. Each file gets its own LoadContext, while the steps those
 * contexts defer land in one shared list. Finish has to be called after building, because
 * references by path are resolved only when that list runs. A bad entry ends the build through
 * ctx.Fail, which does not return.
 */
#include "platform/content/object_builder.h"

#include <optional>
#include <string_view>

#include "platform/content/content.h"
#include "platform/content/template.h"
#include "platform/core/component.h"
#include "platform/core/content_limits.h"
#include "platform/core/operation_call.h"
#include "platform/core/registry.h"

namespace pomki {

// The values of an object's entry, found in one pass over its keys: a lookup by key walks the
// keys each time and copies every one it passes, and stage select holds hundreds of objects.
// The first of a repeated key counts, as with a lookup.
struct ObjectBuilder::Entry {
    // An empty slot means the key is absent, and the object then keeps the value it already has. A
    // key written with a null value still fills its slot and goes to the reader.
    std::optional<YAML::Node> name, tag, layer, active, position, rotation, scale;
    std::optional<YAML::Node> components, children, placed, set;

    // The slot of an object key, or null for a key objects do not have.
    std::optional<YAML::Node>* Slot(std::string_view key) {
        if (key == "name") return &name;
        if (key == "tag") return &tag;
        if (key == "layer") return &layer;
        if (key == "active") return &active;
        if (key == "position") return &position;
        if (key == "rotation") return &rotation;
        if (key == "scale") return &scale;
        if (key == "components") return &components;
        if (key == "children") return &children;
        if (key == "template") return &placed;
        if (key == "set") return &set;
        return nullptr;
    }
    // The test also protects the document: assigning to a filled slot would call YAML::Node's own
    // operator=, which redirects the node inside the tree instead of just replacing this handle.
    void Note(std::optional<YAML::Node>& slot, const YAML::Node& value) {
        if (!slot) slot = value;
    }
};

namespace {

constexpr int kMaxDepth = 64;  // guards against templates that place themselves

// The reference points into the YAML tree, so it is valid only as long as the tree is.
const std::string& KeyOf(const YAML::Node& key, LoadContext& ctx) {
    if (!key.IsScalar()) ctx.Fail(key, "expected a key");
    return key.Scalar();
}

}  // namespace

// One Finish covers the file and the templates placed in it, since each context made here writes
// to the builder's list rather than to its own.
LoadContext& ObjectBuilder::NewContext(const std::string& file) {
    LoadContext& ctx = contexts_.emplace_back(file, &content_);
    ctx.ShareDeferred(&deferred_);
    return ctx;
}

void ObjectBuilder::BuildScene(const YAML::Node& objects, const std::string& file) {
    LoadContext& ctx = NewContext(file);
    // The context holds a pointer to the roots, not a copy, so steps run by Finish also see the
    // roots added further down.
    ctx.SetSceneRoots(&out_.roots);
    // An absent list gives an empty scene. A list key with a null value counts as defined and
    // fails the next check.
    if (!objects) return;
    if (!objects.IsSequence()) ctx.Fail(objects, "expected a list of objects");
    for (const YAML::Node& node : objects) Build(node, nullptr, ctx, 0);
}

GameObject* ObjectBuilder::BuildTemplate(const Template& t, GameObject* parent) {
    return Place(t, parent, 0);
}

void ObjectBuilder::Finish() {
    // Steps may defer further steps; they run in order until none is left.
    for (size_t i = 0; i < deferred_.size(); ++i) {
        // The step is moved out before it runs: it may defer another one, and the growing vector
        // would then relocate the function being executed. The loop uses an index for the same
        // reason.
        LoadContext::Deferred step = std::move(deferred_[i]);
        step();
    }
    deferred_.clear();
}

GameObject* ObjectBuilder::Place(const Template& t, GameObject* parent, int depth) {
    LoadContext& ctx = NewContext(t.file());
    GameObject* root = Build(t.root(), parent, ctx, depth + 1);
    // The root is known only once its whole subtree is built. Until then the context's template
    // root is null, so paths inside the template have to wait for a deferred step.
    ctx.SetTemplateRoot(root);
    return root;
}

GameObject* ObjectBuilder::Build(const YAML::Node& node, GameObject* parent, LoadContext& ctx,
                                 int depth) {
    // Children and placements both add one level. Depth 64 still builds and 65 fails, so a
    // template whose root places itself goes from 1 up to 65 and stops there.
    if (depth > kMaxDepth) ctx.Fail(node, "objects nest too deep (a template placing itself?)");
    if (!node.IsMap()) ctx.Fail(node, "expected an object (a map with name, components, ...)");
    Entry entry;
    for (const auto& kv : node) {
        const std::string& key = KeyOf(kv.first, ctx);
        std::optional<YAML::Node>* slot = entry.Slot(key);
        if (!slot) ctx.Fail(kv.first, "unknown object key \"" + key + "\"");
        entry.Note(*slot, kv.second);
    }

    GameObject* o = nullptr;
    if (entry.placed) {
        const YAML::Node& t = *entry.placed;
        std::string name = codec::Scalar<std::string>(t, ctx, "a template name");
        std::shared_ptr<const Template> tmpl;
        // The name is validated before it becomes part of a file path. A missing file is caught
        // here too, so the error points at the line that places the template.
        if (!Content::ValidName(name) ||
            content_.ResourceFile("templates/" + name, ".yaml").empty()) {
            ctx.Fail(t, "no template \"" + name + "\"");
        }
        tmpl = content_.LoadTemplate(name);
        o = Place(*tmpl, parent, depth);
    } else {
        if (entry.set) ctx.Fail(*entry.set, "\"set\" applies to a placed template only");
        // This name stays when the entry has no "name" key.
        o = out_.Create("GameObject", parent);
    }
    // The values come after the placement, so those of the placing entry replace those the
    // template gave its root.
    ApplyObjectValues(entry, *o, ctx);
    if (entry.components) AddComponents(*entry.components, *o, ctx);
    if (entry.children) {
        const YAML::Node& children = *entry.children;
        if (!children.IsSequence()) ctx.Fail(children, "expected a list of objects");
        for (const YAML::Node& child : children) Build(child, o, ctx, depth + 1);
    }
    // Overrides go last, so they win over the values above, and their paths are looked up after
    // this entry's own children were added.
    if (entry.set) ApplyOverrides(*entry.set, *o, ctx);
    return o;
}

// Serves whole entries and the "PATH" form of "set" alike; only keys that were written change the
// object.
void ObjectBuilder::ApplyObjectValues(const Entry& entry, GameObject& o, LoadContext& ctx) {
    if (entry.name) o.SetName(codec::Scalar<std::string>(*entry.name, ctx, "a name"));
    if (entry.tag) o.SetTag(codec::Scalar<std::string>(*entry.tag, ctx, "a tag"));
    if (entry.layer) {
        const YAML::Node& n = *entry.layer;
        int layer = -1;
        if (n.IsScalar()) {
            // A name wins over a number, so a layer that is named "3" is found by name first.
            // Otherwise the text is read as a number: "40" is refused by the range check, and text
            // that is no number leaves -1, which ends in the same message. A list or map keeps the
            // initial -1 as well.
            layer = content_.LayerByName(n.Scalar());
            if (layer < 0) {
                try {
                    layer = n.as<int>();
                } catch (const YAML::Exception&) {
                    layer = -1;
                }
            }
        }
        if (layer < 0 || layer > 31) ctx.Fail(n, "expected a layer number 0 to 31 or a layer name");
        o.SetLayer(layer);
    }
    if (entry.active) o.SetActive(codec::Scalar<bool>(*entry.active, ctx, "true or false"));
    Transform& t = o.transform();
    if (entry.position) {
        Vector3 p;
        FieldCodec<Vector3>::Read(*entry.position, p, ctx);
        t.SetLocalPosition(p);
    }
    if (entry.rotation) {
        const YAML::Node& n = *entry.rotation;
        if (n.IsScalar()) {
            // A single number turns the object about z: 90 becomes (0, 0, 90).
            t.SetLocalEulerAngles({0, 0, codec::Scalar<float>(n, ctx, "degrees")});
        } else {
            Vector3 e;
            FieldCodec<Vector3>::Read(n, e, ctx);
            t.SetLocalEulerAngles(e);
        }
    }
    if (entry.scale) {
        const YAML::Node& n = *entry.scale;
        codec::RefuseOutside(n, ctx, "scale", -kMaxWorldSize, kMaxWorldSize);
        if (n.IsScalar()) {
            float s = codec::Scalar<float>(n, ctx, "a scale");
            t.SetLocalScale({s, s, s});
        } else {
            auto f = codec::Floats(n, ctx, 2, 3, "a scale: s, [x, y] or [x, y, z]");
            // A pair leaves z at 1, while a single number scales z too: [2, 3] gives (2, 3, 1) and
            // 2 gives (2, 2, 2).
            t.SetLocalScale({f[0], f[1], f.size() > 2 ? f[2] : 1.0f});
        }
    }
}

void ObjectBuilder::AddComponents(const YAML::Node& list, GameObject& o, LoadContext& ctx) {
    if (!list.IsSequence()) ctx.Fail(list, "expected a list of components");
    for (const YAML::Node& item : list) {
        // The type has to be known before a field can be looked up, so it is searched for first
        // and may stand anywhere in the map. An item that is not a map leaves this empty and fails
        // below.
        std::optional<YAML::Node> typeNode;
        if (item.IsMap()) {
            for (const auto& kv : item) {
                if (kv.first.IsScalar() && kv.first.Scalar() == "type") {
                    typeNode = kv.second;
                    break;
                }
            }
        }
        if (!typeNode) ctx.Fail(item, "expected a component {type: NAME, ...}");
        std::string type = codec::Scalar<std::string>(*typeNode, ctx, "a component type");
        const ClassInfo* info = Registry::Find(type);
        if (!info) ctx.Fail(*typeNode, "unknown component type \"" + type + "\"");
        if (!info->creatable())
            ctx.Fail(*typeNode, "component type \"" + type + "\" cannot be placed");
        Component* c = o.AddComponent(info->Create());
        SetFields(item, *c, ctx);
    }
}

// Fills a component just added by AddComponents or one found by ApplyOverrides. "type" and
// "enabled" are handled before the registry lookup, so a registered field with either name could
// not be set from YAML. In an override, "type" is skipped without being compared.
void ObjectBuilder::SetFields(const YAML::Node& fields, Component& c, LoadContext& ctx) {
    if (!fields.IsMap()) ctx.Fail(fields, "expected a map of fields");
    const ClassInfo& info = c.classInfo();
    for (const auto& kv : fields) {
        const std::string& key = KeyOf(kv.first, ctx);
        if (key == "type") continue;
        if (key == "enabled") {
            c.SetEnabled(codec::Scalar<bool>(kv.second, ctx, "true or false"));
            continue;
        }
        const FieldInfo* field = info.FindField(key);
        if (!field) ctx.Fail(kv.first, info.name() + " has no field \"" + key + "\"");
        try {
            field->read(c, kv.second, ctx);
        } catch (const YAML::Exception& e) {
            // A YAML exception knows no file name, so it is reported again through the context
            // with the field's name in front. A negative line means it has no position, and the
            // value's own is used. A LoadError is not a YAML::Exception and passes through
            // unchanged.
            ctx.Fail(e.mark.line >= 0 ? e.mark : kv.second.Mark(), key + ": " + e.msg);
        }
    }
}

void ObjectBuilder::ApplyOverrides(const YAML::Node& set, GameObject& root, LoadContext& ctx) {
    if (!set.IsMap()) ctx.Fail(set, "expected a map of \"PATH:Type\" to fields");
    for (const auto& kv : set) {
        const std::string& key = KeyOf(kv.first, ctx);
        // The last colon separates path and type: "Body/Gun:Weapon" is the Weapon on Body/Gun, and
        // ":Weapon" or ".:Weapon" is the one on the root. Without a colon the whole key is a path
        // and its map holds object values.
        size_t colon = key.rfind(':');
        std::string path = colon == std::string::npos ? key : key.substr(0, colon);
        GameObject* target = &root;
        if (!path.empty() && path != ".") {
            Transform* t = root.transform().Find(path);
            if (!t) ctx.Fail(kv.first, "the template has no object at \"" + path + "\"");
            target = t->gameObject();
        }
        if (colon == std::string::npos) {
            if (!kv.second.IsMap()) ctx.Fail(kv.second, "expected a map of object values");
            Entry values;
            for (const auto& inner : kv.second) {
                const std::string& k = KeyOf(inner.first, ctx);
                std::optional<YAML::Node>* slot = values.Slot(k);
                // Only plain values may be changed this way; keys that add structure are refused
                // along with unknown ones.
                if (!slot || slot == &values.components || slot == &values.children ||
                    slot == &values.placed || slot == &values.set) {
                    ctx.Fail(inner.first, "\"" + k + "\" cannot be set on a template's object");
                }
                values.Note(*slot, inner.second);
            }
            ApplyObjectValues(values, *target, ctx);
            continue;
        }
        std::string type = key.substr(colon + 1);
        Component* found = FindComponentByTypeName(*target, type);
        if (!found) ctx.Fail(kv.first, "object \"" + target->name() + "\" has no " + type);
        SetFields(kv.second, *found, ctx);
    }
}

}  // namespace pomki

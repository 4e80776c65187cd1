/*
 * Copies the state of the world into one JSON tree: scene, clock, window, objects and stored
 * values. DumpState builds the outer object and hands each game object to DumpObject and each
 * store entry to DumpValue. Component fields are written through the registry's field
 * descriptions, so this code knows no component type by name.
 */
#include "platform/content/state_dump.h"

#include "platform/core/component.h"
#include "platform/core/registry.h"
#include "platform/core/world.h"
#include "platform/store/kv_store.h"

namespace pomki {
namespace {

// The order is x, y, z, so a uniform scale of 2 reads [2, 2, 2].
Json Vec(Vector3 v) {
    Json a = Json::Array();
    a.Push(Json::Float(v.x));
    a.Push(Json::Float(v.y));
    a.Push(Json::Float(v.z));
    return a;
}

Json DumpObject(const GameObject& o) {
    Json j = Json::Object();
    j.Set("path", Json::String(o.path()));
    j.Set("name", Json::String(o.name()));
    j.Set("tag", Json::String(o.tag()));
    j.Set("layer", Json::Int(o.layer()));
    j.Set("active", Json::Bool(o.activeSelf()));
    j.Set("activeInHierarchy", Json::Bool(o.activeInHierarchy()));
    const Transform& t = o.transform();
    j.Set("position", Vec(t.position()));
    j.Set("rotation", Vec(t.eulerAngles()));
    j.Set("scale", Vec(t.lossyScale()));
    Json comps = Json::Array();
    for (const auto& c : o.components()) {
        // A retired component can still be in the list; it is left out so that the dump does not
        // present it as part of the object.
        if (c->retired()) continue;
        Json cj = Json::Object();
        cj.Set("type", Json::String(c->classInfo().name()));
        cj.Set("enabled", Json::Bool(c->enabled()));
        Json fields = Json::Object();
        // Each field brings its own dump function, so a newly registered field appears here
        // without a change to this code.
        for (const FieldInfo& f : c->classInfo().fields()) fields.Set(f.name, f.dump(*c));
        cj.Set("fields", std::move(fields));
        comps.Push(std::move(cj));
    }
    j.Set("components", std::move(comps));
    return j;
}

// The last branch takes whatever type is left and treats it as a list of strings. A new kind of
// stored value therefore needs its own branch before it.
Json DumpValue(const KvValue& v) {
    return std::visit(
        [](const auto& x) -> Json {
            using T = std::decay_t<decltype(x)>;
            // x is a const reference, so the comparisons need the decayed type; with the plain one
            // none would match.
            if constexpr (std::is_same_v<T, int32_t>) {
                return Json::Int(x);
            } else if constexpr (std::is_same_v<T, std::string>) {
                return Json::String(x);
            } else if constexpr (std::is_same_v<T, bool>) {
                return Json::Bool(x);
            } else if constexpr (std::is_same_v<T, std::vector<int32_t>>) {
                Json a = Json::Array();
                for (int32_t i : x) a.Push(Json::Int(i));
                return a;
            } else {
                Json a = Json::Array();
                for (const std::string& s : x) a.Push(Json::String(s));
                return a;
            }
        },
        v);
}

}  // namespace

Json DumpState(World& world) {
    Json root = Json::Object();
    root.Set("scene", Json::String(world.activeScene().name()));
    root.Set("frame", Json::Int(world.frameCount()));
    root.Set("time", Json::Double(world.time()));
    const WindowState& window = world.window();
    Json windowJson = Json::Object();
    // Until a window or a script sizes it, the window is the screen.
    windowJson.Set("width", Json::Int(window.width > 0 ? window.width : world.screenWidth()));
    // Width and height fall back separately: a window of width 800 and height 0 is reported as 800
    // by the screen's height.
    windowJson.Set("height", Json::Int(window.height > 0 ? window.height : world.screenHeight()));
    windowJson.Set("focused", Json::Bool(window.focused));
    windowJson.Set("minimised", Json::Bool(window.minimised));
    root.Set("window", std::move(windowJson));
    Json objects = Json::Array();
    world.ForEachObject([&](GameObject& o) { objects.Push(DumpObject(o)); }, true);
    root.Set("objects", std::move(objects));
    Json store = Json::Object();
    for (const KvEntry& e : world.store().Entries()) store.Set(e.key, DumpValue(e.value));
    root.Set("store", std::move(store));
    return root;
}

}  // namespace pomki

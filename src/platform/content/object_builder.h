#pragma once

#include "platform/content/yaml_fwd.h"

#include <deque>
#include <string>

#include "platform/content/load_context.h"
#include "platform/core/staged.h"

namespace pomki {

class Content;
class Template;

// Builds objects from their YAML description into a staging area. One
// builder serves one file with every template it places; its contexts live
// until the references of all of them are resolved (Finish).
//
//   name, tag, layer, active, position, rotation, scale   object values
//   components: [{type: T, enabled: bool, FIELD: VALUE...}]
//   children: [OBJECT...]
//   template: NAME          place a template; the keys above then override
//                           or add to it, and
//   set: {"PATH:Type": {FIELD: VALUE}, "PATH": {active: false, ...}}
//                           overrides values inside the placed template.
class ObjectBuilder {
  public:
    ObjectBuilder(Content& content, StagedObjects& out) : content_(content), out_(out) {}

    // A scene file's top-level objects; paths resolve from its roots.
    void BuildScene(const YAML::Node& objects, const std::string& file);
    // A copy of a template; paths resolve from its root.
    GameObject* BuildTemplate(const Template& t, GameObject* parent);
    // Resolves references; throws LoadError.
    void Finish();

  private:
    struct Entry;

    GameObject* Build(const YAML::Node& node, GameObject* parent, LoadContext& ctx, int depth);
    GameObject* Place(const Template& t, GameObject* parent, int depth);
    void ApplyObjectValues(const Entry& entry, GameObject& o, LoadContext& ctx);
    void AddComponents(const YAML::Node& list, GameObject& o, LoadContext& ctx);
    void SetFields(const YAML::Node& fields, Component& c, LoadContext& ctx);
    void ApplyOverrides(const YAML::Node& set, GameObject& root, LoadContext& ctx);
    LoadContext& NewContext(const std::string& file);

    Content& content_;
    StagedObjects& out_;
    std::deque<LoadContext> contexts_;  // stable addresses for deferred steps
    std::vector<LoadContext::Deferred> deferred_;
};

}  // namespace pomki

#pragma once

#include <yaml-cpp/yaml.h>

#include <memory>
#include <string>

#include "platform/core/math.h"
#include "platform/core/registry_fwd.h"

namespace pomki {

// An authored object (templates/NAME.yaml) that scenes place and code copies.
class Template {
  public:
    Template(std::string name, std::string file, const YAML::Node& root)
        : name_(std::move(name)), file_(std::move(file)), root_(root) {}
    // The name copies are named after (with "(Clone)").
    const std::string& name() const { return name_; }
    const std::string& file() const { return file_; }
    const YAML::Node& root() const { return root_; }
    // The local scale its root is authored with ((1, 1, 1) without a "scale"
    // key): what code that sizes copies from the template multiplies.
    Vector3 localScale() const;

  private:
    std::string name_;
    std::string file_;
    YAML::Node root_;
};

// A component field naming a template ("linePrefab: Line").
class TemplateRef {
  public:
    TemplateRef() = default;
    explicit TemplateRef(std::shared_ptr<const Template> t) : template_(std::move(t)) {}
    const Template* get() const { return template_.get(); }
    const Template& operator*() const { return *template_; }
    const Template* operator->() const { return template_.get(); }
    explicit operator bool() const { return template_ != nullptr; }

  private:
    std::shared_ptr<const Template> template_;
};

template <>
struct FieldCodec<TemplateRef> {
    static void Read(const YAML::Node& n, TemplateRef& v, LoadContext& c);
    static Json Dump(const TemplateRef& v) { return v ? Json::String(v->name()) : Json::Null(); }
};

}  // namespace pomki

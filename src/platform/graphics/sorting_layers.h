#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/content/yaml_fwd.h"

namespace pomki {

class Content;
class LoadContext;

// The project's sorting layers in drawing order (ProjectSettings/SortingLayers.yaml): a renderer
// on a later layer draws over every renderer on an earlier one, whatever their orders in layer.
class SortingLayers {
  public:
    // Just "Default", for a project without the file.
    SortingLayers();
    explicit SortingLayers(std::vector<std::string> names);

    // The named resource "ProjectSettings/SortingLayers"; without content, or when the file is
    // missing or refused (logged), the default layer alone.
    static std::shared_ptr<const SortingLayers> Of(Content* content);
    static std::shared_ptr<const SortingLayers> FromYaml(const YAML::Node& node, LoadContext& ctx);

    // Index in drawing order; an unknown name counts as "Default", as a renderer whose layer
    // was deleted from the project draws there.
    int IndexOf(std::string_view name) const;
    bool Contains(std::string_view name) const;
    const std::vector<std::string>& names() const { return names_; }

  private:
    std::vector<std::string> names_;
    int default_ = 0;
};

}  // namespace pomki

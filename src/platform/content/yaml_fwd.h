#pragma once

// The names a header needs to declare readers of authored files
// (`FromYaml(const YAML::Node&, LoadContext&)`) without pulling yaml-cpp into
// every file that includes it; the .cpp that reads includes <yaml-cpp/yaml.h>.

namespace YAML {
class Node;
}  // namespace YAML

namespace pomki {
class LoadContext;
}  // namespace pomki

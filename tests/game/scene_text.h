#pragma once

#include <yaml-cpp/yaml.h>

#include <string>

#include "platform/content/content.h"
#include "platform/content/object_builder.h"
#include "platform/core/world.h"

namespace pomki::test {

// Builds objects written as a scene file's "objects:" against the world's
// content (its templates, stage table and scenes) and wakes them in the active
// scene, as a scene load would. Returns the first root; a bad text throws.
inline GameObject* AddSceneText(World& world, const std::string& yaml) {
    StagedObjects staged;
    ObjectBuilder builder(*world.content(), staged);
    builder.BuildScene(YAML::Load(yaml)["objects"], "fixture.yaml");
    builder.Finish();
    return world.AdoptStaged(std::move(staged));
}

}  // namespace pomki::test

#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/core/object.h"

namespace pomki {

// The objects of one loaded scene. The scene owns every object in it; roots
// and children order the hierarchy for lookups and the state dump.
class Scene {
  public:
    explicit Scene(std::string name) : name_(std::move(name)) {}
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& name() const { return name_; }
    const std::vector<GameObject*>& roots() const { return roots_; }
    size_t objectCount() const { return objects_.size(); }

    // By path from the root ("Canvas/Timer"); inactive objects included.
    GameObject* FindPath(std::string_view path) const;

  private:
    friend class World;
    friend class GameObject;
    void Adopt(std::unique_ptr<GameObject> object);  // takes ownership; hierarchy untouched
    std::unique_ptr<GameObject> Release(GameObject* object);
    void AddRoot(GameObject* object);
    void RemoveRoot(GameObject* object);

    std::string name_;
    std::vector<std::unique_ptr<GameObject>> objects_;
    std::vector<GameObject*> roots_;
};

}  // namespace pomki

#include "platform/core/scene.h"

#include <algorithm>

namespace pomki {

Scene::~Scene() {
    // Children hold raw pointers to their parents: free leaves first is not
    // needed, as destructors never walk the hierarchy.
    objects_.clear();
}

GameObject* Scene::FindPath(std::string_view path) const {
    while (!path.empty() && path.front() == '/') path.remove_prefix(1);
    size_t slash = path.find('/');
    std::string_view head = path.substr(0, slash);
    for (GameObject* root : roots_) {
        if (root->destroyed() || root->name() != head) continue;
        if (slash == std::string_view::npos) return root;
        if (Transform* t = root->transform().Find(path.substr(slash + 1))) return t->gameObject();
    }
    return nullptr;
}

void Scene::Adopt(std::unique_ptr<GameObject> object) {
    object->scene_ = this;
    object->sceneIndex_ = objects_.size();
    objects_.push_back(std::move(object));
}

std::unique_ptr<GameObject> Scene::Release(GameObject* object) {
    size_t i = object->sceneIndex_;
    std::unique_ptr<GameObject> out = std::move(objects_[i]);
    // Swap-remove: ownership order does not matter, the hierarchy keeps the order.
    if (i + 1 != objects_.size()) {
        objects_[i] = std::move(objects_.back());
        objects_[i]->sceneIndex_ = i;
    }
    objects_.pop_back();
    return out;
}

void Scene::AddRoot(GameObject* object) {
    roots_.push_back(object);
}

void Scene::RemoveRoot(GameObject* object) {
    std::erase(roots_, object);
}

}  // namespace pomki

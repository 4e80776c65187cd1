#pragma once

#include <yaml-cpp/yaml.h>

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/content/load_error.h"

namespace pomki {

class Content;
class GameObject;

// What a field reader needs while a scene or template is being built: the
// file for error positions, where object paths start, and a list of steps
// deferred until every object of the file exists (references by path).
class LoadContext {
  public:
    LoadContext(std::string file, Content* content) : file_(std::move(file)), content_(content) {}

    const std::string& file() const { return file_; }
    Content* content() const { return content_; }

    [[noreturn]] void Fail(const YAML::Node& at, const std::string& reason) const;
    [[noreturn]] void Fail(const YAML::Mark& at, const std::string& reason) const;

    // Paths in a template start at its root object; in a scene file at the
    // scene's roots (the objects of that file).
    void SetTemplateRoot(GameObject* root) { templateRoot_ = root; }
    void SetSceneRoots(const std::vector<GameObject*>* roots) { sceneRoots_ = roots; }
    GameObject* ResolvePath(std::string_view path) const;

    using Deferred = std::function<void()>;
    void Defer(Deferred step) { deferred_->push_back(std::move(step)); }
    // Shares the deferred list with a nested file (a placed template).
    void ShareDeferred(std::vector<Deferred>* list) { deferred_ = list; }
    std::vector<Deferred>* deferredList() { return deferred_; }
    void RunDeferred();

  private:
    std::string file_;
    Content* content_;
    GameObject* templateRoot_ = nullptr;
    const std::vector<GameObject*>* sceneRoots_ = nullptr;
    std::vector<Deferred> ownDeferred_;
    std::vector<Deferred>* deferred_ = &ownDeferred_;
};

}  // namespace pomki

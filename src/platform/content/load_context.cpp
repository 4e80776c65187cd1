/*
 * Reports load errors with their place in the file, finds objects by path in a template or scene,
 * and runs the steps put off until loading is done.
 */
#include "platform/content/load_context.h"

#include "platform/core/component.h"

namespace pomki {

void LoadContext::Fail(const YAML::Node& at, const std::string& reason) const {
    Fail(at.Mark(), reason);
}

void LoadContext::Fail(const YAML::Mark& at, const std::string& reason) const {
    // Marks count from 0 and errors from 1; a node without a position has line -1 and is reported
    // as 0, 0.
    bool known = at.line >= 0;
    throw LoadError(file_, known ? at.line + 1 : 0, known ? at.column + 1 : 0, reason);
}

GameObject* LoadContext::ResolvePath(std::string_view path) const {
    if (templateRoot_) {
        if (path.empty() || path == ".") return templateRoot_;
        Transform* t = templateRoot_->transform().Find(path);
        return t ? t->gameObject() : nullptr;
    }
    if (!sceneRoots_) return nullptr;
    while (!path.empty() && path.front() == '/') path.remove_prefix(1);
    size_t slash = path.find('/');
    std::string_view head = path.substr(0, slash);
    for (GameObject* root : *sceneRoots_) {
        if (root->name() != head) continue;
        if (slash == std::string_view::npos) return root;
        // Roots may share a name: if this one lacks the rest of the path, the next is tried.
        if (Transform* t = root->transform().Find(path.substr(slash + 1))) return t->gameObject();
    }
    return nullptr;
}

void LoadContext::RunDeferred() {
    // Steps may defer more steps; run until none is left, in order.
    for (size_t i = 0; i < deferred_->size(); ++i) {
        // Moved out before the call, because a step that defers another can reallocate the list
        // under it.
        Deferred step = std::move((*deferred_)[i]);
        step();
    }
    deferred_->clear();
}

}  // namespace pomki

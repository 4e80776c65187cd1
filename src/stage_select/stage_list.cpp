/*
 * Supplies the buttons under "Content" and the scene name each one stands for; a screen without
 * that object gives an empty list, so a loop over it does nothing.
 */
#include "stage_select/stage_list.h"

#include <algorithm>

#include "platform/core/object.h"

namespace pomki {

std::vector<GameObject*> StageButtonsInContent() {
    GameObject* content = GameObject::Find("Content");
    if (!content) return {};
    return content->children();
}

std::string StageSceneNameOf(const GameObject& button) {
    std::string name = button.name();
    std::transform(name.begin(), name.end(), name.begin(), [](unsigned char ch) {
        // Only A to Z change, whatever the locale; all other bytes pass through.
        return static_cast<char>(ch >= 'A' && ch <= 'Z' ? ch - 'A' + 'a' : ch);
    });
    return name;
}

}  // namespace pomki

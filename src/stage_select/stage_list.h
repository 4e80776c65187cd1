#pragma once

#include <string>
#include <vector>

namespace pomki {

class GameObject;

// The stage buttons of a select screen: the direct children of the object
// named "Content" (its scroll view's content), each named after its stage's
// scene. None when the screen has no such object.
std::vector<GameObject*> StageButtonsInContent();

// A button's scene name: its object name in lower case ("Stage_7" → "stage_7").
std::string StageSceneNameOf(const GameObject& button);

}  // namespace pomki

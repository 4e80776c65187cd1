#pragma once

#include <string>

namespace pomki::test {

// A stage button as a select screen authors it, for a child of "Content"
// (scene text at the depth of Content's children): the Button, a
// StageSelect_StageBTN when `stageIndex` is given, and its children LOCK
// (shown), UNLOCK (hidden), Shot (the screenshot image, third child) and the
// hidden heart icons Heart1 to Heart3.
inline std::string StageButtonYaml(const std::string& name, bool interactable, int stageIndex = 0) {
    const std::string at = "Content/" + name;
    std::string y = "      - name: " + name + "\n        components:\n";
    y +=
        "          - {type: Button, interactable: " + std::string(interactable ? "true" : "false") +
        "}\n";
    if (stageIndex != 0) {
        y += "          - {type: StageSelect_StageBTN, stageIndex: " + std::to_string(stageIndex) +
             ", Stage_BTN: " + at + ", LOCK: " + at + "/LOCK, UNLOCK: " + at +
             "/UNLOCK, Gained_Heart1: " + at + "/Heart1, Gained_Heart2: " + at +
             "/Heart2, Gained_Heart3: " + at + "/Heart3}\n";
    }
    y += "        children:\n"
         "          - {name: LOCK}\n"
         "          - {name: UNLOCK, active: false}\n"
         "          - {name: Shot, components: [{type: UIImage, color: \"#C8B8A0\"}]}\n"
         "          - {name: Heart1, active: false}\n"
         "          - {name: Heart2, active: false}\n"
         "          - {name: Heart3, active: false}\n";
    return y;
}

// The scroll view's content holding these buttons.
inline std::string ContentYaml(const std::string& buttons) {
    return "  - name: Content\n    children:\n" + buttons;
}

}  // namespace pomki::test

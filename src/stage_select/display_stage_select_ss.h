#pragma once

#include <string>

#include "platform/core/component.h"
#include "platform/core/registry_fwd.h"
#include "platform/graphics/texture2d.h"

namespace pomki {

// Shows the screenshot of each cleared stage on its stage button: the PNG
// that a clear leaves in the data folder, named after the stage's scene, goes
// on the image of the button's third child. A stage without one keeps its
// authored picture.
class DisplayStageSelectSS : public Component {
    POMKI_COMPONENT(DisplayStageSelectSS, Component)
  public:
    void Start() override;
    // Loads the screenshots of every stage button under "Content".
    void DisplayImages();
    // The data folder, "/", the scene name and ".png".
    std::string _GetImagePath(  // NOLINT(bugprone-reserved-identifier): the game's name
        const std::string& sceneName) const;
    // The picture of the file at `path` (the whole image, centred on the
    // widget), or none without such a file. A file that does not decode gives
    // an empty picture, on which the widget shows its own shape.
    TextureRef _LoadSprite(  // NOLINT(bugprone-reserved-identifier): the game's name
        const std::string& path) const;
    static void Describe(ClassBuilder<DisplayStageSelectSS>& c);
};

}  // namespace pomki

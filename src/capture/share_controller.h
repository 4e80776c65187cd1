#pragma once

#include <string>

#include "platform/core/component.h"
#include "platform/core/registry_fwd.h"
#include "platform/core/tracked.h"

namespace pomki {

class DisplayMovie;
class RawImage;
class Text;

// The share button beside the video panel: hands the movie being shown (or, when none has
// started, the newest saved one) with the game's hashtag to the share service. With no panel
// in the scene, or no movie to share, it does nothing but say so in the log.
class ShareController : public Component {
    POMKI_COMPONENT(ShareController, Component)
  public:
    static constexpr const char* ExtensionImage = ".png";  // kept as the game defines it: unused
    static constexpr const char* kShareText = "#ポムキをたすけて";

    Ref<Text> Result;      // authored; nothing reads it
    Ref<RawImage> Image;   // authored; nothing reads it
    std::string filePath;  // nothing reads it
    Ref<DisplayMovie> displayMovie;
    Ref<GameObject> movieObject;

    void Share();

    static void Describe(ClassBuilder<ShareController>& c);
};

}  // namespace pomki

#include "stage_select/display_stage_select_ss.h"

#include "platform/core/registry.h"

#include <filesystem>
#include <system_error>

#include "capture/stage_thumbnail.h"
#include "platform/content/content.h"
#include "platform/core/time.h"
#include "platform/ui/ui_image.h"
#include "stage_select/stage_list.h"

namespace pomki {

POMKI_REGISTER(DisplayStageSelectSS);

void DisplayStageSelectSS::Describe(ClassBuilder<DisplayStageSelectSS>& c) {
    c.Method("DisplayImages", &DisplayStageSelectSS::DisplayImages);
}

void DisplayStageSelectSS::Start() {
    DisplayImages();
}

void DisplayStageSelectSS::DisplayImages() {
    for (GameObject* button : StageButtonsInContent()) {
        const std::string sceneName = StageSceneNameOf(*button);
        // File names are built from plain names only: nothing outside the data folder.
        if (!Content::ValidName(sceneName) || sceneName.find('/') != std::string::npos) continue;
        if (button->children().size() < 3) continue;
        UIImage* image = button->children()[2]->GetComponent<UIImage>();
        if (!image) continue;
        if (TextureRef picture = _LoadSprite(_GetImagePath(sceneName)))
            image->SetSprite(std::move(picture));
    }
}

std::string DisplayStageSelectSS::_GetImagePath(  // NOLINT(bugprone-reserved-identifier)
    const std::string& sceneName) const {
    return std::string(Application::persistentDataPath()) + "/" + sceneName + ".png";
}

TextureRef DisplayStageSelectSS::_LoadSprite(  // NOLINT(bugprone-reserved-identifier)
    const std::string& path) const {
    std::error_code error;
    if (path.empty() || !std::filesystem::exists(path, error)) return nullptr;
    const std::string name = std::filesystem::path(path).filename().string();
    // The small copy kept beside the picture: fifty of them decode within a scene load. The
    // texture takes the image's size; one that does not decode keeps its empty start.
    std::optional<Image> image = StageThumbnail::Load(path);
    return std::make_shared<Texture2D>(image ? std::move(*image) : Image(), name);
}

}  // namespace pomki

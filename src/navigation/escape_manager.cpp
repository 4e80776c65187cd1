/*
 * Polls the back key and picks one action from the active scene's name. The fallback goes through
 * UILoadScene::LoadScene, which records the scene being left in backSceneName again, so pressing
 * back twice between two scenes outside the fixed list leads there and back.
 */
#include "navigation/escape_manager.h"

#include "platform/core/registry.h"

#include "core/scene_names.h"
#include "navigation/quit_confirmation.h"
#include "navigation/ui_load_scene.h"
#include "platform/core/world.h"
#include "platform/input/input.h"
#include "platform/log/log.h"

namespace pomki {

POMKI_REGISTER(EscapeManager);

namespace {
constexpr const char* kOptionScene = "Option";
}  // namespace

void EscapeManager::Update() {
    if (!Input::GetBackKeyDown()) return;
    const std::string& scene = SceneManager::activeSceneName();
    if (scene == SceneName::HOME) {
        AskToQuitGame();
    } else if (scene == SceneName::RESULT || scene == kOptionScene ||
               scene == SceneName::STAGE_SELECT) {
        // Loads through SceneManager directly, so backSceneName keeps its earlier value.
        SceneManager::LoadScene(SceneName::HOME);
    } else if (!backSceneName.get().empty()) {
        if (UILoadScene* nav = GetComponent<UILoadScene>()) {
            nav->LoadScene(backSceneName);
        } else {
            Log::Warning("back key on \"" + gameObject()->path() +
                         "\": no UILoadScene on the same object to go back with");
        }
    }
}

}  // namespace pomki

#pragma once

#include <string>
#include <vector>

#include "game/scene_text.h"
#include "platform/core/world.h"
#include "save/save_data_manager.h"
#include "support/world_fixture.h"

namespace pomki::test {

// A select screen built from scene text over the game's real content (its
// stage table and scene-name list) and a real store in a fresh data folder.
class StageSelectTest : public WorldTest {
  protected:
    StageSelectTest() : WorldTest(POMKI_CONTENT_DIR) {}

    // Best hearts won in a stage (stage number, from 0), as a clear saves them.
    static void Best(int stageNumber, int hearts) {
        SaveDataManager::SetGotSeedsInStage(stageNumber, hearts);
    }
    // Makes the hearts held exactly `hearts`, from stages past the table's last,
    // so no stage of the table looks cleared.
    static void Hold(int hearts) {
        for (int stage = SaveDataManager::kStageSlots - 1; hearts > 0; --stage) {
            Best(stage, hearts < 3 ? hearts : 3);
            hearts -= 3;
        }
    }
    // A fresh store: the player's first run.
    static void FreshSave() { SaveDataManager::DeleteAll(); }

    // Opens a screen made of these objects: its components act before the first frame.
    void Open(const std::string& objectsYaml) {
        world_->ResetActiveScene("StageSelect");
        AddSceneText(*world_, "objects:\n" + objectsYaml);
        Frames(1);
    }

    template <class T>
    std::vector<T*> All() const {
        return world_->FindObjectsOfType<T>();
    }
};

}  // namespace pomki::test

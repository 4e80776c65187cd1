#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/stage_settings.h"
#include "platform/core/component.h"
#include "platform/core/registry_fwd.h"

namespace pomki {

// The navigation operations that the scenes' buttons call: a scene by name
// (remembered as the back key's target), a stage by its shown number, the
// stage last opened, the next stage behind the hearts gate, the home
// screen's continue, quitting, the maker's page and the debug wipe.
//
// Rows past the end of the stage table: the stage after the last row is the
// ending, "stage_ending" (unless that is the scene already showing); any
// other row the table lacks stays on the current scene with a log line.
// The game ends with the ending: going on from it leads home, with no hearts
// gate, so the result screen of the finale never loads the finale again.
class UILoadScene : public Component {
    POMKI_COMPONENT(UILoadScene, Component)
  public:
    // Shared by every UILoadScene; read again whenever one is created.
    std::shared_ptr<const StageSettings> stageSettings;  // the table, loaded at creation

    // By value: callers pass the back target itself, which this overwrites.
    void LoadScene(std::string sceneName);
    void LoadStage(int id);  // the stage number as shown, from 1
    void LoadCurrentStage();
    void LoadNextStage();
    // The parts of "HeartCounterText"'s text between the "/" ("18/20": 18, 20).
    std::vector<std::string> LoadHeartsFromUI();
    void LoadStart();
    void QuitGame();
    void PomkiTwitter();
    void DebugClear();

    void Awake() override;
    static void Describe(ClassBuilder<UILoadScene>& c);

  private:
    int rowCount() const;
    // Loads the row's scene; a row the table lacks stays here with a log line.
    void LoadRow(int row, const char* operation);
    // As LoadRow, but the row after the last one is the ending.
    void LoadRowOrEnding(int row, const char* operation);
};

}  // namespace pomki

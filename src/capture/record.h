#pragma once

#include <string>

#include "platform/core/component.h"
#include "platform/core/registry.h"
#include "platform/core/tracked.h"
#include "platform/gif/gif_recorder.h"

namespace pomki {

// The optional GIF capture: records the screen from the start with the GifRecorder on its own
// object, saves on FinishRecord (wired by a scene), tracks the save's progress and resumes
// recording once the file is written.
class Record : public Component {
    POMKI_COMPONENT(Record, Component)
  public:
    Ref<GifRecorder> m_Recorder;
    float m_Progress = 0;  // 0 to 100
    std::string m_LastFile;
    bool m_IsSaving = false;

    void FinishRecord(const std::string& filename);
    void OnProcessingDone();
    void OnFileSaveProgress(int id, float percent);
    void OnFileSaved(int id, const std::string& filepath);

    void Start() override;
    static void Describe(ClassBuilder<Record>& c);
};

}  // namespace pomki

/*
 * Drives a GIF recorder through its callbacks. Start begins recording and hooks them up,
 * FinishRecord requests a save, and the callbacks then mark the save as running, update its
 * progress and, at the end, restart recording.
 */
#include "capture/record.h"

#include "platform/core/object.h"
#include "platform/core/registry.h"
#include "platform/log/log.h"

namespace pomki {

POMKI_REGISTER(Record);

void Record::Describe(ClassBuilder<Record>& c) {
    c.Field("m_Progress", &Record::m_Progress)
        .Field("m_LastFile", &Record::m_LastFile)
        .Field("m_IsSaving", &Record::m_IsSaving)
        .Method("FinishRecord", &Record::FinishRecord);
}

void Record::Start() {
    GifRecorder* recorder = gameObject()->GetComponent<GifRecorder>();
    // m_Recorder then stays empty, and a later FinishRecord does nothing.
    if (!recorder) {
        Log::Warning("Record: no GifRecorder on " + gameObject()->name());
        return;
    }
    m_Recorder = recorder;
    recorder->Record();
    recorder->OnPreProcessingDone = [this] { OnProcessingDone(); };
    recorder->OnFileSaveProgress = [this](int id, float percent) {
        OnFileSaveProgress(id, percent);
    };
    recorder->OnFileSaved = [this](int id, const std::string& path) { OnFileSaved(id, path); };
}

void Record::FinishRecord(const std::string& filename) {
    if (GifRecorder* recorder = m_Recorder.get()) recorder->Save(filename);
}

void Record::OnProcessingDone() {
    m_IsSaving = true;
}

void Record::OnFileSaveProgress(int /*id*/, float percent) {
    // The recorder reports a fraction: 0.25 is stored as 25.
    m_Progress = percent * 100;
}

void Record::OnFileSaved(int /*id*/, const std::string& filepath) {
    m_IsSaving = false;
    // Comes before the check for an empty path, so capture resumes after a failed save as well.
    // m_LastFile keeps the last file that was really written.
    if (GifRecorder* recorder = m_Recorder.get()) recorder->Record();
    if (filepath.empty()) return;  // the recorder logged why
    m_LastFile = filepath;
    Log::Info("save gif " + filepath);
}

}  // namespace pomki

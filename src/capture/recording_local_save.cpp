/*
 * Checks and resolves a save's target, then copies the movie at once or hands it to the recorder.
 * Both ways share SaveToInternal and report through savedPath_, which stays empty on failure. In
 * the asynchronous way isBusy_ is held from the hand-over until OnVideoProcessed, and SaveToAsync
 * watches it frame by frame.
 */
#include "capture/recording_local_save.h"

#include <filesystem>
#include <system_error>

#include "capture/recording_sdk.h"
#include "platform/files/atomic_file.h"
#include "platform/log/log.h"

namespace pomki {
namespace {

constexpr const char* kExtension = ".mp4";
constexpr const char* kNumberHole = "{0}";

bool EndsWith(const std::string& text, const std::string& end) {
    return text.size() >= end.size() &&
           text.compare(text.size() - end.size(), end.size(), end) == 0;
}

bool Exists(const std::filesystem::path& p) {
    std::error_code ec;
    // Looks at the link itself, so even a link to nothing counts as existing and its name is not
    // taken as free.
    return std::filesystem::exists(std::filesystem::symlink_status(p, ec));
}

// "{0}" replaced by 1, 2, 3 ... until no file has the name.
std::string FirstFreeName(const std::string& pattern) {
    // The pattern must contain the hole, as the caller checks; without it, replace would throw.
    // With "session 1.mp4" and "session 2.mp4" present the result is "session 3.mp4".
    size_t hole = pattern.find(kNumberHole);
    for (int n = 1;; ++n) {
        std::string candidate = pattern;
        candidate.replace(hole, std::string(kNumberHole).size(), std::to_string(n));
        if (!Exists(candidate)) return candidate;
    }
}

}  // namespace

bool RecordingLocalSave::SaveTo(const std::string& path, const RecordedAttempt& attempt) {
    if (!SaveToInternal(path, false, attempt)) return false;
    Log::Info("Video saved: " + savedPath_);
    return true;
}

bool RecordingLocalSave::SaveToInternal(const std::string& path, bool async,
                                        const RecordedAttempt& attempt) {
    // Tested before any shared state changes, so a refused call cannot disturb the save in
    // progress.
    if (isBusy_) {
        Log::Error("Another save operation is in progress");
        return false;
    }
    // Slots are reused, so an old path could equal the new target; clearing it keeps a failed save
    // from looking successful to a caller that compares the two.
    savedPath_.clear();
    if (path.empty()) {
        Log::Error("Parameter 'path' is null or empty!");
        return false;
    }
    std::string target = path;
    // "/data/movies" becomes "/data/movies/session {0}.mp4", with the number filled in further
    // down.
    if (!EndsWith(target, kExtension))
        target = (std::filesystem::path(target) / "session {0}.mp4").string();
    if (attempt.file.empty() || !Exists(attempt.file)) {
        Log::Error("Couldn't find a recorded Vidmark session!");
        return false;
    }
    if (target.find(kNumberHole) != std::string::npos) target = FirstFreeName(target);
    std::filesystem::path folder = std::filesystem::path(target).parent_path();
    if (!folder.empty() && !Exists(target)) {
        std::error_code ec;
        std::filesystem::create_directories(folder, ec);
    }
    if (async) {
        // Both must be set before the call: a recorder may invoke the callback at once, and
        // setting isBusy_ afterwards would leave it true with nobody to clear it.
        isBusy_ = true;
        m_savePath = target;
        RecordingSdk::SaveRecording(attempt, target, [](bool ok, const std::string& error) {
            if (!ok) Log::Error("the movie could not be saved: " + error);
            OnVideoProcessed(ok);
        });
        return true;
    }
    std::string error;
    if (!CopyFileAtomically(attempt.file, target, &error)) {
        Log::Error("the movie could not be saved: " + error);
        return false;
    }
    std::error_code ec;
    // Only after a successful copy, so a failed one keeps its source. An error in the removal does
    // not make the save fail.
    std::filesystem::remove(attempt.file, ec);  // copied: the cache lets it go
    savedPath_ = target;
    return true;
}

Routine RecordingLocalSave::SaveToAsync(std::string path, RecordedAttempt attempt) {
    // A refusal leaves IsBusy as it was: clearing it would let a third save run beside the
    // one that made this one wait.
    if (!SaveToInternal(path, true, attempt)) co_return;
    while (isBusy_) co_await NextFrame();
    if (!savedPath_.empty()) Log::Info("Video saved: " + savedPath_);
}

// The flag and the path change in one call, so a routine waiting on isBusy_ finds the result
// already in place. A reported success counts only if the target exists.
void RecordingLocalSave::OnVideoProcessed(bool success) {
    isBusy_ = false;
    if (success && !m_savePath.empty() && Exists(m_savePath)) savedPath_ = m_savePath;
    m_savePath.clear();
}

}  // namespace pomki

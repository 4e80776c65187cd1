/*
 * Adds a log sink in Awake, appends what it receives to the Text beside it, and removes the sink
 * in OnDestroy.
 */
#include "options/display_log.h"

#include "platform/core/registry.h"

namespace pomki {

POMKI_REGISTER(DisplayLog);

void DisplayLog::Awake() {
    Ref<DisplayLog> self = this;
    // The sink captures a Ref instead of this, so a call that finds the component gone does
    // nothing.
    sink_ = Log::AddSink([self](LogLevel level, std::string_view text) {
        if (DisplayLog* d = self.get()) d->OnLogMessage(std::string(text), {}, level);
    });
}

void DisplayLog::OnDestroy() {
    if (sink_) Log::RemoveSink(sink_);
    sink_ = 0;
}

void DisplayLog::OnLogMessage(const std::string& i_logText, const std::string&, LogLevel) {
    if (i_logText.empty()) return;
    // Looked up for each message, so a Text added after Awake is still found.
    targetText = GetComponent<Text>();
    if (targetText) targetText->text += i_logText;
}

}  // namespace pomki

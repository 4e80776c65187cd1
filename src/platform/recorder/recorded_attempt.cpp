/*
 * Every caller shares one event, constructed on the first call.
 */
#include "platform/recorder/recorded_attempt.h"

namespace pomki {

Event<const RecordedAttempt&>& RecordingStoppedEvent() {
    static Event<const RecordedAttempt&> event;
    return event;
}

}  // namespace pomki

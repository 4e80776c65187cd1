#pragma once

#include <string>

#include "platform/core/component.h"
#include "platform/core/registry_fwd.h"
#include "platform/log/log.h"
#include "platform/ui/text.h"

namespace pomki {

// An on-screen copy of the log: every message the application writes is
// appended to the text widget on its own object, as it comes, with nothing
// between messages. Empty messages add nothing. Listens from its creation
// until it is destroyed.
class DisplayLog : public Component {
    POMKI_COMPONENT(DisplayLog, Component)
  public:
    Ref<Text> targetText;

    void OnLogMessage(const std::string& i_logText, const std::string& i_stackTrace,
                      LogLevel i_type);

    void Awake() override;
    void OnDestroy() override;

  private:
    int sink_ = 0;
};

}  // namespace pomki

#pragma once

#include <string>

namespace pomki {

// The user's web browser. Only https:// addresses are opened; anything else
// is refused with a log line. With a desktop the address goes to `xdg-open`
// as its one argument (no shell); headless, or in a run without the native
// layer, the address is only logged and nothing is started.
class SystemBrowser {
  public:
    // True when the address was accepted (opened, or logged headless).
    static bool OpenURL(const std::string& url);
};

}  // namespace pomki

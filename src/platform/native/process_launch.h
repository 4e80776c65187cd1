#pragma once

#include <string>

namespace pomki {

// Starts `program` (found on PATH unless it holds a '/') with `argument` as its
// one argument, without a shell and without waiting for it: it runs on its
// own, detached from the game (no child is left to reap). False, with a log
// line, when it cannot be started.
bool LaunchDetached(const std::string& program, const std::string& argument);

}  // namespace pomki

#pragma once

#include "platform/runner/options.h"

namespace pomki {

// Runs the game as the options say and returns the process exit code:
// 0 done, 1 the platform could not start, 2 bad arguments or input file,
// 3 the start scene could not be loaded.
int RunGame(const RunnerOptions& options);
int RunGame(int argc, char** argv);

}  // namespace pomki

/*
 * Turns a failure's place and reason into the text of what() and keeps the parts for code that
 * needs them separately.
 */
#include "platform/content/load_error.h"

namespace pomki {

static std::string Format(const std::string& file, int line, int column, const std::string& why) {
    return file + ":" + std::to_string(line) + ":" + std::to_string(column) + ": " + why;
}

// The base class is built before the members, so Format reads file and reason while both are still
// whole; the moves come after.
LoadError::LoadError(std::string file, int line, int column, std::string reason)
    : std::runtime_error(Format(file, line, column, reason)),
      file_(std::move(file)),
      line_(line),
      column_(column),
      reason_(std::move(reason)) {}

}  // namespace pomki

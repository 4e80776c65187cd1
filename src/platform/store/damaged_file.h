#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace pomki {

// Moves a damaged store file out of the way so a fresh one can take its place,
// keeping the old bytes for a bug report. It goes to "<file>.damaged", or to
// "<file>.damaged-N" with the first free N from 2; its "-wal", "-shm" and
// "-journal" companions follow under the new name, so SQLite tools can open the
// set, and no old journal is ever replayed into the fresh file.
// Returns the new name, or nullopt with `error` filled.
std::optional<std::filesystem::path> MoveDamagedAside(const std::filesystem::path& file,
                                                      std::string* error);

}  // namespace pomki

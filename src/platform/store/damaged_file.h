#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace pomki {

// Moves a damaged store file out of the way so a fresh one can take its place,
// keeping the old bytes for a bug report. It goes to "<file>.damaged", or to
// "<file>.damaged-N" with the first free N from 2. A "-wal" or "-journal" that holds
// bytes follows under the new name (the log is part of the damaged save, and SQLite tools
// open the set); an empty one, and the "-shm" index SQLite rebuilds from the log whenever it
// opens a file, hold nothing and are removed: the check that found the damage may have made
// them. No old journal is ever replayed into the fresh file.
// Returns the new name, or nullopt with `error` filled.
std::optional<std::filesystem::path> MoveDamagedAside(const std::filesystem::path& file,
                                                      std::string* error);

}  // namespace pomki

/*
 * Collects named functions during static initialisation and later runs them sorted by name.
 */
#include "platform/core/runtime_load.h"

#include <algorithm>
#include <string>
#include <vector>

namespace pomki {
namespace {

struct LoadEntry {
    std::string name;
    RuntimeLoad::Function function;
};

std::vector<LoadEntry>& LoadEntries() {
    static std::vector<LoadEntry> entries;
    return entries;
}

}  // namespace

void RuntimeLoad::Add(const char* name, Function function) {
    LoadEntries().push_back({name, function});
}

void RuntimeLoad::RunAll() {
    // Sorting and running a copy means a function that calls Add cannot invalidate this loop; its
    // new entry is not run in this pass.
    std::vector<LoadEntry> entries = LoadEntries();
    std::stable_sort(entries.begin(), entries.end(),
                     [](const LoadEntry& a, const LoadEntry& b) { return a.name < b.name; });
    for (const LoadEntry& e : entries) e.function();
}

}  // namespace pomki

#include "platform/core/runtime_load.h"

#include <algorithm>
#include <string>
#include <vector>

namespace pomki {
namespace {

struct Entry {
    std::string name;
    RuntimeLoad::Function function;
};

std::vector<Entry>& Entries() {
    static std::vector<Entry> entries;
    return entries;
}

}  // namespace

void RuntimeLoad::Add(const char* name, Function function) {
    Entries().push_back({name, function});
}

void RuntimeLoad::RunAll() {
    std::vector<Entry> entries = Entries();
    std::stable_sort(entries.begin(), entries.end(),
                     [](const Entry& a, const Entry& b) { return a.name < b.name; });
    for (const Entry& e : entries) e.function();
}

}  // namespace pomki

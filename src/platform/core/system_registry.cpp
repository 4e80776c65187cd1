#include "platform/core/system_registry.h"

#include "platform/core/registry.h"

#include <algorithm>
#include <string>

#include "platform/core/world.h"

namespace pomki {
namespace {

struct Entry {
    std::string name;
    int order;
    SystemFactory factory;
};

std::vector<Entry>& Entries() {
    static std::vector<Entry> entries;
    return entries;
}

}  // namespace

void SystemRegistry::Add(const char* name, int order, SystemFactory factory) {
    Entries().push_back({name, order, std::move(factory)});
}

void SystemRegistry::CreateAll(World& world, const PlatformOptions& options) {
    std::vector<Entry> entries = Entries();
    std::stable_sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) {
        return a.order != b.order ? a.order < b.order : a.name < b.name;
    });
    for (const Entry& e : entries) {
        if (std::unique_ptr<System> s = e.factory(world, options)) world.AddSystem(std::move(s));
    }
}

}  // namespace pomki

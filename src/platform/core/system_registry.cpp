/*
 * Gathers system factories in a process-wide list and later runs them in sorted order, handing the
 * systems they make to a world.
 */
#include "platform/core/system_registry.h"

#include "platform/core/registry.h"

#include <algorithm>
#include <string>

#include "platform/core/world.h"

namespace pomki {
namespace {

struct SystemEntry {
    std::string name;
    int order;
    SystemFactory factory;
};

// Built on first use, so registering from static initialisers works whatever order the source
// files initialise in.
std::vector<SystemEntry>& SystemEntries() {
    static std::vector<SystemEntry> entries;
    return entries;
}

}  // namespace

void SystemRegistry::Add(const char* name, int order, SystemFactory factory) {
    SystemEntries().push_back({name, order, std::move(factory)});
}

void SystemRegistry::CreateAll(World& world, const PlatformOptions& options) {
    std::vector<SystemEntry> entries = SystemEntries();
    std::stable_sort(entries.begin(), entries.end(),
                     [](const SystemEntry& a, const SystemEntry& b) {
                         // Equal orders fall back to the name, so the result never depends on
                         // registration order.
                         return a.order != b.order ? a.order < b.order : a.name < b.name;
                     });
    for (const SystemEntry& e : entries) {
        // A factory may return null to sit this run out.
        if (std::unique_ptr<System> s = e.factory(world, options)) world.AddSystem(std::move(s));
    }
}

}  // namespace pomki

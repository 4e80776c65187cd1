/*
 * Holds the ordered list of sorting layer names and turns a name into its index. Of fetches the
 * project's list through its content, with FromYaml as the parser, and falls back to a list
 * holding just "Default", so its callers get a usable list either way.
 */
#include "platform/graphics/sorting_layers.h"

#include <algorithm>

#include "platform/content/content.h"
#include "platform/content/load_context.h"
#include "platform/core/registry.h"
#include "platform/log/log.h"

namespace pomki {

namespace {
constexpr const char* kDefault = "Default";
}

SortingLayers::SortingLayers() : names_{kDefault} {}

// "Default" is put first when the list lacks it: [A, B] becomes [Default, A, B]. A list that names
// it keeps its order, so [Back, Default] gives default_ = 1.
SortingLayers::SortingLayers(std::vector<std::string> names) : names_(std::move(names)) {
    auto it = std::find(names_.begin(), names_.end(), kDefault);
    if (it == names_.end()) {
        names_.insert(names_.begin(), kDefault);
        // Inserting invalidates the iterator, so it is taken again before the index is computed.
        it = names_.begin();
    }
    default_ = static_cast<int>(it - names_.begin());
}

std::shared_ptr<const SortingLayers> SortingLayers::Of(Content* content) {
    static const auto fallback = std::make_shared<const SortingLayers>();
    // A project without the file is normal and logs nothing; a file that fails to load logs an
    // error and gets the same shared fallback.
    if (!content || content->ResourceFile("ProjectSettings/SortingLayers", ".yaml").empty()) {
        return fallback;
    }
    try {
        return content->Resource<SortingLayers>("ProjectSettings/SortingLayers");
    } catch (const LoadError& e) {
        Log::Error(std::string("sorting layers not read, drawing on \"Default\" only: ") +
                   e.what());
        return fallback;
    }
}

std::shared_ptr<const SortingLayers> SortingLayers::FromYaml(const YAML::Node& node,
                                                             LoadContext& ctx) {
    const char* expected = "expected \"layers: [NAME, ...]\"";
    if (!node.IsMap()) ctx.Fail(node, expected);
    const YAML::Node list = node["layers"];
    if (!list || !list.IsSequence()) ctx.Fail(node, expected);
    std::vector<std::string> names;
    for (const YAML::Node& item : list) {
        std::string name = codec::Scalar<std::string>(item, ctx, "a sorting layer name");
        if (std::find(names.begin(), names.end(), name) != names.end()) {
            ctx.Fail(item, "sorting layer \"" + name + "\" is listed twice");
        }
        names.push_back(std::move(name));
    }
    return std::make_shared<const SortingLayers>(std::move(names));
}

// An unknown name yields the index of "Default", which looks like a real match; Contains tells the
// two apart.
int SortingLayers::IndexOf(std::string_view name) const {
    for (size_t i = 0; i < names_.size(); ++i) {
        if (names_[i] == name) return static_cast<int>(i);
    }
    return default_;
}

bool SortingLayers::Contains(std::string_view name) const {
    return std::find(names_.begin(), names_.end(), name) != names_.end();
}

}  // namespace pomki

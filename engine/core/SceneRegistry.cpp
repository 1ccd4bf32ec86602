/*
 * Keeps scene names and builders in a fixed array by build index, checking the index before each
 * access.
 */
#include "engine/core/SceneRegistry.h"

namespace engine {

void SceneRegistry::set(int index, std::string name, Builder builder) {
    if (index < 0 || index >= kSceneCount) return;
    entries_[index] = {std::move(name), std::move(builder)};
}

bool SceneRegistry::has(int index) const {
    return builder(index) != nullptr;
}

const SceneRegistry::Builder* SceneRegistry::builder(int index) const {
    // An entry never set holds an empty std::function, so it yields null just as an out-of-range
    // index does.
    if (index < 0 || index >= kSceneCount || !entries_[index].builder) return nullptr;
    return &entries_[index].builder;
}

const std::string& SceneRegistry::name(int index) const {
    static const std::string none;
    if (index < 0 || index >= kSceneCount) return none;
    return entries_[index].name;
}

}  // namespace engine

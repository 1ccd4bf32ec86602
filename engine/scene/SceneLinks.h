#pragma once
// What a built scene exposes to the templates made from it: its objects, components and
// assets by slot, held as references that read as absent once the thing is gone.

#include <memory>
#include <vector>

#include "engine/core/Asset.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace engine {

/// The loaded scene's objects, components and assets by slot.
struct SceneLinks {
    std::vector<ObjectRef> objects;
    std::vector<Ref<Component>> components;
    std::vector<std::shared_ptr<Asset>> assets;

    /// Drops everything (templates that hold the links then find nothing).
    void clear() {
        objects.clear();
        components.clear();
        assets.clear();
    }
};

}  // namespace engine

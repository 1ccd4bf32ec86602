#pragma once
// The one place that equips a World with every engine service the game needs.

#include <memory>

#include "engine/scene/SceneIndex.h"

namespace engine {

class Prefs;
class World;

/// Makes fully equipped Worlds for the runner, the game and tests.
class WorldFactory {
  public:
    /// A World on the given store with every engine service, its scenes from the index.
    /// Scene files with a fault are reported to onError when they are loaded.
    static std::unique_ptr<World> create(Prefs* prefs, const SceneIndex& index,
                                         SceneIndex::ErrorHandler onError = {});
    /// Where the navigation layers baked for the index's scenes lie: content/navigation beside the
    /// scenes' folder (empty when the index names no folder).
    static std::filesystem::path layerFolder(const SceneIndex& index);
};

}  // namespace engine

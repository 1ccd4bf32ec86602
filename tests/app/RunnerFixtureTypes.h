#pragma once
// A test-only component for the runner's fixture scenes: its operations write the store,
// log a line and load a scene, as the game's buttons do.

#include <string>

#include "engine/core/Component.h"
#include "engine/core/TypeRegistry.h"

namespace apptest {

/// Writes an integer under `key` and logs "saved N"; loads scenes on request.
class FixtureSaver : public engine::Component {
    NW_COMPONENT(FixtureSaver)
  public:
    std::string key = "Saved";
    /// Stores the value under key and logs it.
    void Save(int value);
    /// Requests a scene load.
    void Load(int scene);
    /// Quits the game.
    void Quit();
};

}  // namespace apptest

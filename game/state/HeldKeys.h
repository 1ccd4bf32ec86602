#pragma once
// The state-holder pattern shared by every holder: a fixed list of keys, each mirrored by a
// class-level field. The holder loads them at creation and saves them every frame.

#include <initializer_list>
#include <vector>

#include "engine/core/ClassField.h"

namespace engine {
class World;
}

namespace game {

/// One stored key and the class-level field that mirrors it.
struct HeldKey {
    const char* key;
    engine::ClassField<int>* field;
};

/// The keys of one holder, in the order they are loaded and written.
class HeldKeys {
  public:
    HeldKeys(std::initializer_list<HeldKey> keys) : keys_(keys) {}

    /// Copies every key (default 0) into its field.
    void load(engine::World& world) const;
    /// Writes every field under its key (no flush). Writes nothing while a new game's erase
    /// waits for its scene load, so a holder still running then cannot refill the store.
    void save(engine::World& world) const;

  private:
    std::vector<HeldKey> keys_;
};

}  // namespace game

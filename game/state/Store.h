#pragma once
// The game's access to the preference store of the running World. Every read passes its
// default and a World without a store reads defaults and writes nothing.

#include <string_view>

#include "engine/core/ClassField.h"

namespace engine {
class World;
}

namespace game {

/// Reads and writes the preference store of a World.
class Store {
  public:
    /// The integer under key, or def when absent (or when the World has no store).
    static int getInt(const engine::World& world, std::string_view key, int def = 0);
    /// The float under key, or def when absent.
    static float getFloat(const engine::World& world, std::string_view key, float def = 0.f);
    /// Writes an integer; it reaches storage when the store flushes.
    static void setInt(engine::World& world, std::string_view key, int value);
    /// Writes a float; it reaches storage when the store flushes.
    static void setFloat(engine::World& world, std::string_view key, float value);
    /// Writes an integer and flushes at once (per-object records).
    static void setIntNow(engine::World& world, std::string_view key, int value);
    /// The stored progress stage ("Progressing", default 0).
    static int stage(const engine::World& world);
    /// The stored language index ("Lang", default 0).
    static int language(const engine::World& world);
    /// Erases every key for a new game; call it after requesting the new game's scene.
    static void eraseForNewGame(engine::World& world);
    /// True while an erase of a new game waits for its scene load: per-frame writers hold off
    /// so that the new game starts from an empty store.
    static bool writesHeld(const engine::World& world);

  private:
    static inline engine::ClassField<bool> eraseAwaitingLoad_{false};
};

}  // namespace game

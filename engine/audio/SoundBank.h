#pragma once
// The sound recipes of the game (content/sounds.json), by name. Clips that name a recipe
// take its length, headless and windowed alike; the windowed game synthesises their sound.

#include <filesystem>
#include <map>
#include <string>
#include <string_view>

#include "engine/audio/SoundRecipe.h"
#include "engine/core/System.h"

namespace engine {

class World;

/// The recipes a World's clips are made from.
class SoundBank : public System {
  public:
    /// Holds recipes only: the frame never calls it.
    PhaseSet phases() const override { return 0; }
    /// The SoundBank of the World, added (empty) if it has none yet.
    static SoundBank& of(World& world);
    /// Reads a recipe file (see docs/scenes.md); false with a message naming the place of a fault.
    bool load(const std::filesystem::path& file, std::string& error);
    /// Reads recipes from JSON text; false with a message on a fault (nothing is kept then).
    bool parse(std::string_view text, const std::string& shownName, std::string& error);
    /// The recipe of a name, or null.
    const SoundRecipe* find(std::string_view name) const;
    const std::map<std::string, SoundRecipe, std::less<>>& recipes() const { return recipes_; }

  private:
    std::map<std::string, SoundRecipe, std::less<>> recipes_;
};

}  // namespace engine

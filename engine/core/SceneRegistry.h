#pragma once
// Scenes by build index: each index has a builder that creates its objects.

#include <array>
#include <functional>
#include <string>

namespace engine {

class World;

/// The scenes a World can load, by build index 0 to 12.
class SceneRegistry {
  public:
    static constexpr int kSceneCount = 13;
    /// Creates the scene's objects; returns false and fills error when it cannot.
    using Builder = std::function<bool(World& world, std::string& error)>;

    /// Sets the builder of a scene index (out-of-range indices are ignored).
    void set(int index, std::string name, Builder builder);
    /// True when the index has a builder.
    bool has(int index) const;
    /// The builder of an index (null when none).
    const Builder* builder(int index) const;
    /// The scene's name ("" when none).
    const std::string& name(int index) const;

  private:
    struct Entry {
        std::string name;
        Builder builder;
    };
    std::array<Entry, kSceneCount> entries_{};
};

}  // namespace engine

#pragma once
// The index of scene files: which file each build index 0 to 12 loads.

#include <array>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/scene/LoadError.h"

namespace engine {

class SceneRegistry;

/// Maps build indices to scene files, read from an index file (see docs/scenes.md).
class SceneIndex {
  public:
    /// One listed scene.
    struct Entry {
        std::string name;                    ///< the scene's name
        std::filesystem::path path;          ///< where the file is
        std::string shownName;               ///< how messages name the file
        std::filesystem::path prefabFolder;  ///< where its prefab includes are found
    };
    /// Called when a listed scene cannot be built.
    using ErrorHandler = std::function<void(const LoadError&)>;

    /// Reads an index file; returns false and fills error when it is refused.
    bool load(const std::filesystem::path& indexFile, LoadError& error);
    /// The listed scene of a build index, or null.
    const Entry* entry(int index) const;
    /// Gives the registry a builder for every listed scene. A scene file is read when the
    /// scene loads; one with a fault builds nothing and is reported to onError.
    void install(SceneRegistry& registry, ErrorHandler onError) const;
    /// The folder of the index file (empty before a load).
    const std::filesystem::path& folder() const { return folder_; }
    /// Checks every listed scene file that exists; returns the faults found.
    std::vector<LoadError> checkExisting() const;

  private:
    std::array<std::optional<Entry>, 13> entries_;
    std::filesystem::path folder_;
};

}  // namespace engine

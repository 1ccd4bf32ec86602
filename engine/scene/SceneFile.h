#pragma once
// Reading a scene file from disk.

#include <filesystem>
#include <memory>
#include <string>

#include "engine/scene/LoadError.h"
#include "engine/scene/SceneDescription.h"

namespace engine {

/// A scene file on disk.
class SceneFile {
  public:
    /// Reads and checks the file; returns null and fills error when it cannot be used.
    /// `shownName` is how messages name the file; prefab includes are read from `prefabFolder`.
    static std::shared_ptr<const SceneDescription> load(const std::filesystem::path& path,
                                                        const std::string& shownName, LoadError& error,
                                                        const std::filesystem::path& prefabFolder = {});
};

}  // namespace engine

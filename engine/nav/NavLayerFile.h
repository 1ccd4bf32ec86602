#pragma once
// Voxelised navigation layers baked into a file, so that a scene's mesh is made from them at load
// instead of voxelising its triangles again. A file is named after a hash of its key (the exact
// triangles and the settings) and is used only when its header matches that key exactly.

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/nav/NavLayerCache.h"
#include "engine/nav/NavMesh.h"

namespace engine {

/// The layer files: their names, their bytes, and reading them back (format in NavLayerFile.cpp).
class NavLayerFile {
  public:
    /// The layers read for a key, or why none were.
    struct ReadResult {
        std::shared_ptr<const NavLayers> layers;  ///< null unless the file matched
        std::string problem;                      ///< empty when the file is simply not there
    };

    /// The name of the file that holds the layers of this key (a hash of it, then kExtension).
    static std::string fileName(const std::vector<float>& vertices, const std::vector<int>& triangles,
                                const NavMeshSettings& settings);
    /// True when name is one fileName() gives: 32 lowercase hexadecimal digits, then kExtension.
    static bool isFileName(std::string_view name);
    /// The layers of this key from its file in folder. A file that is missing gives no layers and
    /// no problem; one that is short, damaged or made for another key gives no layers and says why.
    static ReadResult read(const std::filesystem::path& folder, const std::vector<float>& vertices,
                           const std::vector<int>& triangles, const NavMeshSettings& settings);
    /// The bytes of the file of this key holding these layers.
    static std::vector<unsigned char> encode(const std::vector<float>& vertices,
                                             const std::vector<int>& triangles,
                                             const NavMeshSettings& settings, const NavLayers& layers);
    /// What every layer file's name ends with.
    static constexpr const char* kExtension = ".navlayers";
    /// The format's version; a file of another version is not used.
    static constexpr unsigned kVersion = 1;
    /// The largest file read (far above any scene's; a bigger one is refused unread).
    static constexpr size_t kMaxFileSize = 64u << 20;
};

}  // namespace engine

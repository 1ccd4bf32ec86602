#pragma once
// Bakes the voxelised navigation layers of every listed scene (content/navigation), and tells
// how a folder of layer files differs from a fresh bake.

#include <filesystem>
#include <string>
#include <vector>

namespace app {

/// The layer files of a game's scenes.
class NavBake {
  public:
    /// One layer file and the scenes that load it.
    struct File {
        std::string name;
        std::vector<unsigned char> bytes;
        std::vector<int> scenes;
    };

    /// Loads every scene of the index as the game does, at every progress stage, and voxelises
    /// each distinct walkable geometry; false and the fault when a scene cannot be loaded.
    static bool bake(const std::string& indexPath, std::vector<File>& files, std::string& error);
    /// Writes the files into folder (made when missing) and removes the layer files there that no
    /// scene uses, naming them in removed; false and a reason on failure.
    static bool write(const std::filesystem::path& folder, const std::vector<File>& files,
                      std::vector<std::string>& removed, std::string& error);
    /// How folder differs from the files: one line for each file missing, different or unused.
    static std::vector<std::string> differences(const std::filesystem::path& folder,
                                                const std::vector<File>& files);
    /// The folder the game reads the layers of an index's scenes from; empty when the index
    /// cannot be read (error says why).
    static std::filesystem::path folderOf(const std::string& indexPath, std::string& error);
};

}  // namespace app
